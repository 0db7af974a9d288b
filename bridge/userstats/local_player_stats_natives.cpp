// The local player's statistics and achievements. The getters write their
// out-arrays only when Steamworks reports the value.
#include "net_quorlen_steam_SteamUserStats.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/java_string.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "steamworks/isteamuserstats.h"

using namespace nimbrel;

extern "C" {

// Reports only whether Steamworks accepted the request; false also covers a rejected call.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_RequestCurrentStats(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(stats->RequestCurrentStats());
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetStat__Ljava_lang_String_2_3I(JNIEnv* env,
                                                                                                jobject self,
                                                                                                jstring name,
                                                                                                jintArray value) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  OutArray<jint> out(guard, value);
  // Nothing is read or written if the name or the array could not be prepared.
  if (guard.rejected()) return JNI_FALSE;
  int32 data = 0;
  bool found = stats->GetStat(statName, &data);
  // If Java passes {7} and the stat is not found, value still holds 7 and the method returns
  // false.
  if (found) out.set(data);
  return toJBoolean(found);
}

// Float twin of the method above; the float local makes the call resolve to Steamworks' float
// GetStat overload.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetStat__Ljava_lang_String_2_3F(JNIEnv* env,
                                                                                                jobject self,
                                                                                                jstring name,
                                                                                                jfloatArray value) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  OutArray<jfloat> out(guard, value);
  if (guard.rejected()) return JNI_FALSE;
  float data = 0;
  bool found = stats->GetStat(statName, &data);
  if (found) out.set(data);
  return toJBoolean(found);
}

// The int32 cast makes the call resolve to the integer overload of Steamworks' SetStat.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_SetStat__Ljava_lang_String_2I(JNIEnv* env,
                                                                                              jobject self,
                                                                                              jstring name,
                                                                                              jint value) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(stats->SetStat(statName, static_cast<int32>(value)));
}

// The float cast selects the float SetStat overload, matching the int version above.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_SetStat__Ljava_lang_String_2F(JNIEnv* env,
                                                                                              jobject self,
                                                                                              jstring name,
                                                                                              jfloat value) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(stats->SetStat(statName, static_cast<float>(value)));
}

// countThisSession and sessionLength are forwarded as float and double without conversion. false
// covers both a rejected call and a refused update.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_UpdateAvgRateStat(JNIEnv* env, jobject self,
                                                                                  jstring name,
                                                                                  jfloat countThisSession,
                                                                                  jdouble sessionLength) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(stats->UpdateAvgRateStat(statName, countThisSession, sessionLength));
}

// achieved is written only when the achievement is found, so Java should read it only after a true
// return.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetAchievement(JNIEnv* env, jobject self,
                                                                               jstring name,
                                                                               jbooleanArray achieved) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  OutArray<jboolean> outAchieved(guard, achieved);
  if (guard.rejected()) return JNI_FALSE;
  SteamBool isAchieved = 0;
  bool found = stats->GetAchievement(achievement, &isAchieved);
  if (found) outAchieved.set(isAchieved);
  return toJBoolean(found);
}

// Unlocks the named achievement. The result is Steamworks' answer, and a rejected call also gives
// false.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_SetAchievement(JNIEnv* env, jobject self,
                                                                               jstring name) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(stats->SetAchievement(achievement));
}

// The reverse of SetAchievement, with the same false-on-rejection rule.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_ClearAchievement(JNIEnv* env, jobject self,
                                                                                 jstring name) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(stats->ClearAchievement(achievement));
}

// Both out-arrays are filled together or not at all, so achieved and unlockTime always come from
// the same Steamworks answer.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetAchievementAndUnlockTime(JNIEnv* env,
                                                                                            jobject self,
                                                                                            jstring name,
                                                                                            jbooleanArray achieved,
                                                                                            jintArray unlockTime) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  OutArray<jboolean> outAchieved(guard, achieved);
  OutArray<jint> outUnlockTime(guard, unlockTime);
  if (guard.rejected()) return JNI_FALSE;
  // Both start at 0, but they are copied out only on success, so these zeros never reach Java.
  SteamBool isAchieved = 0;
  uint32 time = 0;
  bool found = stats->GetAchievementAndUnlockTime(achievement, &isAchieved, &time);
  if (found) {
    outAchieved.set(isAchieved);
    outUnlockTime.set(time);
  }
  return toJBoolean(found);
}

// Returns Steamworks' answer to the store request, or false when the call is rejected.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_StoreStats(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(stats->StoreStats());
}

// Returns the icon as an int handle; 0 comes back both for a rejected call and whenever Steamworks
// gives 0.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUserStats_GetAchievementIcon(JNIEnv* env, jobject self,
                                                                               jstring name) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  if (guard.rejected()) return 0;
  return static_cast<jint>(stats->GetAchievementIcon(achievement));
}

JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamUserStats_GetAchievementDisplayAttribute(JNIEnv* env,
                                                                                              jobject self,
                                                                                              jstring name,
                                                                                              jstring key) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  // Declared outside the block so it outlives it; it points at Steamworks' result, not at the
  // argument strings that the block releases.
  const char* text = nullptr;
  {
    // Both strings are prepared together: index 0 is name and index 1 is key, in the order they
    // are passed.
    StringArgs achievementAndAttribute(guard, name, key);
    if (guard.rejected()) return nullptr;
    text = stats->GetAchievementDisplayAttribute(achievementAndAttribute[0], achievementAndAttribute[1]);
  }
  // Built after the block, so the Java string is created once the argument strings are no longer
  // held.
  return newJavaString(guard, text);
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_IndicateAchievementProgress(JNIEnv* env,
                                                                                            jobject self,
                                                                                            jstring name,
                                                                                            jint curProgress,
                                                                                            jint maxProgress) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  if (guard.rejected()) return JNI_FALSE;
  // The casts turn negative Java ints into large unsigned values, so a curProgress of -1 reaches
  // Steamworks as 4294967295.
  return toJBoolean(stats->IndicateAchievementProgress(achievement, static_cast<uint32>(curProgress),
                                                       static_cast<uint32>(maxProgress)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_ResetAllStats(JNIEnv* env, jobject self,
                                                                              jboolean achievementsToo) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  // achievementsToo decides whether achievements are reset along with the stats.
  return toJBoolean(stats->ResetAllStats(fromJBoolean(achievementsToo)));
}

}  // extern "C"
