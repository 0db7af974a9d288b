// The statistics interface of the client library, as far as the bridge uses
// it: the local player's stats and achievements, other users' stats,
// leaderboards and the global statistics, and the events they raise.
#pragma once

#include "steam_api.h"

// Passed to and from Java as plain ints; any value travels unchanged.
enum ELeaderboardSortMethod : int32 {
  k_ELeaderboardSortMethodNone = 0,
  k_ELeaderboardSortMethodAscending = 1,
  k_ELeaderboardSortMethodDescending = 2,
};

enum ELeaderboardDisplayType : int32 {
  k_ELeaderboardDisplayTypeNone = 0,
  k_ELeaderboardDisplayTypeNumeric = 1,
  k_ELeaderboardDisplayTypeTimeSeconds = 2,
  k_ELeaderboardDisplayTypeTimeMilliSeconds = 3,
};

enum ELeaderboardDataRequest : int32 {
  k_ELeaderboardDataRequestGlobal = 0,
  k_ELeaderboardDataRequestGlobalAroundUser = 1,
  k_ELeaderboardDataRequestFriends = 2,
  k_ELeaderboardDataRequestUsers = 3,
};

enum ELeaderboardUploadScoreMethod : int32 {
  k_ELeaderboardUploadScoreMethodNone = 0,
  k_ELeaderboardUploadScoreMethodKeepBest = 1,
  k_ELeaderboardUploadScoreMethodForceUpdate = 2,
};

// One downloaded leaderboard entry.
struct LeaderboardEntry_t {
  // Offsets: user 0, rank 8, score 12, detail count 16, 4 bytes of padding, UGC handle 24 to 32.
  CSteamID m_steamIDUser;
  int32 m_nGlobalRank;
  int32 m_nScore;
  // The number of detail ints the entry has; GetDownloadedLeaderboardEntry copies them into
  // details up to cDetailsMax.
  int32 m_cDetails;
  STEAM_U64 m_hUGC;
};
static_assert(sizeof(LeaderboardEntry_t) == 32, "LeaderboardEntry_t layout");

// Calls go through the Steamworks object, so the declaration order, each overload included, must
// match the library's virtual table slot for slot.
class ISteamUserStats {
 public:
  // The local player's statistics and achievements.
  virtual SteamBool RequestCurrentStats() = 0;
  // The int32 and float overloads are separate table entries, chosen at compile time by the
  // argument type.
  virtual SteamBool GetStat(const char* name, int32* data) = 0;
  virtual SteamBool GetStat(const char* name, float* data) = 0;
  virtual SteamBool SetStat(const char* name, int32 data) = 0;
  virtual SteamBool SetStat(const char* name, float data) = 0;
  virtual SteamBool UpdateAvgRateStat(const char* name, float flCountThisSession, double dSessionLength) = 0;
  virtual SteamBool GetAchievement(const char* name, SteamBool* achieved) = 0;
  virtual SteamBool SetAchievement(const char* name) = 0;
  virtual SteamBool ClearAchievement(const char* name) = 0;
  virtual SteamBool GetAchievementAndUnlockTime(const char* name, SteamBool* achieved, uint32* unlockTime) = 0;
  // The outcome arrives as the UserStatsStored_t callback declared below.
  virtual SteamBool StoreStats() = 0;
  virtual int GetAchievementIcon(const char* name) = 0;
  virtual const char* GetAchievementDisplayAttribute(const char* name, const char* key) = 0;
  virtual SteamBool IndicateAchievementProgress(const char* name, uint32 curProgress, uint32 maxProgress) = 0;
  virtual SteamBool ResetAllStats(bool achievementsToo) = 0;

  // Other users' statistics.
  virtual SteamAPICall_t RequestUserStats(CSteamID user) = 0;
  // These read what RequestUserStats loaded once its call has completed with UserStatsReceived_t.
  virtual SteamBool GetUserStat(CSteamID user, const char* name, int32* data) = 0;
  virtual SteamBool GetUserStat(CSteamID user, const char* name, float* data) = 0;
  virtual SteamBool GetUserAchievement(CSteamID user, const char* name, SteamBool* achieved) = 0;
  virtual SteamBool GetUserAchievementAndUnlockTime(CSteamID user, const char* name, SteamBool* achieved,
                                               uint32* unlockTime) = 0;

  // Leaderboards.
  virtual SteamAPICall_t FindOrCreateLeaderboard(const char* name, ELeaderboardSortMethod sortMethod,
                                                 ELeaderboardDisplayType displayType) = 0;
  // Completes with LeaderboardFindResult_t, as FindOrCreateLeaderboard does; its handle is the
  // SteamLeaderboard_t the other leaderboard methods take.
  virtual SteamAPICall_t FindLeaderboard(const char* name) = 0;
  virtual const char* GetLeaderboardName(SteamLeaderboard_t leaderboard) = 0;
  virtual int GetLeaderboardEntryCount(SteamLeaderboard_t leaderboard) = 0;
  virtual ELeaderboardSortMethod GetLeaderboardSortMethod(SteamLeaderboard_t leaderboard) = 0;
  virtual ELeaderboardDisplayType GetLeaderboardDisplayType(SteamLeaderboard_t leaderboard) = 0;
  // Completes with LeaderboardScoresDownloaded_t, whose entries handle and count drive
  // GetDownloadedLeaderboardEntry for indexes 0 to m_cEntryCount minus 1.
  virtual SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t leaderboard, ELeaderboardDataRequest request,
                                                    int rangeStart, int rangeEnd) = 0;
  virtual SteamAPICall_t DownloadLeaderboardEntriesForUsers(SteamLeaderboard_t leaderboard, CSteamID* users,
                                                            int userCount) = 0;
  virtual SteamBool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                             int32* details, int cDetailsMax) = 0;
  // details points to detailCount ints; the call completes with LeaderboardScoreUploaded_t.
  virtual SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t leaderboard, ELeaderboardUploadScoreMethod method,
                                                int32 score, const int32* details, int detailCount) = 0;
  // Completes with LeaderboardUGCSet_t, which reports the result and the leaderboard.
  virtual SteamAPICall_t AttachLeaderboardUGC(SteamLeaderboard_t leaderboard, UGCHandle_t ugc) = 0;

  // Global statistics and player counts.
  virtual SteamAPICall_t GetNumberOfCurrentPlayers() = 0;
  // This completes with GlobalAchievementPercentagesReady_t, and GetNumberOfCurrentPlayers above
  // completes with NumberOfCurrentPlayers_t.
  virtual SteamAPICall_t RequestGlobalAchievementPercentages() = 0;
  // The returned int is the previous argument of GetNextMostAchievedAchievementInfo, so the two
  // walk the achievements in turn; name gets at most unNameBufLen bytes.
  virtual int GetMostAchievedAchievementInfo(char* name, uint32 unNameBufLen, float* percent, SteamBool* achieved) = 0;
  virtual int GetNextMostAchievedAchievementInfo(int previous, char* name, uint32 unNameBufLen, float* percent,
                                                 SteamBool* achieved) = 0;
  virtual SteamBool GetAchievementAchievedPercent(const char* name, float* percent) = 0;
  // Completes with GlobalStatsReceived_t, after which GetGlobalStat and GetGlobalStatHistory have
  // data to read.
  virtual SteamAPICall_t RequestGlobalStats(int historyDays) = 0;
  virtual SteamBool GetGlobalStat(const char* name, int64* data) = 0;
  virtual SteamBool GetGlobalStat(const char* name, double* data) = 0;
  // cubData is the size of the region in bytes.
  virtual int32 GetGlobalStatHistory(const char* name, int64* data, uint32 cubData) = 0;
  // The byte count works the same for doubles: seven days of history need cubData 7 × 8 = 56.
  virtual int32 GetGlobalStatHistory(const char* name, double* data, uint32 cubData) = 0;

 protected:
  ~ISteamUserStats() = default;
};

// Call results.

struct UserStatsReceived_t {
  enum { k_iCallback = 1101 };
  STEAM_U64 m_nGameID;
  EResult m_eResult;
  CSteamID m_steamIDUser;
};
// 8 + 4 + 8 = 20, padded to 24 by the 64-bit game ID's alignment; the user ID sits at offset 12.
static_assert(sizeof(UserStatsReceived_t) == 24, "UserStatsReceived_t layout");

struct LeaderboardFindResult_t {
  enum { k_iCallback = 1104 };
  STEAM_U64 m_hSteamLeaderboard;
  uint8 m_bLeaderboardFound;
};
// 8 + 1, padded to 16.
static_assert(sizeof(LeaderboardFindResult_t) == 16, "LeaderboardFindResult_t layout");

struct LeaderboardScoresDownloaded_t {
  enum { k_iCallback = 1105 };
  STEAM_U64 m_hSteamLeaderboard;
  STEAM_U64 m_hSteamLeaderboardEntries;
  int32 m_cEntryCount;
};
// 8 + 8 + 4 = 20, padded to 24.
static_assert(sizeof(LeaderboardScoresDownloaded_t) == 24, "LeaderboardScoresDownloaded_t layout");

struct LeaderboardScoreUploaded_t {
  enum { k_iCallback = 1106 };
  uint8 m_bSuccess;
  STEAM_U64 m_hSteamLeaderboard;
  int32 m_nScore;
  uint8 m_bScoreChanged;
  int32 m_nGlobalRankNew;
  int32 m_nGlobalRankPrevious;
};
// Offsets: success 0, padding to 8, leaderboard 8, score 16, changed flag 20, padding to 24, new
// rank 24, previous rank 28, for 32 bytes.
static_assert(sizeof(LeaderboardScoreUploaded_t) == 32, "LeaderboardScoreUploaded_t layout");

struct LeaderboardUGCSet_t {
  enum { k_iCallback = 1111 };
  EResult m_eResult;
  STEAM_U64 m_hSteamLeaderboard;
};
// A 4-byte result, 4 bytes of padding and an 8-byte handle: 16.
static_assert(sizeof(LeaderboardUGCSet_t) == 16, "LeaderboardUGCSet_t layout");

struct NumberOfCurrentPlayers_t {
  enum { k_iCallback = 1107 };
  uint8 m_bSuccess;
  int32 m_cPlayers;
};
// A 1-byte flag, 3 bytes of padding and a 4-byte count: 8.
static_assert(sizeof(NumberOfCurrentPlayers_t) == 8, "NumberOfCurrentPlayers_t layout");

struct GlobalAchievementPercentagesReady_t {
  enum { k_iCallback = 1110 };
  STEAM_U64 m_nGameID;
  EResult m_eResult;
};
static_assert(sizeof(GlobalAchievementPercentagesReady_t) == 16, "GlobalAchievementPercentagesReady_t layout");

struct GlobalStatsReceived_t {
  enum { k_iCallback = 1112 };
  STEAM_U64 m_nGameID;
  EResult m_eResult;
};
static_assert(sizeof(GlobalStatsReceived_t) == 16, "GlobalStatsReceived_t layout");

// Callbacks.

struct UserStatsStored_t {
  enum { k_iCallback = 1102 };
  STEAM_U64 m_nGameID;
  EResult m_eResult;
};
static_assert(sizeof(UserStatsStored_t) == 16, "UserStatsStored_t layout");

struct UserAchievementStored_t {
  enum { k_iCallback = 1103 };
  STEAM_U64 m_nGameID;
  uint8 m_bGroupAchievement;
  char m_rgchAchievementName[128];
  uint32 m_nCurProgress;
  uint32 m_nMaxProgress;
};
// Offsets: game ID 0, flag 8, name 9 to 137, padding to 140, progress at 140 and 144, padding 148
// to 152.
static_assert(sizeof(UserAchievementStored_t) == 152, "UserAchievementStored_t layout");

struct UserStatsUnloaded_t {
  enum { k_iCallback = 1108 };
  CSteamID m_steamIDUser;
};
static_assert(sizeof(UserStatsUnloaded_t) == 8, "UserStatsUnloaded_t layout");

struct UserAchievementIconFetched_t {
  enum { k_iCallback = 1109 };
  STEAM_U64 m_nGameID;
  char m_rgchAchievementName[128];
  uint8 m_bAchieved;
  int32 m_nIconHandle;
};
// Offsets: game ID 0, name 8 to 136, flag 136, padding to 140, icon handle 140 to 144.
static_assert(sizeof(UserAchievementIconFetched_t) == 144, "UserAchievementIconFetched_t layout");
