// The natives of net.quorlen.steam.SteamUtils that read the client's state:
// idle and server times, universe, country, battery, app id, IPC calls.
#include "net_quorlen_steam_SteamUtils.h"

#include "frame.h"
#include "jni/java_string.h"
#include "steamworks/isteamutils.h"

using namespace nimbrel;

extern "C" {

// Every native here takes the same frame: Guard, then the ISteamUtils pointer from self, then a
// check of rejected() before Steamworks is touched; a rejected int reading returns 0, the same
// value a real reading of 0 gives.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUtils_GetSecondsSinceAppActive(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(utils->GetSecondsSinceAppActive());
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUtils_GetSecondsSinceComputerActive(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(utils->GetSecondsSinceComputerActive());
}

// The universe enum is passed on as its integer value.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUtils_GetConnectedUniverse(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(utils->GetConnectedUniverse());
}

// The uint32 time becomes a jint; the conversion is modular, so 3000000000 would reach Java as
// -1294967296.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUtils_GetServerRealTime(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(utils->GetServerRealTime());
}

// A rejected call returns null rather than a string; otherwise the country code is made into a
// Java string through the guard.
JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamUtils_GetIPCountry(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, utils->GetIPCountry());
}

// The battery reading, an unsigned byte in Steamworks, fits a jint unchanged.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUtils_GetCurrentBatteryPower(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(utils->GetCurrentBatteryPower());
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUtils_GetAppID(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(utils->GetAppID());
}

// The count comes straight from Steamworks; the native keeps none of its own.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUtils_GetIPCCallCount(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(utils->GetIPCCallCount());
}

}  // extern "C"
