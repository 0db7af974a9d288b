// Where the client library puts each field of the structures the bridge reads,
// worked out by hand for Windows x86 from the library's field lists, not taken
// from our own declarations: 8-byte packing (a 64-bit integer or a double sits
// on a multiple of 8), a Steam ID packed to 1 (it follows the field before it
// without a gap), 32-bit fields on multiples of 4, 16-bit on 2, and a size
// rounded up to the largest alignment inside. The stand-in of the Java suite
// fills structures by field name through the same declarations as the bridge,
// so there only this table catches two fields of one size swapped or a gap put
// in the wrong place. The Microsoft-ABI stand-in fills nothing through them:
// it writes the entries and game infos it answers at offsets of its own, and
// takes each event as bytes that the win32 host lays out at the offsets of its
// case table, all worked out by hand as here, so there a misplaced field
// reaches Java as a wrong value. Every target builds this table; the
// declarations are written to give Windows' layout everywhere.
// (Each structure's size stands beside its declaration.)
//
// Windows x86-64 lays these structures out at the same offsets, worked out by
// hand in the same way: its rules differ from x86's only for what is pointer
// or register sized (pointers, size_t, intptr_t), and no field here is; a
// 64-bit integer or double sits on a multiple of 8 under both. So this one
// table holds for both Windows targets. What does move is the slot base, whose
// table pointer takes 8 bytes on x86-64: its flags and callback number sit at
// bytes 8 and 12 there (4 and 8 on x86), as abi.vtables checks against the
// compiler's own layout and the Microsoft-ABI stand-in reads them by hand.
#include <cstddef>

#include "isteamapps.h"
#include "isteamfriends.h"
#include "isteamremotestorage.h"
#include "isteamuser.h"
#include "isteamuserstats.h"
#include "isteamutils.h"

#define FIELD_AT(type, field, offset) \
  static_assert(offsetof(type, field) == (offset), #type "::" #field " is not at byte " #offset)

// Statistics and leaderboards.
FIELD_AT(UserStatsReceived_t, m_nGameID, 0);
FIELD_AT(UserStatsReceived_t, m_eResult, 8);
FIELD_AT(UserStatsReceived_t, m_steamIDUser, 12);
FIELD_AT(LeaderboardFindResult_t, m_hSteamLeaderboard, 0);
FIELD_AT(LeaderboardFindResult_t, m_bLeaderboardFound, 8);
FIELD_AT(LeaderboardScoresDownloaded_t, m_hSteamLeaderboard, 0);
FIELD_AT(LeaderboardScoresDownloaded_t, m_hSteamLeaderboardEntries, 8);
FIELD_AT(LeaderboardScoresDownloaded_t, m_cEntryCount, 16);
FIELD_AT(LeaderboardScoreUploaded_t, m_bSuccess, 0);
FIELD_AT(LeaderboardScoreUploaded_t, m_hSteamLeaderboard, 8);
FIELD_AT(LeaderboardScoreUploaded_t, m_nScore, 16);
FIELD_AT(LeaderboardScoreUploaded_t, m_bScoreChanged, 20);
FIELD_AT(LeaderboardScoreUploaded_t, m_nGlobalRankNew, 24);
FIELD_AT(LeaderboardScoreUploaded_t, m_nGlobalRankPrevious, 28);
FIELD_AT(LeaderboardUGCSet_t, m_eResult, 0);
FIELD_AT(LeaderboardUGCSet_t, m_hSteamLeaderboard, 8);
FIELD_AT(NumberOfCurrentPlayers_t, m_bSuccess, 0);
FIELD_AT(NumberOfCurrentPlayers_t, m_cPlayers, 4);
FIELD_AT(GlobalAchievementPercentagesReady_t, m_nGameID, 0);
FIELD_AT(GlobalAchievementPercentagesReady_t, m_eResult, 8);
FIELD_AT(GlobalStatsReceived_t, m_nGameID, 0);
FIELD_AT(GlobalStatsReceived_t, m_eResult, 8);
FIELD_AT(UserStatsStored_t, m_nGameID, 0);
FIELD_AT(UserStatsStored_t, m_eResult, 8);
FIELD_AT(UserAchievementStored_t, m_nGameID, 0);
FIELD_AT(UserAchievementStored_t, m_bGroupAchievement, 8);
FIELD_AT(UserAchievementStored_t, m_rgchAchievementName, 9);
FIELD_AT(UserAchievementStored_t, m_nCurProgress, 140);
FIELD_AT(UserAchievementStored_t, m_nMaxProgress, 144);
FIELD_AT(UserStatsUnloaded_t, m_steamIDUser, 0);
FIELD_AT(UserAchievementIconFetched_t, m_nGameID, 0);
FIELD_AT(UserAchievementIconFetched_t, m_rgchAchievementName, 8);
FIELD_AT(UserAchievementIconFetched_t, m_bAchieved, 136);
FIELD_AT(UserAchievementIconFetched_t, m_nIconHandle, 140);
// Filled by GetDownloadedLeaderboardEntry.
FIELD_AT(LeaderboardEntry_t, m_steamIDUser, 0);
FIELD_AT(LeaderboardEntry_t, m_nGlobalRank, 8);
FIELD_AT(LeaderboardEntry_t, m_nScore, 12);
FIELD_AT(LeaderboardEntry_t, m_cDetails, 16);
FIELD_AT(LeaderboardEntry_t, m_hUGC, 24);

// Friends.
FIELD_AT(DownloadClanActivityCountsResult_t, m_bSuccess, 0);
FIELD_AT(ClanOfficerListResponse_t, m_steamIDClan, 0);
FIELD_AT(ClanOfficerListResponse_t, m_cOfficers, 8);
FIELD_AT(ClanOfficerListResponse_t, m_bSuccess, 12);
FIELD_AT(JoinClanChatRoomCompletionResult_t, m_steamIDClanChat, 0);
FIELD_AT(JoinClanChatRoomCompletionResult_t, m_eChatRoomEnterResponse, 8);
FIELD_AT(FriendsGetFollowerCount_t, m_eResult, 0);
FIELD_AT(FriendsGetFollowerCount_t, m_steamID, 4);
FIELD_AT(FriendsGetFollowerCount_t, m_nCount, 12);
FIELD_AT(FriendsIsFollowing_t, m_eResult, 0);
FIELD_AT(FriendsIsFollowing_t, m_steamID, 4);
FIELD_AT(FriendsIsFollowing_t, m_bIsFollowing, 12);
FIELD_AT(FriendsEnumerateFollowingList_t, m_eResult, 0);
FIELD_AT(FriendsEnumerateFollowingList_t, m_rgSteamID, 4);
FIELD_AT(FriendsEnumerateFollowingList_t, m_nResultsReturned, 404);
FIELD_AT(FriendsEnumerateFollowingList_t, m_nTotalResultCount, 408);
FIELD_AT(PersonaStateChange_t, m_ulSteamID, 0);
FIELD_AT(PersonaStateChange_t, m_nChangeFlags, 8);
FIELD_AT(GameOverlayActivated_t, m_bActive, 0);
FIELD_AT(GameServerChangeRequested_t, m_rgchServer, 0);
FIELD_AT(GameServerChangeRequested_t, m_rgchPassword, 64);
FIELD_AT(GameLobbyJoinRequested_t, m_steamIDLobby, 0);
FIELD_AT(GameLobbyJoinRequested_t, m_steamIDFriend, 8);
FIELD_AT(AvatarImageLoaded_t, m_steamID, 0);
FIELD_AT(AvatarImageLoaded_t, m_iImage, 8);
FIELD_AT(AvatarImageLoaded_t, m_iWide, 12);
FIELD_AT(AvatarImageLoaded_t, m_iTall, 16);
FIELD_AT(FriendRichPresenceUpdate_t, m_steamIDFriend, 0);
FIELD_AT(FriendRichPresenceUpdate_t, m_nAppID, 8);
FIELD_AT(GameRichPresenceJoinRequested_t, m_steamIDFriend, 0);
FIELD_AT(GameRichPresenceJoinRequested_t, m_rgchConnect, 8);
FIELD_AT(GameConnectedClanChatMsg_t, m_steamIDClanChat, 0);
FIELD_AT(GameConnectedClanChatMsg_t, m_steamIDUser, 8);
FIELD_AT(GameConnectedClanChatMsg_t, m_iMessageID, 16);
FIELD_AT(GameConnectedChatJoin_t, m_steamIDClanChat, 0);
FIELD_AT(GameConnectedChatJoin_t, m_steamIDUser, 8);
FIELD_AT(GameConnectedChatLeave_t, m_steamIDClanChat, 0);
FIELD_AT(GameConnectedChatLeave_t, m_steamIDUser, 8);
FIELD_AT(GameConnectedChatLeave_t, m_bKicked, 16);
FIELD_AT(GameConnectedChatLeave_t, m_bDropped, 17);
FIELD_AT(GameConnectedFriendChatMsg_t, m_steamIDUser, 0);
FIELD_AT(GameConnectedFriendChatMsg_t, m_iMessageID, 8);
// Filled by GetFriendGamePlayed.
FIELD_AT(FriendGameInfo_t, m_gameID, 0);
FIELD_AT(FriendGameInfo_t, m_unGameIP, 8);
FIELD_AT(FriendGameInfo_t, m_usGamePort, 12);
FIELD_AT(FriendGameInfo_t, m_usQueryPort, 14);
FIELD_AT(FriendGameInfo_t, m_steamIDLobby, 16);

// Cloud storage.
FIELD_AT(RemoteStorageFileShareResult_t, m_eResult, 0);
FIELD_AT(RemoteStorageFileShareResult_t, m_hFile, 8);
FIELD_AT(RemoteStorageDownloadUGCResult_t, m_eResult, 0);
FIELD_AT(RemoteStorageDownloadUGCResult_t, m_hFile, 8);
FIELD_AT(RemoteStorageDownloadUGCResult_t, m_nAppID, 16);
FIELD_AT(RemoteStorageDownloadUGCResult_t, m_nSizeInBytes, 20);
FIELD_AT(RemoteStorageDownloadUGCResult_t, m_pchFileName, 24);
FIELD_AT(RemoteStorageDownloadUGCResult_t, m_ulSteamIDOwner, 288);
FIELD_AT(RemoteStorageAppSyncedClient_t, m_nAppID, 0);
FIELD_AT(RemoteStorageAppSyncedClient_t, m_eResult, 4);
FIELD_AT(RemoteStorageAppSyncedClient_t, m_unNumDownloads, 8);
FIELD_AT(RemoteStorageAppSyncedServer_t, m_nAppID, 0);
FIELD_AT(RemoteStorageAppSyncedServer_t, m_eResult, 4);
FIELD_AT(RemoteStorageAppSyncedServer_t, m_unNumUploads, 8);
FIELD_AT(RemoteStorageAppSyncProgress_t, m_rgchCurrentFile, 0);
FIELD_AT(RemoteStorageAppSyncProgress_t, m_nAppID, 260);
FIELD_AT(RemoteStorageAppSyncProgress_t, m_uBytesTransferredThisChunk, 264);
FIELD_AT(RemoteStorageAppSyncProgress_t, m_dAppPercentComplete, 272);
FIELD_AT(RemoteStorageAppSyncProgress_t, m_bUploading, 280);
FIELD_AT(RemoteStorageAppSyncStatusCheck_t, m_nAppID, 0);
FIELD_AT(RemoteStorageAppSyncStatusCheck_t, m_eResult, 4);
FIELD_AT(RemoteStorageConflictResolution_t, m_nAppID, 0);
FIELD_AT(RemoteStorageConflictResolution_t, m_eResult, 4);

// User (SteamServersConnected_t has no fields).
FIELD_AT(SteamServerConnectFailure_t, m_eResult, 0);
FIELD_AT(SteamServersDisconnected_t, m_eResult, 0);
FIELD_AT(ClientGameServerDeny_t, m_uAppID, 0);
FIELD_AT(ClientGameServerDeny_t, m_unGameServerIP, 4);
FIELD_AT(ClientGameServerDeny_t, m_usGameServerPort, 8);
FIELD_AT(ClientGameServerDeny_t, m_bSecure, 10);
FIELD_AT(ClientGameServerDeny_t, m_uReason, 12);
FIELD_AT(IPCFailure_t, m_eFailureType, 0);
FIELD_AT(ValidateAuthTicketResponse_t, m_SteamID, 0);
FIELD_AT(ValidateAuthTicketResponse_t, m_eAuthSessionResponse, 8);

// Apps and utilities (IPCountry_t and SteamShutdown_t have no fields).
FIELD_AT(DlcInstalled_t, m_nAppID, 0);
FIELD_AT(LowBatteryPower_t, m_nMinutesBatteryLeft, 0);
FIELD_AT(SteamAPICallCompleted_t, m_hAsyncCall, 0);
FIELD_AT(CheckFileSignature_t, m_eCheckFileSignature, 0);
