// The natives of SteamFriends for rich presence: the player's own, friends',
// and the invitation that carries a connect string.
#include "net_quorlen_steam_SteamFriends.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/java_string.h"
#include "jni/string_arg.h"
#include "jni/steam_id.h"
#include "steamworks/isteamfriends.h"

using namespace nimbrel;

extern "C" {

// StringArgs converts key and value together: presence[0] is the key and presence[1] the value, in
// argument order. Both stay in scope through the SetRichPresence call.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_SetRichPresence(JNIEnv* env, jobject self, jstring key,
                                                                              jstring value) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  StringArgs presence(guard, key, value);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->SetRichPresence(presence[0], presence[1]));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_ClearRichPresence(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // There is nothing to convert here, so the guard is checked right after the pointer lookup.
  if (guard.rejected()) return;
  friends->ClearRichPresence();
}

JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendRichPresence(JNIEnv* env, jobject self,
                                                                                  jlong user, jstring key) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  StringArg presenceKey(guard, key);
  // The key is converted before the guard check. The returned Steamworks string becomes a new Java
  // string, or null on rejection.
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, friends->GetFriendRichPresence(steamId(user), presenceKey));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendRichPresenceKeyCount(JNIEnv* env, jobject self,
                                                                                       jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetFriendRichPresenceKeyCount(steamId(user)));
}

// index ranges over GetFriendRichPresenceKeyCount for the same user, and each key it yields can be
// passed to GetFriendRichPresence.
JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendRichPresenceKeyByIndex(JNIEnv* env,
                                                                                            jobject self,
                                                                                            jlong user,
                                                                                            jint index) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, friends->GetFriendRichPresenceKeyByIndex(steamId(user), index));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_RequestFriendRichPresence(JNIEnv* env, jobject self,
                                                                                   jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  // Nothing returns to Java here; the data comes back through the onFriendRichPresenceUpdate
  // callback that FriendsCallbackHandler declares.
  friends->RequestFriendRichPresence(steamId(user));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_InviteUserToGame(JNIEnv* env, jobject self,
                                                                               jlong user, jstring connect) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  StringArg connectString(guard, connect);
  if (guard.rejected()) return JNI_FALSE;
  // The connect string is converted like the other strings. Steamworks' bool result becomes a Java
  // boolean, or false on rejection.
  return toJBoolean(friends->InviteUserToGame(steamId(user), connectString));
}

}  // extern "C"
