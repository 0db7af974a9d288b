// The natives of net.quorlen.standin.StandIn that read and reset the
// stand-in's state: what it recorded, its registrations, the built-in world.
#include <cstdint>

#include "../core/dispatcher.h"
#include "../core/recorder.h"
#include "../core/script.h"
#include "../world/world.h"
#include "event_drafts.h"
#include "java_text.h"
#include "net_quorlen_standin_StandIn.h"

using standin::control::toJava;
using standin::control::utf;

extern "C" {

// takeLines and takeFaults are called for their emptying effect and their lines dropped; together
// with the rest, the next test starts with no log, script, pending events or drafts.
JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_reset(JNIEnv*, jclass) {
  standin::takeLines();
  standin::takeFaults();
  standin::clearScript();
  standin::clearPending();
  standin::forgetDeliveries();
  standin::control::forgetDrafts();
  // The world goes off last, so later calls answer from the script or as an idle client until
  // useWorld.
  standin::world::deactivate();
}

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_useWorld(JNIEnv* env, jclass, jstring saveFolder) {
  // The save folder is passed on as its modified UTF-8 characters.
  standin::world::activate(utf(env, saveFolder));
}

JNIEXPORT jobjectArray JNICALL Java_net_quorlen_standin_StandIn_takeCallLines(JNIEnv* env, jclass) {
  return toJava(env, standin::takeLines());
}

JNIEXPORT jobjectArray JNICALL Java_net_quorlen_standin_StandIn_takeFaultLines(JNIEnv* env, jclass) {
  return toJava(env, standin::takeFaults());
}

JNIEXPORT jint JNICALL Java_net_quorlen_standin_StandIn_liveRegistrations(JNIEnv*, jclass) {
  return standin::liveRegistrations();
}

JNIEXPORT jint JNICALL Java_net_quorlen_standin_StandIn_deliveriesKept(JNIEnv*, jclass) {
  return standin::deliveriesKept();
}

JNIEXPORT jint JNICALL Java_net_quorlen_standin_StandIn_textsKept(JNIEnv*, jclass) {
  return standin::textsKept();
}

JNIEXPORT jlong JNICALL Java_net_quorlen_standin_StandIn_lastCall(JNIEnv*, jclass) {
  return static_cast<jlong>(standin::lastCall());
}

JNIEXPORT jlong JNICALL Java_net_quorlen_standin_StandIn_address(JNIEnv* env, jclass, jobject buffer) {
  // GetDirectBufferAddress gives null for a buffer that is not direct, which comes back as 0.
  return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(env->GetDirectBufferAddress(buffer)));
}

}  // extern "C"
