// The natives of SteamFriends that read the player's clans: names, tags,
// activity counts, owner and officers.
#include "net_quorlen_steam_SteamFriends.h"

#include "adapter_natives.h"
#include "frame.h"
#include "friends_callback_handler.h"
#include "jni/booleans.h"
#include "jni/java_string.h"
#include "jni/out_array.h"
#include "jni/steam_id.h"
#include "steam_id_list.h"
#include "steamworks/isteamfriends.h"

using namespace nimbrel;

extern "C" {

// Steamworks' count is returned as a jint without change. It is the range for the index that
// GetClanByIndex takes.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetClanCount(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetClanCount());
}

JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamFriends_GetClanByIndex(JNIEnv* env, jobject self, jint index) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return javaId(friends->GetClanByIndex(index));
}

JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamFriends_GetClanName(JNIEnv* env, jobject self, jlong clan) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return nullptr;
  // The name is copied at once into a new Java string from the char pointer Steamworks returns;
  // the tag below is read the same way.
  return newJavaString(guard, friends->GetClanName(steamId(clan)));
}

JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamFriends_GetClanTag(JNIEnv* env, jobject self, jlong clan) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, friends->GetClanTag(steamId(clan)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_GetClanActivityCounts(JNIEnv* env, jobject self,
                                                                                    jlong clan, jintArray online,
                                                                                    jintArray inGame,
                                                                                    jintArray chatting) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  OutArray<jint> onlineOut(guard, online);
  OutArray<jint> inGameOut(guard, inGame);
  OutArray<jint> chattingOut(guard, chatting);
  // All three out arrays are checked before Steamworks is asked, so a bad array rejects the call
  // without any counts being read.
  if (guard.rejected()) return JNI_FALSE;
  int onlineCount = 0;
  int inGameCount = 0;
  int chattingCount = 0;
  // Storing Steamworks' byte result in a bool counts any non-zero value as known.
  bool known = friends->GetClanActivityCounts(steamId(clan), &onlineCount, &inGameCount, &chattingCount);
  // On false, the three out arrays are left as Java passed them, not zeroed, so callers must check
  // the return value before reading the arrays.
  if (!known) return JNI_FALSE;
  onlineOut.set(onlineCount);
  inGameOut.set(inGameCount);
  chattingOut.set(chattingCount);
  return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_DownloadClanActivityCounts(JNIEnv* env, jobject self,
                                                                                    jlongArray clans) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // SteamIdList turns the Java long array into the CSteamID pointer and count that Steamworks
  // takes. It shares the guard, so its failure stops the download before it starts.
  SteamIdList list(guard, clans);
  if (guard.rejected()) return;
  // The download's outcome arrives later through downloadClanActivityCountsResult, whose handler
  // passes on only the success flag. The counts themselves are then read with
  // GetClanActivityCounts.
  arm(guard, self, &FriendsCallbackHandler::downloadClanActivityCountsResult,
      friends->DownloadClanActivityCounts(list.data(), list.count()));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_RequestClanOfficerList(JNIEnv* env, jobject self,
                                                                                jlong clan) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  // The officer list comes back as a call result carrying the clan ID, the officer count and a
  // success flag. GetClanOfficerCount and GetClanOfficerByIndex read the officers themselves.
  arm(guard, self, &FriendsCallbackHandler::clanOfficerListResponse, friends->RequestClanOfficerList(steamId(clan)));
}

JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamFriends_GetClanOwner(JNIEnv* env, jobject self, jlong clan) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return javaId(friends->GetClanOwner(steamId(clan)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetClanOfficerCount(JNIEnv* env, jobject self,
                                                                             jlong clan) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetClanOfficerCount(steamId(clan)));
}

JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamFriends_GetClanOfficerByIndex(JNIEnv* env, jobject self,
                                                                                jlong clan, jint index) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  // Like the other index natives, this passes the index to Steamworks unchecked and returns the ID
  // through javaId.
  return javaId(friends->GetClanOfficerByIndex(steamId(clan), index));
}

}  // extern "C"
