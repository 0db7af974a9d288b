// The Friends listener adapter: six call results, then eleven callbacks, in
// the order in which they are built (callbacks register as they are built)
// and, reversed, torn down.
#pragma once

#include "adapter/adapter_record.h"
#include "adapter/slots.h"
#include "steamworks/isteamfriends.h"

namespace nimbrel {

// Ties each Steamworks call result or callback member to this object, a Java method name with its
// JNI signature, and the private handler that receives the JNIEnv, the event and that method. C++
// builds these members in declaration order and destroys them in reverse, so moving a declaration
// moves that member's registration and teardown with it. All of them are built after the
// AdapterRecord base and destroyed before it.
class FriendsCallbackHandler final : public AdapterRecord {
 public:
  // The listener and the Java interface name go to AdapterRecord. Its construction finishes before
  // the first member below is built, so no callback registers before the base exists.
  FriendsCallbackHandler(JNIEnv* env, jobject listener)
      : AdapterRecord(env, listener, "net/quorlen/steam/NativeFriendsListener") {}

  using Self = FriendsCallbackHandler;

  // Signatures use JNI type letters: (Z)V is a void method taking one boolean, and (JIZ)V below
  // takes a long, an int and a boolean.
  CCallResult<Self, DownloadClanActivityCountsResult_t> downloadClanActivityCountsResult{
      this, {"onDownloadClanActivityCountsResult", "(Z)V"}, &Self::onDownloadClanActivityCountsResult};
  CCallResult<Self, ClanOfficerListResponse_t> clanOfficerListResponse{
      this, {"onClanOfficerListResponse", "(JIZ)V"}, &Self::onClanOfficerListResponse};
  CCallResult<Self, JoinClanChatRoomCompletionResult_t> joinClanChatRoomCompletionResult{
      this, {"onJoinClanChatRoomCompletionResult", "(JI)V"}, &Self::onJoinClanChatRoomCompletionResult};
  CCallResult<Self, FriendsGetFollowerCount_t> friendsGetFollowerCount{
      this, {"onFriendsGetFollowerCount", "(IJI)V"}, &Self::onFriendsGetFollowerCount};
  CCallResult<Self, FriendsIsFollowing_t> friendsIsFollowing{
      this, {"onFriendsIsFollowing", "(IJZ)V"}, &Self::onFriendsIsFollowing};
  // This is the only array signature here: [J is a Java long[], placed between two ints.
  CCallResult<Self, FriendsEnumerateFollowingList_t> friendsEnumerateFollowingList{
      this, {"onFriendsEnumerateFollowingList", "(I[JI)V"}, &Self::onFriendsEnumerateFollowingList};

  // J is a Java long, the type the natives in this bridge use to carry Steam IDs across.
  CCallback<Self, PersonaStateChange_t> personaStateChange{
      this, {"onPersonaStateChange", "(JI)V"}, &Self::onPersonaStateChange};
  CCallback<Self, GameOverlayActivated_t> gameOverlayActivated{
      this, {"onOverlayActivated", "(Z)V"}, &Self::onOverlayActivated};
  // An L...; entry names an object type. This signature and onGameRichPresenceJoinRequested's are
  // the only ones that take java.lang.String.
  CCallback<Self, GameServerChangeRequested_t> gameServerChangeRequested{
      this, {"onGameServerChangeRequested", "(Ljava/lang/String;Ljava/lang/String;)V"},
      &Self::onGameServerChangeRequested};
  CCallback<Self, GameLobbyJoinRequested_t> gameLobbyJoinRequested{
      this, {"onGameLobbyJoinRequested", "(JJ)V"}, &Self::onGameLobbyJoinRequested};
  CCallback<Self, AvatarImageLoaded_t> avatarImageLoaded{
      this, {"onAvatarImageLoaded", "(JIII)V"}, &Self::onAvatarImageLoaded};
  CCallback<Self, FriendRichPresenceUpdate_t> friendRichPresenceUpdate{
      this, {"onFriendRichPresenceUpdate", "(JI)V"}, &Self::onFriendRichPresenceUpdate};
  CCallback<Self, GameRichPresenceJoinRequested_t> gameRichPresenceJoinRequested{
      this, {"onGameRichPresenceJoinRequested", "(JLjava/lang/String;)V"}, &Self::onGameRichPresenceJoinRequested};
  CCallback<Self, GameConnectedClanChatMsg_t> gameConnectedClanChatMsg{
      this, {"onGameConnectedClanChatMsg", "(JJI)V"}, &Self::onGameConnectedClanChatMsg};
  CCallback<Self, GameConnectedChatJoin_t> gameConnectedChatJoin{
      this, {"onGameConnectedChatJoin", "(JJ)V"}, &Self::onGameConnectedChatJoin};
  CCallback<Self, GameConnectedChatLeave_t> gameConnectedChatLeave{
      this, {"onGameConnectedChatLeave", "(JJZZ)V"}, &Self::onGameConnectedChatLeave};
  CCallback<Self, GameConnectedFriendChatMsg_t> gameConnectedFriendChatMsg{
      this, {"onGameConnectedFriendChatMsg", "(JI)V"}, &Self::onGameConnectedFriendChatMsg};

 private:
  // The handlers are private, so events reach them only through the member pointers handed to the
  // members above.
  void onDownloadClanActivityCountsResult(JNIEnv* env, const DownloadClanActivityCountsResult_t& e,
                                          const ListenerMethod& m);
  void onClanOfficerListResponse(JNIEnv* env, const ClanOfficerListResponse_t& e, const ListenerMethod& m);
  void onJoinClanChatRoomCompletionResult(JNIEnv* env, const JoinClanChatRoomCompletionResult_t& e,
                                          const ListenerMethod& m);
  void onFriendsGetFollowerCount(JNIEnv* env, const FriendsGetFollowerCount_t& e, const ListenerMethod& m);
  void onFriendsIsFollowing(JNIEnv* env, const FriendsIsFollowing_t& e, const ListenerMethod& m);
  void onFriendsEnumerateFollowingList(JNIEnv* env, const FriendsEnumerateFollowingList_t& e, const ListenerMethod& m);

  void onPersonaStateChange(JNIEnv* env, const PersonaStateChange_t& e, const ListenerMethod& m);
  void onOverlayActivated(JNIEnv* env, const GameOverlayActivated_t& e, const ListenerMethod& m);
  void onGameServerChangeRequested(JNIEnv* env, const GameServerChangeRequested_t& e, const ListenerMethod& m);
  void onGameLobbyJoinRequested(JNIEnv* env, const GameLobbyJoinRequested_t& e, const ListenerMethod& m);
  void onAvatarImageLoaded(JNIEnv* env, const AvatarImageLoaded_t& e, const ListenerMethod& m);
  void onFriendRichPresenceUpdate(JNIEnv* env, const FriendRichPresenceUpdate_t& e, const ListenerMethod& m);
  void onGameRichPresenceJoinRequested(JNIEnv* env, const GameRichPresenceJoinRequested_t& e, const ListenerMethod& m);
  void onGameConnectedClanChatMsg(JNIEnv* env, const GameConnectedClanChatMsg_t& e, const ListenerMethod& m);
  void onGameConnectedChatJoin(JNIEnv* env, const GameConnectedChatJoin_t& e, const ListenerMethod& m);
  void onGameConnectedChatLeave(JNIEnv* env, const GameConnectedChatLeave_t& e, const ListenerMethod& m);
  void onGameConnectedFriendChatMsg(JNIEnv* env, const GameConnectedFriendChatMsg_t& e, const ListenerMethod& m);
};

}  // namespace nimbrel
