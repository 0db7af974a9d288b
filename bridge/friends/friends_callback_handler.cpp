/*
 * Turns each friends event or call result that Steamworks delivers into one call of a Java
 * listener method, with one on-method per record type. Each method reads its record's fields by
 * name and converts them before handing them to call with the ListenerMethod it was given. Steam
 * IDs go through javaId, byte flags through toJBoolean, counts and enums are cast to jint, and
 * fixed char fields become Java strings under a local Guard. No method keeps state between events.
 */
#include "friends_callback_handler.h"

#include <algorithm>

#include "jni/booleans.h"
#include "jni/java_string.h"
#include "jni/steam_id.h"

namespace nimbrel {

void FriendsCallbackHandler::onDownloadClanActivityCountsResult(JNIEnv* env,
                                                                const DownloadClanActivityCountsResult_t& e,
                                                                const ListenerMethod& m) {
  // Only the success flag is passed on, because this record holds no counts.
  call(env, m, toJBoolean(e.m_bSuccess));
}

void FriendsCallbackHandler::onClanOfficerListResponse(JNIEnv* env, const ClanOfficerListResponse_t& e,
                                                       const ListenerMethod& m) {
  call(env, m, javaId(e.m_steamIDClan), static_cast<jint>(e.m_cOfficers), toJBoolean(e.m_bSuccess));
}

void FriendsCallbackHandler::onJoinClanChatRoomCompletionResult(JNIEnv* env,
                                                                const JoinClanChatRoomCompletionResult_t& e,
                                                                const ListenerMethod& m) {
  call(env, m, javaId(e.m_steamIDClanChat), static_cast<jint>(e.m_eChatRoomEnterResponse));
}

void FriendsCallbackHandler::onFriendsGetFollowerCount(JNIEnv* env, const FriendsGetFollowerCount_t& e,
                                                       const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_eResult), javaId(e.m_steamID), static_cast<jint>(e.m_nCount));
}

void FriendsCallbackHandler::onFriendsIsFollowing(JNIEnv* env, const FriendsIsFollowing_t& e, const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_eResult), javaId(e.m_steamID), toJBoolean(e.m_bIsFollowing));
}

void FriendsCallbackHandler::onFriendsEnumerateFollowingList(JNIEnv* env, const FriendsEnumerateFollowingList_t& e,
                                                             const ListenerMethod& m) {
  // The record holds 50 IDs at most; a count outside 0..50 must not take the
  // copy past the record.
  const jint count = std::clamp<jint>(e.m_nResultsReturned, 0, k_cEnumerateFollowersMax);
  // This fixed stack array of 50 slots has only its first count slots filled and copied. For
  // example, a record claiming 73 results yields 50 IDs, and one claiming -2 yields an empty Java
  // array.
  jlong ids[k_cEnumerateFollowersMax];
  for (jint i = 0; i < count; ++i) ids[i] = javaId(e.m_rgSteamID[i]);
  // If NewLongArray fails it returns null. The copy is then skipped, and call is still reached
  // with that null list.
  LocalRef<jlongArray> list(env, env->NewLongArray(count));
  if (list) env->SetLongArrayRegion(list.get(), 0, count, ids);
  call(env, m, static_cast<jint>(e.m_eResult), list, static_cast<jint>(e.m_nTotalResultCount));
}

void FriendsCallbackHandler::onPersonaStateChange(JNIEnv* env, const PersonaStateChange_t& e, const ListenerMethod& m) {
  // This record's ID field is cast straight to jlong instead of going through javaId.
  call(env, m, static_cast<jlong>(e.m_ulSteamID), static_cast<jint>(e.m_nChangeFlags));
}

void FriendsCallbackHandler::onOverlayActivated(JNIEnv* env, const GameOverlayActivated_t& e, const ListenerMethod& m) {
  call(env, m, toJBoolean(e.m_bActive));
}

void FriendsCallbackHandler::onGameServerChangeRequested(JNIEnv* env, const GameServerChangeRequested_t& e,
                                                         const ListenerMethod& m) {
  // The Guard backs both string conversions, and both strings are made before the listener is
  // called. The server comes from the field at byte 0 and the password from the field at byte 64.
  Guard guard(env);
  LocalRef<jstring> server = newJavaStringFromField(guard, e.m_rgchServer);
  LocalRef<jstring> password = newJavaStringFromField(guard, e.m_rgchPassword);
  call(env, m, server, password);
}

void FriendsCallbackHandler::onGameLobbyJoinRequested(JNIEnv* env, const GameLobbyJoinRequested_t& e,
                                                      const ListenerMethod& m) {
  call(env, m, javaId(e.m_steamIDLobby), javaId(e.m_steamIDFriend));
}

void FriendsCallbackHandler::onAvatarImageLoaded(JNIEnv* env, const AvatarImageLoaded_t& e, const ListenerMethod& m) {
  call(env, m, javaId(e.m_steamID), static_cast<jint>(e.m_iImage), static_cast<jint>(e.m_iWide),
       static_cast<jint>(e.m_iTall));
}

void FriendsCallbackHandler::onFriendRichPresenceUpdate(JNIEnv* env, const FriendRichPresenceUpdate_t& e,
                                                        const ListenerMethod& m) {
  call(env, m, javaId(e.m_steamIDFriend), static_cast<jint>(e.m_nAppID));
}

void FriendsCallbackHandler::onGameRichPresenceJoinRequested(JNIEnv* env, const GameRichPresenceJoinRequested_t& e,
                                                             const ListenerMethod& m) {
  Guard guard(env);
  LocalRef<jstring> connect = newJavaStringFromField(guard, e.m_rgchConnect);
  call(env, m, javaId(e.m_steamIDFriend), connect);
}

void FriendsCallbackHandler::onGameConnectedClanChatMsg(JNIEnv* env, const GameConnectedClanChatMsg_t& e,
                                                        const ListenerMethod& m) {
  // Only the message ID reaches the listener. It is the value GetClanChatMessage takes as
  // messageIndex to read the text, entry type and chatter.
  call(env, m, javaId(e.m_steamIDClanChat), javaId(e.m_steamIDUser), static_cast<jint>(e.m_iMessageID));
}

void FriendsCallbackHandler::onGameConnectedChatJoin(JNIEnv* env, const GameConnectedChatJoin_t& e,
                                                     const ListenerMethod& m) {
  call(env, m, javaId(e.m_steamIDClanChat), javaId(e.m_steamIDUser));
}

void FriendsCallbackHandler::onGameConnectedChatLeave(JNIEnv* env, const GameConnectedChatLeave_t& e,
                                                      const ListenerMethod& m) {
  // The kicked and dropped flags are adjacent bytes, 16 and 17, and each becomes its own jboolean.
  call(env, m, javaId(e.m_steamIDClanChat), javaId(e.m_steamIDUser), toJBoolean(e.m_bKicked), toJBoolean(e.m_bDropped));
}

void FriendsCallbackHandler::onGameConnectedFriendChatMsg(JNIEnv* env, const GameConnectedFriendChatMsg_t& e,
                                                          const ListenerMethod& m) {
  // As with clan chat, only the ID arrives here; GetFriendMessage with this user and ID reads the
  // text.
  call(env, m, javaId(e.m_steamIDUser), static_cast<jint>(e.m_iMessageID));
}

}  // namespace nimbrel
