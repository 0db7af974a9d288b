/*
 * Forwards Steamworks user-stats callbacks to a Java listener: each on... method unpacks one
 * result struct into JNI-typed arguments and hands them to call with the listener method m.
 * Handles and game IDs become jlong; results, counts and ranks become jint; flags go through
 * toJBoolean; Steam IDs go through javaId. The argument order in each call is the order the
 * listener method receives, so it has to match that method's Java signature. Only the two handlers
 * that pass an achievement name build a Guard, which newJavaStringFromField takes.
 */
#include "userstats_callback_handler.h"

#include "jni/booleans.h"
#include "jni/java_string.h"
#include "jni/steam_id.h"

namespace nimbrel {

void UserStatsCallbackHandler::onUserStatsReceived(JNIEnv* env, const UserStatsReceived_t& e, const ListenerMethod& m) {
  call(env, m, static_cast<jlong>(e.m_nGameID), static_cast<jint>(e.m_eResult), javaId(e.m_steamIDUser));
}

void UserStatsCallbackHandler::onLeaderboardFindResult(JNIEnv* env, const LeaderboardFindResult_t& e,
                                                       const ListenerMethod& m) {
  call(env, m, static_cast<jlong>(e.m_hSteamLeaderboard), toJBoolean(e.m_bLeaderboardFound));
}

void UserStatsCallbackHandler::onLeaderboardScoresDownloaded(JNIEnv* env, const LeaderboardScoresDownloaded_t& e,
                                                             const ListenerMethod& m) {
  // The entries handle passed here is what GetDownloadedLeaderboardEntry later takes as entries,
  // together with the number of rows the set holds.
  call(env, m, static_cast<jlong>(e.m_hSteamLeaderboard), static_cast<jlong>(e.m_hSteamLeaderboardEntries),
       static_cast<jint>(e.m_cEntryCount));
}

void UserStatsCallbackHandler::onLeaderboardScoreUploaded(JNIEnv* env, const LeaderboardScoreUploaded_t& e,
                                                          const ListenerMethod& m) {
  call(env, m, toJBoolean(e.m_bSuccess), static_cast<jlong>(e.m_hSteamLeaderboard), static_cast<jint>(e.m_nScore),
       toJBoolean(e.m_bScoreChanged), static_cast<jint>(e.m_nGlobalRankNew),
       static_cast<jint>(e.m_nGlobalRankPrevious));
}

void UserStatsCallbackHandler::onLeaderboardUGCSet(JNIEnv* env, const LeaderboardUGCSet_t& e, const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_eResult), static_cast<jlong>(e.m_hSteamLeaderboard));
}

void UserStatsCallbackHandler::onNumberOfCurrentPlayers(JNIEnv* env, const NumberOfCurrentPlayers_t& e,
                                                        const ListenerMethod& m) {
  call(env, m, toJBoolean(e.m_bSuccess), static_cast<jint>(e.m_cPlayers));
}

void UserStatsCallbackHandler::onGlobalAchievementPercentagesReady(JNIEnv* env,
                                                                   const GlobalAchievementPercentagesReady_t& e,
                                                                   const ListenerMethod& m) {
  call(env, m, static_cast<jlong>(e.m_nGameID), static_cast<jint>(e.m_eResult));
}

void UserStatsCallbackHandler::onGlobalStatsReceived(JNIEnv* env, const GlobalStatsReceived_t& e,
                                                     const ListenerMethod& m) {
  call(env, m, static_cast<jlong>(e.m_nGameID), static_cast<jint>(e.m_eResult));
}

void UserStatsCallbackHandler::onUserStatsStored(JNIEnv* env, const UserStatsStored_t& e, const ListenerMethod& m) {
  call(env, m, static_cast<jlong>(e.m_nGameID), static_cast<jint>(e.m_eResult));
}

void UserStatsCallbackHandler::onUserAchievementStored(JNIEnv* env, const UserAchievementStored_t& e,
                                                       const ListenerMethod& m) {
  // Created only for the name conversion; the numeric fields need no Guard.
  Guard guard(env);
  // The achievement name is a fixed-size char field of the event and is converted to a Java string
  // before the listener runs. The unsigned progress values are cast to jint.
  call(env, m, static_cast<jlong>(e.m_nGameID), toJBoolean(e.m_bGroupAchievement),
       newJavaStringFromField(guard, e.m_rgchAchievementName), static_cast<jint>(e.m_nCurProgress),
       static_cast<jint>(e.m_nMaxProgress));
}

void UserStatsCallbackHandler::onUserStatsUnloaded(JNIEnv* env, const UserStatsUnloaded_t& e, const ListenerMethod& m) {
  call(env, m, javaId(e.m_steamIDUser));
}

void UserStatsCallbackHandler::onUserAchievementIconFetched(JNIEnv* env, const UserAchievementIconFetched_t& e,
                                                            const ListenerMethod& m) {
  // Same pattern as onUserAchievementStored; the icon handle is passed on as a plain int.
  Guard guard(env);
  call(env, m, static_cast<jlong>(e.m_nGameID), newJavaStringFromField(guard, e.m_rgchAchievementName),
       toJBoolean(e.m_bAchieved), static_cast<jint>(e.m_nIconHandle));
}

}  // namespace nimbrel
