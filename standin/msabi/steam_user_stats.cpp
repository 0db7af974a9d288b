// ISteamUserStats: every method records its name (overloads by the type they
// take) and its arguments, and answers what the host scripted.
#include <string.h>

#include "interface_calls.h"
#include "steamworks/isteamuserstats.h"

namespace msabi {
namespace {

// bitsAs copies the first sizeof(T) bytes of bits into a T, so a float takes the low 32 bits on
// this little-endian target: 0x3F800000 becomes 1.0f, and 0x3FF0000000000000 as a double becomes
// 1.0. This lets the host script floating values through the integer answer slots without
// conversion.
template <class T>
T bitsAs(uint64 bits) {
  T value;
  memcpy(&value, &bits, sizeof value);
  return value;
}

// UserStats keeps no state; the int32 and float overloads share a name, so each logs its parameter
// type in front of the value to tell them apart in the log.
class UserStats final : public ISteamUserStats {
 public:
  SteamBool RequestCurrentStats() override {
    record("RequestCurrentStats()");
    return resultByte();
  }
  SteamBool GetStat(const char* name, int32* data) override {
    // The value logged is *data as the caller had it before the scripted out[0] replaces it, so
    // data must be non-null.
    record("GetStat(\"%s\", int32* %d)", name, *data);
    *data = static_cast<int32>(answer.out[0]);
    return resultByte();
  }
  SteamBool GetStat(const char* name, float* data) override {
    // float values go through record's variadic list promoted to double, which is why %g prints
    // them.
    record("GetStat(\"%s\", float* %g)", name, *data);
    *data = bitsAs<float>(answer.out[0]);
    return resultByte();
  }
  SteamBool SetStat(const char* name, int32 data) override {
    record("SetStat(\"%s\", int32 %d)", name, data);
    return resultByte();
  }
  SteamBool SetStat(const char* name, float data) override {
    record("SetStat(\"%s\", float %g)", name, data);
    return resultByte();
  }
  SteamBool UpdateAvgRateStat(const char* name, float count, double length) override {
    // count (a float) and length (a double) both arrive as double in the variadic list, so each
    // takes one %g.
    record("UpdateAvgRateStat(\"%s\", %g, %g)", name, count, length);
    return resultByte();
  }
  SteamBool GetAchievement(const char* name, SteamBool* achieved) override {
    // achieved is read and written as one raw byte, so a caller's 2 shows as 2 in the log and
    // out[0] = 0x102 stores 2, keeping values other than 0 and 1 intact.
    record("GetAchievement(\"%s\", %d)", name, *reinterpret_cast<unsigned char*>(achieved));
    *reinterpret_cast<unsigned char*>(achieved) = static_cast<unsigned char>(answer.out[0]);
    return resultByte();
  }
  SteamBool SetAchievement(const char* name) override {
    record("SetAchievement(\"%s\")", name);
    return resultByte();
  }
  SteamBool ClearAchievement(const char* name) override {
    record("ClearAchievement(\"%s\")", name);
    return resultByte();
  }
  SteamBool GetAchievementAndUnlockTime(const char* name, SteamBool* achieved, uint32* unlockTime) override {
    // Both out-values are logged as passed in; the achieved byte then comes from out[0] and the
    // unlock time from the low 32 bits of out[1].
    record("GetAchievementAndUnlockTime(\"%s\", %d, %u)", name, *reinterpret_cast<unsigned char*>(achieved),
           *unlockTime);
    *reinterpret_cast<unsigned char*>(achieved) = static_cast<unsigned char>(answer.out[0]);
    *unlockTime = static_cast<uint32>(answer.out[1]);
    return resultByte();
  }
  SteamBool StoreStats() override {
    record("StoreStats()");
    return resultByte();
  }
  int GetAchievementIcon(const char* name) override {
    record("GetAchievementIcon(\"%s\")", name);
    return resultInt();
  }
  const char* GetAchievementDisplayAttribute(const char* name, const char* key) override {
    record("GetAchievementDisplayAttribute(\"%s\", \"%s\")", name, key);
    return resultText();
  }
  SteamBool IndicateAchievementProgress(const char* name, uint32 current, uint32 max) override {
    record("IndicateAchievementProgress(\"%s\", %u, %u)", name, current, max);
    return resultByte();
  }
  SteamBool ResetAllStats(bool achievementsToo) override {
    record("ResetAllStats(%d)", achievementsToo);
    return resultByte();
  }
  SteamAPICall_t RequestUserStats(CSteamID user) override {
    record("RequestUserStats(%I64u)", user.value);
    return resultU64();
  }
  SteamBool GetUserStat(CSteamID user, const char* name, int32* data) override {
    record("GetUserStat(%I64u, \"%s\", int32* %d)", user.value, name, *data);
    *data = static_cast<int32>(answer.out[0]);
    return resultByte();
  }
  SteamBool GetUserStat(CSteamID user, const char* name, float* data) override {
    record("GetUserStat(%I64u, \"%s\", float* %g)", user.value, name, *data);
    *data = bitsAs<float>(answer.out[0]);
    return resultByte();
  }
  SteamBool GetUserAchievement(CSteamID user, const char* name, SteamBool* achieved) override {
    record("GetUserAchievement(%I64u, \"%s\", %d)", user.value, name, *reinterpret_cast<unsigned char*>(achieved));
    *reinterpret_cast<unsigned char*>(achieved) = static_cast<unsigned char>(answer.out[0]);
    return resultByte();
  }
  SteamBool GetUserAchievementAndUnlockTime(CSteamID user, const char* name, SteamBool* achieved, uint32* unlockTime) override {
    record("GetUserAchievementAndUnlockTime(%I64u, \"%s\", %d, %u)", user.value, name,
           *reinterpret_cast<unsigned char*>(achieved), *unlockTime);
    *reinterpret_cast<unsigned char*>(achieved) = static_cast<unsigned char>(answer.out[0]);
    *unlockTime = static_cast<uint32>(answer.out[1]);
    return resultByte();
  }
  SteamAPICall_t FindOrCreateLeaderboard(const char* name, ELeaderboardSortMethod sort,
                                         ELeaderboardDisplayType display) override {
    // The enums are cast to int so they match %d in the variadic call.
    record("FindOrCreateLeaderboard(\"%s\", %d, %d)", name, static_cast<int>(sort), static_cast<int>(display));
    return resultU64();
  }
  SteamAPICall_t FindLeaderboard(const char* name) override {
    record("FindLeaderboard(\"%s\")", name);
    return resultU64();
  }
  const char* GetLeaderboardName(SteamLeaderboard_t board) override {
    record("GetLeaderboardName(%I64u)", board);
    return resultText();
  }
  int GetLeaderboardEntryCount(SteamLeaderboard_t board) override {
    record("GetLeaderboardEntryCount(%I64u)", board);
    return resultInt();
  }
  ELeaderboardSortMethod GetLeaderboardSortMethod(SteamLeaderboard_t board) override {
    record("GetLeaderboardSortMethod(%I64u)", board);
    return static_cast<ELeaderboardSortMethod>(resultInt());
  }
  ELeaderboardDisplayType GetLeaderboardDisplayType(SteamLeaderboard_t board) override {
    record("GetLeaderboardDisplayType(%I64u)", board);
    return static_cast<ELeaderboardDisplayType>(resultInt());
  }
  SteamAPICall_t DownloadLeaderboardEntries(SteamLeaderboard_t board, ELeaderboardDataRequest request, int start,
                                            int end) override {
    record("DownloadLeaderboardEntries(%I64u, %d, %d, %d)", board, static_cast<int>(request), start, end);
    return resultU64();
  }
  SteamAPICall_t DownloadLeaderboardEntriesForUsers(SteamLeaderboard_t board, CSteamID* users, int count) override {
    // As with the clan list, only the first two users are logged, with 0 for any index at or
    // beyond count.
    record("DownloadLeaderboardEntriesForUsers(%I64u, [%I64u, %I64u], %d)", board, count > 0 ? users[0].value : 0,
           count > 1 ? users[1].value : 0, count);
    return resultU64();
  }
  SteamBool GetDownloadedLeaderboardEntry(SteamLeaderboardEntries_t entries, int index, LeaderboardEntry_t* entry,
                                     int32* details, int detailsMax) override {
    // Only the handle, index and detailsMax are logged; the entry and details pointers are written
    // without being logged.
    record("GetDownloadedLeaderboardEntry(%I64u, %d, %d)", entries, index, detailsMax);
    // The entry as the library lays it out: the Steam ID packed at 0, rank 8,
    // score 12, detail count 16, the content handle at 24.
    unsigned char* at = reinterpret_cast<unsigned char*>(entry);
    // The entry is filled by byte offset with memcpy, so its layout does not depend on how
    // LeaderboardEntry_t is declared here; entry must span at least 32 bytes, and bytes 20 to 23
    // are left as they were.
    uint64 id = answer.out[0];
    // out[1] packs two values: rank is its low 32 bits and score its high 32, so out[1] = (500 <<
    // 32) | 3 gives rank 3 and score 500.
    int32 rank = static_cast<int32>(answer.out[1]), score = static_cast<int32>(answer.out[1] >> 32);
    int32 count = static_cast<int32>(answer.out[2]);
    uint64 ugc = answer.out[3];
    memcpy(at + 0, &id, 8);
    memcpy(at + 8, &rank, 4);
    memcpy(at + 12, &score, 4);
    memcpy(at + 16, &count, 4);
    memcpy(at + 24, &ugc, 8);
    // The details are fixed markers, not scripted: up to four slots, bounded by detailsMax, get
    // 7000, 7001, 7002 and 7003 in order; detailsMax 2 writes 7000 and 7001, and zero or negative
    // writes none.
    for (int i = 0; i < detailsMax && i < 4; ++i) details[i] = 7000 + i;
    return resultByte();
  }
  SteamAPICall_t UploadLeaderboardScore(SteamLeaderboard_t board, ELeaderboardUploadScoreMethod method, int32 score,
                                        const int32* details, int count) override {
    // Only the first two details are logged, with 0 standing for any index at or past count.
    record("UploadLeaderboardScore(%I64u, %d, %d, [%d, %d], %d)", board, static_cast<int>(method), score,
           count > 0 ? details[0] : 0, count > 1 ? details[1] : 0, count);
    return resultU64();
  }
  SteamAPICall_t AttachLeaderboardUGC(SteamLeaderboard_t board, UGCHandle_t ugc) override {
    record("AttachLeaderboardUGC(%I64u, %I64u)", board, ugc);
    return resultU64();
  }
  SteamAPICall_t GetNumberOfCurrentPlayers() override {
    record("GetNumberOfCurrentPlayers()");
    return resultU64();
  }
  SteamAPICall_t RequestGlobalAchievementPercentages() override {
    record("RequestGlobalAchievementPercentages()");
    return resultU64();
  }
  int GetMostAchievedAchievementInfo(char* name, uint32 size, float* percent, SteamBool* achieved) override {
    // *percent and the achieved byte are logged as passed in; then name receives text[0] cut to
    // size (cast to int), percent takes the low 32 bits of out[0] as float bits, and achieved
    // takes the low byte of out[1].
    record("GetMostAchievedAchievementInfo(%u, %g, %d)", size, *percent, *reinterpret_cast<unsigned char*>(achieved));
    copyText(0, name, static_cast<int>(size));
    *percent = bitsAs<float>(answer.out[0]);
    *reinterpret_cast<unsigned char*>(achieved) = static_cast<unsigned char>(answer.out[1]);
    return resultInt();
  }
  int GetNextMostAchievedAchievementInfo(int previous, char* name, uint32 size, float* percent,
                                         SteamBool* achieved) override {
    // Same fills as GetMostAchievedAchievementInfo; previous only reaches the log and does not
    // change the answer.
    record("GetNextMostAchievedAchievementInfo(%d, %u, %g, %d)", previous, size, *percent,
           *reinterpret_cast<unsigned char*>(achieved));
    copyText(0, name, static_cast<int>(size));
    *percent = bitsAs<float>(answer.out[0]);
    *reinterpret_cast<unsigned char*>(achieved) = static_cast<unsigned char>(answer.out[1]);
    return resultInt();
  }
  SteamBool GetAchievementAchievedPercent(const char* name, float* percent) override {
    record("GetAchievementAchievedPercent(\"%s\", %g)", name, *percent);
    *percent = bitsAs<float>(answer.out[0]);
    return resultByte();
  }
  SteamAPICall_t RequestGlobalStats(int days) override {
    record("RequestGlobalStats(%d)", days);
    return resultU64();
  }
  SteamBool GetGlobalStat(const char* name, int64* data) override {
    // The int64 is logged with %I64d and then replaced by out[0] read as signed.
    record("GetGlobalStat(\"%s\", int64* %I64d)", name, *data);
    *data = static_cast<int64>(answer.out[0]);
    return resultByte();
  }
  SteamBool GetGlobalStat(const char* name, double* data) override {
    // The double takes all 64 bits of out[0], so 0x4000000000000000 gives 2.0.
    record("GetGlobalStat(\"%s\", double* %g)", name, *data);
    *data = bitsAs<double>(answer.out[0]);
    return resultByte();
  }
  int32 GetGlobalStatHistory(const char* name, int64* data, uint32 bytes) override {
    record("GetGlobalStatHistory(\"%s\", int64* 0x%08I64x, %u)", name, address(data), bytes);
    // At most data[0] is written, and only when bytes holds a whole 8-byte element: bytes 16 fills
    // data[0] alone, and bytes 7 or 0 writes nothing; the count returned comes separately from
    // resultInt.
    if (bytes >= 8) data[0] = static_cast<int64>(answer.out[0]);
    return resultInt();
  }
  int32 GetGlobalStatHistory(const char* name, double* data, uint32 bytes) override {
    record("GetGlobalStatHistory(\"%s\", double* 0x%08I64x, %u)", name, address(data), bytes);
    // The double overload mirrors the int64 one, with out[0] taken as double bits.
    if (bytes >= 8) data[0] = bitsAs<double>(answer.out[0]);
    return resultInt();
  }
};

UserStats object;

}  // namespace

ISteamUserStats* const userStats = &object;

}  // namespace msabi
