/*
 * Passes a DLC installation's app id, as a jint, to the listener's method.
 */
#include "apps_callback_handler.h"

namespace nimbrel {

void AppsCallbackHandler::onDLCInstalled(JNIEnv* env, const DlcInstalled_t& event, const ListenerMethod& method) {
  call(env, method, static_cast<jint>(event.m_nAppID));
}

}  // namespace nimbrel
