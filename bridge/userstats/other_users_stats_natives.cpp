// Other users' statistics and achievements. Unlike the local player's getters,
// these write their out-arrays whatever Steamworks answers, so a failed read
// leaves 0 or false behind rather than a stale value.
#include "net_quorlen_steam_SteamUserStats.h"

#include "adapter_natives.h"
#include "frame.h"
#include "jni/booleans.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "steamworks/isteamuserstats.h"
#include "userstats_callback_handler.h"
#include "jni/steam_id.h"

using namespace nimbrel;

extern "C" {

// Requests another user's stats. steamIdUser is turned back into a Steam ID, and the answer
// arrives through the userStatsReceived slot.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_RequestUserStats(JNIEnv* env, jobject self,
                                                                             jlong steamIdUser) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  // On rejection, no request is made and no slot is armed.
  if (guard.rejected()) return;
  arm(guard, self, &UserStatsCallbackHandler::userStatsReceived, stats->RequestUserStats(steamId(steamIdUser)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetUserStat__JLjava_lang_String_2_3I(
    JNIEnv* env, jobject self, jlong steamIdUser, jstring name, jintArray value) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  OutArray<jint> out(guard, value);
  if (guard.rejected()) return JNI_FALSE;
  // Copied out even when found is false, so for an unknown stat Java gets 0 together with a false
  // return.
  int32 data = 0;
  bool found = stats->GetUserStat(steamId(steamIdUser), statName, &data);
  out.set(data);
  return toJBoolean(found);
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetUserStat__JLjava_lang_String_2_3F(
    JNIEnv* env, jobject self, jlong steamIdUser, jstring name, jfloatArray value) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  OutArray<jfloat> out(guard, value);
  if (guard.rejected()) return JNI_FALSE;
  // Float overload of the same read, chosen by the type of data.
  float data = 0;
  bool found = stats->GetUserStat(steamId(steamIdUser), statName, &data);
  out.set(data);
  return toJBoolean(found);
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetUserAchievement(JNIEnv* env, jobject self,
                                                                                   jlong steamIdUser, jstring name,
                                                                                   jbooleanArray achieved) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  OutArray<jboolean> outAchieved(guard, achieved);
  if (guard.rejected()) return JNI_FALSE;
  // Starts at 0, which is what outAchieved receives when the lookup fails.
  SteamBool isAchieved = 0;
  bool found = stats->GetUserAchievement(steamId(steamIdUser), achievement, &isAchieved);
  outAchieved.set(isAchieved);
  return toJBoolean(found);
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetUserAchievementAndUnlockTime(
    JNIEnv* env, jobject self, jlong steamIdUser, jstring name, jbooleanArray achieved, jintArray unlockTime) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  OutArray<jboolean> outAchieved(guard, achieved);
  OutArray<jint> outUnlockTime(guard, unlockTime);
  if (guard.rejected()) return JNI_FALSE;
  // Both values are preset to 0 and both are written whatever found says, so callers must check
  // the return before trusting either.
  SteamBool isAchieved = 0;
  uint32 time = 0;
  bool found = stats->GetUserAchievementAndUnlockTime(steamId(steamIdUser), achievement, &isAchieved, &time);
  outAchieved.set(isAchieved);
  outUnlockTime.set(time);
  return toJBoolean(found);
}

}  // extern "C"
