// The listener adapter of SteamUserStats: the statistics interface's call
// results and callbacks, each turned into one call of NativeUserStatsListener.
#pragma once

#include <jni.h>

#include "adapter/adapter_record.h"
#include "adapter/slots.h"
#include "steamworks/isteamuserstats.h"

namespace nimbrel {

class UserStatsCallbackHandler final : public AdapterRecord {
 public:
  // The AdapterRecord base is built before any member slot, since C++ initialises bases first, so
  // each slot's this already refers to a constructed record; the slots are destroyed before it
  // too.
  UserStatsCallbackHandler(JNIEnv* env, jobject listener)
      : AdapterRecord(env, listener, "net/quorlen/steam/NativeUserStatsListener") {}

  // Call results, armed by the natives that start the matching request.
  CCallResult<UserStatsCallbackHandler, UserStatsReceived_t> userStatsReceived{
      this, {"onUserStatsReceived", "(JIJ)V"}, &UserStatsCallbackHandler::onUserStatsReceived};
  CCallResult<UserStatsCallbackHandler, LeaderboardFindResult_t> leaderboardFindResult{
      this, {"onLeaderboardFindResult", "(JZ)V"}, &UserStatsCallbackHandler::onLeaderboardFindResult};
  CCallResult<UserStatsCallbackHandler, LeaderboardScoresDownloaded_t> leaderboardScoresDownloaded{
      this, {"onLeaderboardScoresDownloaded", "(JJI)V"}, &UserStatsCallbackHandler::onLeaderboardScoresDownloaded};
  // (ZJIZII)V: boolean, long, int, boolean, int, int, in that order; the handler's call must pass
  // its arguments in exactly this sequence.
  CCallResult<UserStatsCallbackHandler, LeaderboardScoreUploaded_t> leaderboardScoreUploaded{
      this, {"onLeaderboardScoreUploaded", "(ZJIZII)V"}, &UserStatsCallbackHandler::onLeaderboardScoreUploaded};
  CCallResult<UserStatsCallbackHandler, LeaderboardUGCSet_t> leaderboardUGCSet{
      this, {"onLeaderboardUGCSet", "(IJ)V"}, &UserStatsCallbackHandler::onLeaderboardUGCSet};
  CCallResult<UserStatsCallbackHandler, NumberOfCurrentPlayers_t> numberOfCurrentPlayers{
      this, {"onNumberOfCurrentPlayers", "(ZI)V"}, &UserStatsCallbackHandler::onNumberOfCurrentPlayers};
  CCallResult<UserStatsCallbackHandler, GlobalAchievementPercentagesReady_t> globalAchievementPercentagesReady{
      this, {"onGlobalAchievementPercentagesReady", "(JI)V"},
      &UserStatsCallbackHandler::onGlobalAchievementPercentagesReady};
  // (JI)V, the same descriptor as globalAchievementPercentagesReady's and userStatsStored's: only
  // the method name tells these listener calls apart.
  CCallResult<UserStatsCallbackHandler, GlobalStatsReceived_t> globalStatsReceived{
      this, {"onGlobalStatsReceived", "(JI)V"}, &UserStatsCallbackHandler::onGlobalStatsReceived};

  // Callbacks, registered while the adapter lives.
  CCallback<UserStatsCallbackHandler, UserStatsStored_t> userStatsStored{
      this, {"onUserStatsStored", "(JI)V"}, &UserStatsCallbackHandler::onUserStatsStored};
  // The descriptor holds a java.lang.String; this slot and userAchievementIconFetched are the only
  // two whose listener calls take an object reference rather than numbers and booleans alone.
  CCallback<UserStatsCallbackHandler, UserAchievementStored_t> userAchievementStored{
      this, {"onUserAchievementStored", "(JZLjava/lang/String;II)V"}, &UserStatsCallbackHandler::onUserAchievementStored};
  CCallback<UserStatsCallbackHandler, UserStatsUnloaded_t> userStatsUnloaded{
      this, {"onUserStatsUnloaded", "(J)V"}, &UserStatsCallbackHandler::onUserStatsUnloaded};
  CCallback<UserStatsCallbackHandler, UserAchievementIconFetched_t> userAchievementIconFetched{
      this, {"onUserAchievementIconFetched", "(JLjava/lang/String;ZI)V"},
      &UserStatsCallbackHandler::onUserAchievementIconFetched};

 private:
  // Private, yet the slots above reach it: a member initialiser inside the class may take a
  // pointer to a private member.
  void onUserStatsReceived(JNIEnv* env, const UserStatsReceived_t& e, const ListenerMethod& m);
  void onLeaderboardFindResult(JNIEnv* env, const LeaderboardFindResult_t& e, const ListenerMethod& m);
  void onLeaderboardScoresDownloaded(JNIEnv* env, const LeaderboardScoresDownloaded_t& e, const ListenerMethod& m);
  void onLeaderboardScoreUploaded(JNIEnv* env, const LeaderboardScoreUploaded_t& e, const ListenerMethod& m);
  void onLeaderboardUGCSet(JNIEnv* env, const LeaderboardUGCSet_t& e, const ListenerMethod& m);
  void onNumberOfCurrentPlayers(JNIEnv* env, const NumberOfCurrentPlayers_t& e, const ListenerMethod& m);
  void onGlobalAchievementPercentagesReady(JNIEnv* env, const GlobalAchievementPercentagesReady_t& e,
                                           const ListenerMethod& m);
  void onGlobalStatsReceived(JNIEnv* env, const GlobalStatsReceived_t& e, const ListenerMethod& m);
  void onUserStatsStored(JNIEnv* env, const UserStatsStored_t& e, const ListenerMethod& m);
  void onUserAchievementStored(JNIEnv* env, const UserAchievementStored_t& e, const ListenerMethod& m);
  void onUserStatsUnloaded(JNIEnv* env, const UserStatsUnloaded_t& e, const ListenerMethod& m);
  void onUserAchievementIconFetched(JNIEnv* env, const UserAchievementIconFetched_t& e, const ListenerMethod& m);
};

}  // namespace nimbrel
