// The natives of net.quorlen.steam.SteamApps over the catalogue of
// downloadable content.
#include "net_quorlen_steam_SteamApps.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/java_string.h"
#include "jni/local_ref.h"
#include "jni/out_array.h"
#include "steamworks/isteamapps.h"

using namespace nimbrel;

namespace {

constexpr int kDlcNameBytes = 256;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamApps_GetDLCCount(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* apps = pointerOf<ISteamApps>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(apps->GetDLCCount());
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamApps_BGetDLCDataByIndex(JNIEnv* env, jobject self, jint index,
                                                                               jintArray appId,
                                                                               jbooleanArray available,
                                                                               jobjectArray name) {
  Guard guard(env);
  auto* apps = pointerOf<ISteamApps>(guard, self);
  OutArray<jint> appIdOut(guard, appId);
  OutArray<jboolean> availableOut(guard, available);
  OutObjectArray nameOut(guard, name);
  if (guard.rejected()) return JNI_FALSE;
  AppId_t dlc = 0;
  SteamBool isAvailable = 0;
  // Zeroed, and read only up to its end: a name that fills the buffer
  // without a terminator still ends where the buffer does.
  char nameBuffer[kDlcNameBytes] = {};
  bool found = apps->BGetDLCDataByIndex(index, &dlc, &isAvailable, nameBuffer, kDlcNameBytes);
  if (!found) return JNI_FALSE;
  LocalRef<jstring> dlcName = newJavaStringFromField(guard, nameBuffer);
  if (guard.rejected()) return JNI_FALSE;  // no memory for the name: write none of the three
  appIdOut.set(dlc);
  availableOut.set(isAvailable);
  nameOut.set(dlcName.get());
  return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamApps_InstallDLC(JNIEnv* env, jobject self, jint appId) {
  Guard guard(env);
  auto* apps = pointerOf<ISteamApps>(guard, self);
  if (guard.rejected()) return;
  apps->InstallDLC(static_cast<AppId_t>(appId));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamApps_UninstallDLC(JNIEnv* env, jobject self, jint appId) {
  Guard guard(env);
  auto* apps = pointerOf<ISteamApps>(guard, self);
  if (guard.rejected()) return;
  apps->UninstallDLC(static_cast<AppId_t>(appId));
}

}  // extern "C"
