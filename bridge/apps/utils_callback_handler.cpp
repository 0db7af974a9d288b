/*
 * Turns each SteamUtils callback event into the listener call its slot names, passing the event's
 * fields and nothing more.
 */
#include "utils_callback_handler.h"

namespace nimbrel {

// IPCountry_t and SteamShutdown_t carry no fields: the call itself is the news.
void UtilsCallbackHandler::onIPCountry(JNIEnv* env, const IPCountry_t&, const ListenerMethod& method) {
  call(env, method);
}

void UtilsCallbackHandler::onLowBatteryPower(JNIEnv* env, const LowBatteryPower_t& event,
                                             const ListenerMethod& method) {
  // call accepts only jlong, jint, jboolean, jdouble or a held reference, so each field is cast to
  // the JNI type its descriptor names.
  call(env, method, static_cast<jint>(event.m_nMinutesBatteryLeft));
}

void UtilsCallbackHandler::onSteamAPICallCompleted(JNIEnv* env, const SteamAPICallCompleted_t& event,
                                                   const ListenerMethod& method) {
  // The async call handle goes as a jlong, matching the (J)V form.
  call(env, method, static_cast<jlong>(event.m_hAsyncCall));
}

void UtilsCallbackHandler::onSteamShutdown(JNIEnv* env, const SteamShutdown_t&, const ListenerMethod& method) {
  call(env, method);
}

void UtilsCallbackHandler::onCheckFileSignature(JNIEnv* env, const CheckFileSignature_t& event,
                                                const ListenerMethod& method) {
  call(env, method, static_cast<jint>(event.m_eCheckFileSignature));
}

}  // namespace nimbrel
