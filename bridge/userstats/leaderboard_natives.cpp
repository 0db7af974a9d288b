// Leaderboards: finding them, reading their attributes, downloading and
// uploading entries and attaching content. The requests report through the
// listener adapter's call-result slots.
#include "net_quorlen_steam_SteamUserStats.h"

#include "adapter_natives.h"
#include "frame.h"
#include "jni/array_elements.h"
#include "jni/booleans.h"
#include "jni/java_object.h"
#include "jni/java_string.h"
#include "jni/local_ref.h"
#include "jni/native_array.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "steamworks/isteamuserstats.h"
#include "userstats_callback_handler.h"
#include "jni/steam_id.h"

using namespace nimbrel;

// DownloadLeaderboardEntriesForUsers reads the Java long elements in place as CSteamID, so a
// CSteamID must take exactly one jlong; if the sizes ever differ, the build stops here instead of
// the IDs being misread.
static_assert(sizeof(jlong) == sizeof(CSteamID), "a long[] of Steam IDs is read in place");
// UploadLeaderboardScore and GetDownloadedLeaderboardEntry use jint and int32 buffers
// interchangeably through reinterpret_cast, which holds only while both have the same width.
static_assert(sizeof(jint) == sizeof(int32), "an int[] of details is read in place");

extern "C" {

// Starts an asynchronous find-or-create. sortMethod and displayType are cast to the Steamworks
// enums without a range check, so Java must pass the enums' numeric values. The returned call
// handle goes to arm with the leaderboardFindResult slot, the same slot FindLeaderboard uses.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_FindOrCreateLeaderboard(JNIEnv* env, jobject self,
                                                                                    jstring leaderboardName,
                                                                                    jint sortMethod,
                                                                                    jint displayType) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg boardName(guard, leaderboardName);
  // This one check comes after both the interface lookup and the name conversion, so it covers
  // either failing; on rejection nothing is requested and no slot is armed.
  if (guard.rejected()) return;
  arm(guard, self, &UserStatsCallbackHandler::leaderboardFindResult,
      stats->FindOrCreateLeaderboard(boardName, static_cast<ELeaderboardSortMethod>(sortMethod),
                                     static_cast<ELeaderboardDisplayType>(displayType)));
}

// Looks up an existing board by name only; its result shares the leaderboardFindResult slot with
// FindOrCreateLeaderboard.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_FindLeaderboard(JNIEnv* env, jobject self,
                                                                            jstring leaderboardName) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg boardName(guard, leaderboardName);
  if (guard.rejected()) return;
  arm(guard, self, &UserStatsCallbackHandler::leaderboardFindResult, stats->FindLeaderboard(boardName));
}

// The jlong handle is cast back to SteamLeaderboard_t unchanged; a rejected call returns null
// rather than a string.
JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamUserStats_GetLeaderboardName(JNIEnv* env, jobject self,
                                                                                  jlong leaderboard) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, stats->GetLeaderboardName(static_cast<SteamLeaderboard_t>(leaderboard)));
}

// Returns 0 both for a rejected call and for a board with no entries, so 0 alone does not tell
// Java which happened.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUserStats_GetLeaderboardEntryCount(JNIEnv* env, jobject self,
                                                                                     jlong leaderboard) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(stats->GetLeaderboardEntryCount(static_cast<SteamLeaderboard_t>(leaderboard)));
}

// The enum comes back as its plain integer value, and as 0 on rejection; GetLeaderboardDisplayType
// below follows the same rule.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUserStats_GetLeaderboardSortMethod(JNIEnv* env, jobject self,
                                                                                     jlong leaderboard) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(stats->GetLeaderboardSortMethod(static_cast<SteamLeaderboard_t>(leaderboard)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUserStats_GetLeaderboardDisplayType(JNIEnv* env, jobject self,
                                                                                      jlong leaderboard) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(stats->GetLeaderboardDisplayType(static_cast<SteamLeaderboard_t>(leaderboard)));
}

// rangeStart and rangeEnd are forwarded untouched alongside dataRequest. Results arrive through
// the leaderboardScoresDownloaded slot, which DownloadLeaderboardEntriesForUsers also arms.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_DownloadLeaderboardEntries(JNIEnv* env, jobject self,
                                                                                       jlong leaderboard,
                                                                                       jint dataRequest,
                                                                                       jint rangeStart,
                                                                                       jint rangeEnd) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return;
  arm(guard, self, &UserStatsCallbackHandler::leaderboardScoresDownloaded,
      stats->DownloadLeaderboardEntries(static_cast<SteamLeaderboard_t>(leaderboard),
                                        static_cast<ELeaderboardDataRequest>(dataRequest), rangeStart, rangeEnd));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_DownloadLeaderboardEntriesForUsers(
    JNIEnv* env, jobject self, jlong leaderboard, jlongArray steamIdUsers, jint userCount) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  // Starts at 0 and is assigned only inside the block; a rejection returns before arm, so arm
  // never receives this initial 0.
  SteamAPICall_t call = 0;
  {
    // userCount sizes both the array view and the Steamworks call, so the two agree on how many
    // IDs are read. The braces end the view right after the request, before arm runs.
    ArrayElements<jlong> users(guard, steamIdUsers, userCount);
    if (guard.rejected()) return;
    call = stats->DownloadLeaderboardEntriesForUsers(static_cast<SteamLeaderboard_t>(leaderboard),
                                                     reinterpret_cast<CSteamID*>(users.get()), userCount);
  }
  arm(guard, self, &UserStatsCallbackHandler::leaderboardScoresDownloaded, call);
}

// Reads one row of a downloaded set. entries is the handle that the leaderboardScoresDownloaded
// result reports, and index picks the row. The row object goes into entry, and up to detailsMax
// detail values go into details.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetDownloadedLeaderboardEntry(
    JNIEnv* env, jobject self, jlong entries, jint index, jobjectArray entry, jintArray details, jint detailsMax) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  OutObjectArray outEntry(guard, entry);
  // The buffer below clamps a negative detailsMax to 0 elements, so -3 gives an empty buffer
  // rather than a wrapped size_t.
  checkArrayCount(guard, details, detailsMax);
  // Zeroed, so that details beyond the entry's own count read as 0 in Java.
  NativeArray<int32> buffer(guard, detailsMax < 0 ? 0 : static_cast<std::size_t>(detailsMax));
  if (guard.rejected()) return JNI_FALSE;
  // Value-initialised, so every field is zero before Steamworks fills it.
  LeaderboardEntry_t fetched{};
  bool found = stats->GetDownloadedLeaderboardEntry(static_cast<SteamLeaderboardEntries_t>(entries), index, &fetched,
                                                    buffer.get(), detailsMax);
  // When no row is found, neither entry nor details is written, so both keep what Java put in
  // them.
  if (!found) return JNI_FALSE;
  // The (JIIIJ)V constructor takes, in order: the user's Steam ID as a long, the global rank, the
  // score, the entry's own detail count and the UGC handle. m_cDetails can be smaller than
  // detailsMax.
  LocalRef<jobject> object(env, newJavaObject(env, "net/quorlen/steam/userstats/LeaderboardEntry", "(JIIIJ)V",
                                              javaId(fetched.m_steamIDUser), static_cast<jint>(fetched.m_nGlobalRank),
                                              static_cast<jint>(fetched.m_nScore),
                                              static_cast<jint>(fetched.m_cDetails),
                                              static_cast<jlong>(fetched.m_hUGC)));
  // If the object could not be built, the method returns before details is touched, so Java never
  // sees new details without a new entry.
  if (!object) return JNI_FALSE;
  // Copies all detailsMax slots, not just m_cDetails. With detailsMax 4 and two stored details,
  // Java receives d0, d1, 0, 0.
  env->SetIntArrayRegion(details, 0, detailsMax, reinterpret_cast<const jint*>(buffer.get()));
  outEntry.set(object.get());
  return JNI_TRUE;
}

// The details array is viewed for detailCount elements and handed to Steamworks as int32; score
// and detailCount pass through as given. The upload result comes back through the
// leaderboardScoreUploaded slot.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_UploadLeaderboardScore(JNIEnv* env, jobject self,
                                                                                   jlong leaderboard,
                                                                                   jint uploadMethod, jint score,
                                                                                   jintArray details,
                                                                                   jint detailCount) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  SteamAPICall_t call = 0;
  {
    ArrayElements<jint> scoreDetails(guard, details, detailCount);
    if (guard.rejected()) return;
    call = stats->UploadLeaderboardScore(static_cast<SteamLeaderboard_t>(leaderboard),
                                         static_cast<ELeaderboardUploadScoreMethod>(uploadMethod), score,
                                         reinterpret_cast<const int32*>(scoreDetails.get()), detailCount);
  }
  arm(guard, self, &UserStatsCallbackHandler::leaderboardScoreUploaded, call);
}

// The UGC handle is cast to UGCHandle_t unchanged, and the outcome is reported through the
// leaderboardUGCSet slot.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_AttachLeaderboardUGC(JNIEnv* env, jobject self,
                                                                                 jlong leaderboard, jlong ugc) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return;
  arm(guard, self, &UserStatsCallbackHandler::leaderboardUGCSet,
      stats->AttachLeaderboardUGC(static_cast<SteamLeaderboard_t>(leaderboard), static_cast<UGCHandle_t>(ugc)));
}

}  // extern "C"
