// ISteamFriends as the bridge calls it: persona and friends, clans and clan
// chat, overlay, rich presence, friend messages and following, and the event
// structures of the Friends listener adapter.
#pragma once

#include "steam_types.h"

using uint16 = std::uint16_t;

using EPersonaState = int32;
using EFriendRelationship = int32;
using EChatEntryType = int32;
using EChatRoomEnterResponse = int32;
using EOverlayToStoreFlag = int32;

// The game a friend is playing, as GetFriendGamePlayed fills it.
struct FriendGameInfo_t {
  STEAM_U64 m_gameID;  // app ID in the low 24 bits
  uint32 m_unGameIP;
  uint16 m_usGamePort;
  uint16 m_usQueryPort;
  CSteamID m_steamIDLobby;
};
// 8 + 4 + 2 + 2 + 8 = 24: the lobby ID starts at offset 16, so the structure has no padding, and
// any reordered or resized member trips this check.
static_assert(sizeof(FriendGameInfo_t) == 24, "FriendGameInfo_t layout");

// Calls go through the object Steamworks returns, so these declarations must match the library's
// virtual table slot for slot; adding, removing or reordering one, even within a group, sends
// every later call to the wrong entry.
class ISteamFriends {
 public:
  // Persona and friends list
  virtual const char* GetPersonaName() = 0;
  virtual SteamAPICall_t SetPersonaName(const char* personaName) = 0;
  virtual EPersonaState GetPersonaState() = 0;
  virtual int GetFriendCount(int friendFlags) = 0;
  virtual CSteamID GetFriendByIndex(int index, int friendFlags) = 0;
  virtual EFriendRelationship GetFriendRelationship(CSteamID steamIDFriend) = 0;
  virtual EPersonaState GetFriendPersonaState(CSteamID steamIDFriend) = 0;
  virtual const char* GetFriendPersonaName(CSteamID steamIDFriend) = 0;
  virtual SteamBool GetFriendGamePlayed(CSteamID steamIDFriend, FriendGameInfo_t* gameInfo) = 0;
  virtual const char* GetFriendPersonaNameHistory(CSteamID steamIDFriend, int index) = 0;
  virtual SteamBool HasFriend(CSteamID steamIDFriend, int friendFlags) = 0;
  virtual int GetSmallFriendAvatar(CSteamID steamIDFriend) = 0;
  virtual int GetMediumFriendAvatar(CSteamID steamIDFriend) = 0;
  virtual int GetLargeFriendAvatar(CSteamID steamIDFriend) = 0;
  virtual SteamBool RequestUserInformation(CSteamID steamIDUser, bool requireNameOnly) = 0;
  virtual uint32 GetUserRestrictions() = 0;
  virtual int GetCoplayFriendCount() = 0;
  virtual CSteamID GetCoplayFriend(int index) = 0;
  virtual int GetFriendCoplayTime(CSteamID steamIDFriend) = 0;
  virtual AppId_t GetFriendCoplayGame(CSteamID steamIDFriend) = 0;
  virtual int GetFriendCountFromSource(CSteamID steamIDSource) = 0;
  virtual CSteamID GetFriendFromSourceByIndex(CSteamID steamIDSource, int index) = 0;
  virtual SteamBool IsUserInSource(CSteamID steamIDUser, CSteamID steamIDSource) = 0;
  virtual void SetInGameVoiceSpeaking(CSteamID steamIDUser, bool speaking) = 0;
  virtual void SetPlayedWith(CSteamID steamIDUserPlayedWith) = 0;

  // Clans and clan chat
  virtual int GetClanCount() = 0;
  virtual CSteamID GetClanByIndex(int index) = 0;
  virtual const char* GetClanName(CSteamID steamIDClan) = 0;
  virtual const char* GetClanTag(CSteamID steamIDClan) = 0;
  virtual SteamBool GetClanActivityCounts(CSteamID steamIDClan, int* online, int* inGame, int* chatting) = 0;
  // steamIDClans points to clansToRequest IDs; the returned call completes with
  // DownloadClanActivityCountsResult_t.
  virtual SteamAPICall_t DownloadClanActivityCounts(CSteamID* steamIDClans, int clansToRequest) = 0;
  // Completes with ClanOfficerListResponse_t, whose m_cOfficers is the count to use with
  // GetClanOfficerByIndex.
  virtual SteamAPICall_t RequestClanOfficerList(CSteamID steamIDClan) = 0;
  virtual CSteamID GetClanOwner(CSteamID steamIDClan) = 0;
  virtual int GetClanOfficerCount(CSteamID steamIDClan) = 0;
  virtual CSteamID GetClanOfficerByIndex(CSteamID steamIDClan, int officer) = 0;
  // Completes with JoinClanChatRoomCompletionResult_t, which carries the chat room ID and the
  // enter response.
  virtual SteamAPICall_t JoinClanChatRoom(CSteamID steamIDClan) = 0;
  virtual SteamBool LeaveClanChatRoom(CSteamID steamIDClan) = 0;
  virtual int GetClanChatMemberCount(CSteamID steamIDClan) = 0;
  virtual CSteamID GetChatMemberByIndex(CSteamID steamIDClan, int user) = 0;
  virtual SteamBool SendClanChatMessage(CSteamID steamIDClanChat, const char* text) = 0;
  // text is an untyped buffer of textMax bytes; the entry type and the sender come back through
  // the last two pointers.
  virtual int GetClanChatMessage(CSteamID steamIDClanChat, int message, void* text, int textMax,
                                 EChatEntryType* chatEntryType, CSteamID* steamIDChatter) = 0;
  virtual SteamBool IsClanChatAdmin(CSteamID steamIDClanChat, CSteamID steamIDUser) = 0;
  virtual SteamBool IsClanChatWindowOpenInSteam(CSteamID steamIDClanChat) = 0;
  virtual SteamBool OpenClanChatWindowInSteam(CSteamID steamIDClanChat) = 0;
  virtual SteamBool CloseClanChatWindowInSteam(CSteamID steamIDClanChat) = 0;

  // Overlay
  virtual void ActivateGameOverlay(const char* dialog) = 0;
  virtual void ActivateGameOverlayToUser(const char* dialog, CSteamID steamID) = 0;
  virtual void ActivateGameOverlayToWebPage(const char* url) = 0;
  virtual void ActivateGameOverlayToStore(AppId_t appID, EOverlayToStoreFlag flag) = 0;
  virtual void ActivateGameOverlayInviteDialog(CSteamID steamIDLobby) = 0;

  // Rich presence and invitations
  virtual SteamBool SetRichPresence(const char* key, const char* value) = 0;
  virtual void ClearRichPresence() = 0;
  virtual const char* GetFriendRichPresence(CSteamID steamIDFriend, const char* key) = 0;
  virtual int GetFriendRichPresenceKeyCount(CSteamID steamIDFriend) = 0;
  virtual const char* GetFriendRichPresenceKeyByIndex(CSteamID steamIDFriend, int key) = 0;
  virtual void RequestFriendRichPresence(CSteamID steamIDFriend) = 0;
  virtual SteamBool InviteUserToGame(CSteamID steamIDFriend, const char* connectString) = 0;

  // Friend messages
  virtual SteamBool SetListenForFriendsMessages(bool interceptEnabled) = 0;
  virtual SteamBool ReplyToFriendMessage(CSteamID steamIDFriend, const char* msgToSend) = 0;
  // As with GetClanChatMessage, data holds at most dataMax bytes and the entry type comes back
  // through the last pointer.
  virtual int GetFriendMessage(CSteamID steamIDFriend, int messageID, void* data, int dataMax,
                               EChatEntryType* chatEntryType) = 0;

  // Following
  virtual SteamAPICall_t GetFollowerCount(CSteamID steamID) = 0;
  // Completes with FriendsIsFollowing_t; GetFollowerCount above completes with
  // FriendsGetFollowerCount_t.
  virtual SteamAPICall_t IsFollowing(CSteamID steamID) = 0;
  // Completes with FriendsEnumerateFollowingList_t, so each result carries at most
  // k_cEnumerateFollowersMax IDs.
  virtual SteamAPICall_t EnumerateFollowingList(uint32 startIndex) = 0;

 protected:
  // Protected and non-virtual: the bridge cannot delete the Steamworks object through this type,
  // and no destructor entry is added to the virtual table.
  ~ISteamFriends() = default;
};

// Call results

struct DownloadClanActivityCountsResult_t {
  enum { k_iCallback = 341 };
  // A one-byte flag rather than bool, so the size stays fixed at 1 whatever size the compiler
  // gives bool.
  uint8 m_bSuccess;
};
static_assert(sizeof(DownloadClanActivityCountsResult_t) == 1, "DownloadClanActivityCountsResult_t layout");

struct ClanOfficerListResponse_t {
  enum { k_iCallback = 335 };
  CSteamID m_steamIDClan;
  int32 m_cOfficers;
  uint8 m_bSuccess;
};
// 8 + 4 + 1 = 13 bytes, padded to 16 by the int32's 4-byte alignment.
static_assert(sizeof(ClanOfficerListResponse_t) == 16, "ClanOfficerListResponse_t layout");

struct JoinClanChatRoomCompletionResult_t {
  enum { k_iCallback = 342 };
  CSteamID m_steamIDClanChat;
  EChatRoomEnterResponse m_eChatRoomEnterResponse;
};
// 8 + 4 = 12 with no padding, so CSteamID is not 8-aligned in these layouts; the same holds below
// wherever it follows a 4-byte EResult.
static_assert(sizeof(JoinClanChatRoomCompletionResult_t) == 12, "JoinClanChatRoomCompletionResult_t layout");

struct FriendsGetFollowerCount_t {
  enum { k_iCallback = 344 };
  EResult m_eResult;
  CSteamID m_steamID;
  int32 m_nCount;
};
static_assert(sizeof(FriendsGetFollowerCount_t) == 16, "FriendsGetFollowerCount_t layout");

struct FriendsIsFollowing_t {
  enum { k_iCallback = 345 };
  EResult m_eResult;
  CSteamID m_steamID;
  uint8 m_bIsFollowing;
};
static_assert(sizeof(FriendsIsFollowing_t) == 16, "FriendsIsFollowing_t layout");

constexpr int k_cEnumerateFollowersMax = 50;

struct FriendsEnumerateFollowingList_t {
  enum { k_iCallback = 346 };
  EResult m_eResult;
  CSteamID m_rgSteamID[k_cEnumerateFollowersMax];
  int32 m_nResultsReturned;
  int32 m_nTotalResultCount;
};
// 4 + 50 × 8 + 4 + 4 = 412, with the ID array starting straight after the 4-byte result; changing
// k_cEnumerateFollowersMax changes this size.
static_assert(sizeof(FriendsEnumerateFollowingList_t) == 412, "FriendsEnumerateFollowingList_t layout");

// Callbacks

struct PersonaStateChange_t {
  enum { k_iCallback = 304 };
  // A raw 64-bit ID rather than CSteamID; its 8-byte alignment pads 8 + 4 up to 16.
  STEAM_U64 m_ulSteamID;
  int32 m_nChangeFlags;
};
static_assert(sizeof(PersonaStateChange_t) == 16, "PersonaStateChange_t layout");

struct GameOverlayActivated_t {
  enum { k_iCallback = 331 };
  uint8 m_bActive;
};
static_assert(sizeof(GameOverlayActivated_t) == 1, "GameOverlayActivated_t layout");

struct GameServerChangeRequested_t {
  enum { k_iCallback = 332 };
  // Fixed 64-byte buffers, 128 bytes together; any read of them has to stay within those bounds.
  char m_rgchServer[64];
  char m_rgchPassword[64];
};
static_assert(sizeof(GameServerChangeRequested_t) == 128, "GameServerChangeRequested_t layout");

struct GameLobbyJoinRequested_t {
  enum { k_iCallback = 333 };
  CSteamID m_steamIDLobby;
  CSteamID m_steamIDFriend;
};
static_assert(sizeof(GameLobbyJoinRequested_t) == 16, "GameLobbyJoinRequested_t layout");

struct AvatarImageLoaded_t {
  enum { k_iCallback = 334 };
  CSteamID m_steamID;
  int32 m_iImage;
  int32 m_iWide;
  int32 m_iTall;
};
// 8 + 4 + 4 + 4 = 20; the image index is the kind ISteamUtils::GetImageSize and GetImageRGBA take.
static_assert(sizeof(AvatarImageLoaded_t) == 20, "AvatarImageLoaded_t layout");

struct FriendRichPresenceUpdate_t {
  enum { k_iCallback = 336 };
  CSteamID m_steamIDFriend;
  AppId_t m_nAppID;
};
static_assert(sizeof(FriendRichPresenceUpdate_t) == 12, "FriendRichPresenceUpdate_t layout");

struct GameRichPresenceJoinRequested_t {
  enum { k_iCallback = 337 };
  CSteamID m_steamIDFriend;
  char m_rgchConnect[256];
};
// 8 + 256 = 264; the connect string fills a fixed 256-byte array.
static_assert(sizeof(GameRichPresenceJoinRequested_t) == 264, "GameRichPresenceJoinRequested_t layout");

struct GameConnectedClanChatMsg_t {
  enum { k_iCallback = 338 };
  CSteamID m_steamIDClanChat;
  CSteamID m_steamIDUser;
  int32 m_iMessageID;
};
// 8 + 8 + 4 = 20; m_iMessageID is the message argument for GetClanChatMessage.
static_assert(sizeof(GameConnectedClanChatMsg_t) == 20, "GameConnectedClanChatMsg_t layout");

struct GameConnectedChatJoin_t {
  enum { k_iCallback = 339 };
  CSteamID m_steamIDClanChat;
  CSteamID m_steamIDUser;
};
static_assert(sizeof(GameConnectedChatJoin_t) == 16, "GameConnectedChatJoin_t layout");

struct GameConnectedChatLeave_t {
  enum { k_iCallback = 340 };
  CSteamID m_steamIDClanChat;
  CSteamID m_steamIDUser;
  uint8 m_bKicked;
  uint8 m_bDropped;
};
// 8 + 8 + 1 + 1 = 18 with no tail padding, since no member needs more than 2-byte alignment here.
static_assert(sizeof(GameConnectedChatLeave_t) == 18, "GameConnectedChatLeave_t layout");

struct GameConnectedFriendChatMsg_t {
  enum { k_iCallback = 343 };
  CSteamID m_steamIDUser;
  int32 m_iMessageID;
};
// 8 + 4 = 12; m_iMessageID is the messageID argument for GetFriendMessage.
static_assert(sizeof(GameConnectedFriendChatMsg_t) == 12, "GameConnectedFriendChatMsg_t layout");
