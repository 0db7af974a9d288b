// The natives of SteamFriends that read the player's persona and the friends
// list, and the two markers the game sets on other users.
#include "net_quorlen_steam_SteamFriends.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/java_object.h"
#include "jni/java_string.h"
#include "jni/local_ref.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "jni/steam_id.h"
#include "steamworks/isteamfriends.h"

using namespace nimbrel;

extern "C" {

// Reads the player's own name and turns the Steamworks string into a new Java string through the
// same guard.
JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamFriends_GetPersonaName(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // On rejection each native in this file returns the neutral value of its type: null, 0 or false.
  // A real call can also return each of these values.
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, friends->GetPersonaName());
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_SetPersonaName(JNIEnv* env, jobject self, jstring name) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // personaName stays in scope to the end of the native, so the converted text lives through the
  // SetPersonaName call.
  StringArg personaName(guard, name);
  if (guard.rejected()) return;
  // The game learns of the change through onPersonaStateChange, not this call's result.
  friends->SetPersonaName(personaName);
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetPersonaState(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  // The persona state enum crosses as its integer value, so the Java side must use the same
  // numbering.
  return static_cast<jint>(friends->GetPersonaState());
}

// flags passes as the int received, with no mapping between Java and Steamworks values.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendCount(JNIEnv* env, jobject self, jint flags) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetFriendCount(flags));
}

// The index ranges over GetFriendCount called with the same flags. javaId turns the returned
// CSteamID back into a Java long.
JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendByIndex(JNIEnv* env, jobject self, jint index,
                                                                           jint flags) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return javaId(friends->GetFriendByIndex(index, flags));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendRelationship(JNIEnv* env, jobject self,
                                                                               jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  // The relationship enum crosses as its integer value, like the persona states.
  return static_cast<jint>(friends->GetFriendRelationship(steamId(user)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendPersonaState(JNIEnv* env, jobject self,
                                                                               jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetFriendPersonaState(steamId(user)));
}

JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendPersonaName(JNIEnv* env, jobject self,
                                                                                 jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, friends->GetFriendPersonaName(steamId(user)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendGamePlayed(JNIEnv* env, jobject self,
                                                                                  jlong user,
                                                                                  jobjectArray gameInfo) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // The out array is wrapped before the guard test, so a bad array stops the call like any other
  // argument.
  OutObjectArray out(guard, gameInfo);
  if (guard.rejected()) return JNI_FALSE;
  // info is zero-initialised, so any field Steamworks leaves unset crosses as zero.
  FriendGameInfo_t info{};
  // A false result returns at once without touching the out array. On success the unsigned 32-bit
  // IP is cast to int, so values from 0x80000000 up go negative: 0x80000000 becomes -2147483648,
  // and Java must mask with 0xFFFFFFFFL to recover it.
  if (!friends->GetFriendGamePlayed(steamId(user), &info)) return JNI_FALSE;
  // Ports are unsigned 16 bits, so they go as Java chars, never negative.
  LocalRef<jobject> game(env, newJavaObject(env, "net/quorlen/steam/friends/FriendGameInfo", "(JICCJ)V",
                                            static_cast<jlong>(info.m_gameID), static_cast<jint>(info.m_unGameIP),
                                            static_cast<jchar>(info.m_usGamePort),
                                            static_cast<jchar>(info.m_usQueryPort), javaId(info.m_steamIDLobby)));
  // newJavaObject can yield null. In that case false is returned and out.set is never reached, so
  // the caller's array keeps its old contents.
  if (!game) return JNI_FALSE;
  out.set(game.get());
  return JNI_TRUE;
}

// index picks one of the user's past names, and the Steamworks string becomes a new Java string.
JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendPersonaNameHistory(JNIEnv* env, jobject self,
                                                                                        jlong user, jint index) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, friends->GetFriendPersonaNameHistory(steamId(user), index));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_HasFriend(JNIEnv* env, jobject self, jlong user,
                                                                        jint flags) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  // toJBoolean maps the C++ bool to JNI_TRUE or JNI_FALSE.
  return toJBoolean(friends->HasFriend(steamId(user), flags));
}

// Each avatar native returns Steamworks' image handle as an int, and 0 on rejection.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetSmallFriendAvatar(JNIEnv* env, jobject self,
                                                                              jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetSmallFriendAvatar(steamId(user)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetMediumFriendAvatar(JNIEnv* env, jobject self,
                                                                               jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetMediumFriendAvatar(steamId(user)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetLargeFriendAvatar(JNIEnv* env, jobject self,
                                                                              jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetLargeFriendAvatar(steamId(user)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_RequestUserInformation(JNIEnv* env, jobject self,
                                                                                     jlong user,
                                                                                     jboolean nameOnly) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  // fromJBoolean turns the Java boolean into the bool Steamworks takes for nameOnly.
  return toJBoolean(friends->RequestUserInformation(steamId(user), fromJBoolean(nameOnly)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetUserRestrictions(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetUserRestrictions());
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetCoplayFriendCount(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetCoplayFriendCount());
}

// index ranges over GetCoplayFriendCount, and the ID returns as a Java long.
JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamFriends_GetCoplayFriend(JNIEnv* env, jobject self, jint index) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return javaId(friends->GetCoplayFriend(index));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendCoplayTime(JNIEnv* env, jobject self,
                                                                             jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetFriendCoplayTime(steamId(user)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendCoplayGame(JNIEnv* env, jobject self,
                                                                             jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetFriendCoplayGame(steamId(user)));
}

// source is a Steam ID like user and goes through the same steamId conversion.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendCountFromSource(JNIEnv* env, jobject self,
                                                                                  jlong source) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetFriendCountFromSource(steamId(source)));
}

JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendFromSourceByIndex(JNIEnv* env, jobject self,
                                                                                     jlong source, jint index) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  // index ranges over GetFriendCountFromSource for the same source.
  return javaId(friends->GetFriendFromSourceByIndex(steamId(source), index));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_IsUserInSource(JNIEnv* env, jobject self, jlong user,
                                                                             jlong source) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->IsUserInSource(steamId(user), steamId(source)));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_SetInGameVoiceSpeaking(JNIEnv* env, jobject self,
                                                                                jlong user, jboolean speaking) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  // Neither conversion takes the guard, so both happen inline after the single check. The call has
  // no result to return.
  friends->SetInGameVoiceSpeaking(steamId(user), fromJBoolean(speaking));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_SetPlayedWith(JNIEnv* env, jobject self, jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  friends->SetPlayedWith(steamId(user));
}

}  // extern "C"
