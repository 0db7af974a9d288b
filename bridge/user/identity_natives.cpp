// The natives of SteamUser for the player's identity and data folder.
#include "net_quorlen_steam_SteamUser.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/java_string.h"
#include "jni/local_ref.h"
#include "jni/out_array.h"
#include "steamworks/isteamuser.h"
#include "jni/steam_id.h"

using namespace nimbrel;

namespace {

constexpr int kUserDataFolderBytes = 512;

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamUser_GetSteamID(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return 0;
  return javaId(user->GetSteamID());
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUser_BLoggedOn(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(user->BLoggedOn());
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUser_BIsBehindNAT(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(user->BIsBehindNAT());
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUser_GetUserDataFolder(JNIEnv* env, jobject self,
                                                                             jobjectArray folder) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  OutObjectArray folderOut(guard, folder);
  if (guard.rejected()) return JNI_FALSE;
  char path[kUserDataFolderBytes] = {};
  if (!user->GetUserDataFolder(path, kUserDataFolderBytes)) return JNI_FALSE;
  // Read as a fixed field: a path that fills the buffer without a NUL ends at its end.
  LocalRef<jstring> text = newJavaStringFromField(guard, path);
  if (guard.rejected()) return JNI_FALSE;  // no memory for it: its error goes to Java
  folderOut.set(text.get());
  return JNI_TRUE;
}

}  // extern "C"
