// Global statistics, achievement percentages and the current player count:
// three requests that report through the listener adapter, and the readers of
// what Steamworks holds once they have completed.
#include "net_quorlen_steam_SteamUserStats.h"

#include "adapter_natives.h"
#include "frame.h"
#include "jni/booleans.h"
#include "jni/direct_region.h"
#include "jni/java_string.h"
#include "jni/local_ref.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "steamworks/isteamuserstats.h"
#include "userstats_callback_handler.h"

using namespace nimbrel;

namespace {

// This is the size of the name buffer, and it is given to Steamworks as the buffer length, so no
// more than 256 chars are written into it.
constexpr uint32 kAchievementNameLength = 256;
// Steamworks returns this when it names no achievement. mostAchieved also returns it on any
// rejection, so Java sees both cases as the end of the iteration.
constexpr int kNoAchievement = -1;

// One step of the most-achieved iteration: the three out-arrays are written
// only when Steamworks names an achievement.
template <class Query>
jint mostAchieved(JNIEnv* env, jobject self, jobjectArray name, jfloatArray percent, jbooleanArray achieved,
                  Query query) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  OutObjectArray outName(guard, name);
  OutArray<jfloat> outPercent(guard, percent);
  OutArray<jboolean> outAchieved(guard, achieved);
  if (guard.rejected()) return kNoAchievement;
  // Cleared, so that a name Steamworks leaves short or unterminated never
  // carries stack contents into Java.
  char buffer[kAchievementNameLength] = {};
  float percentage = 0;
  SteamBool isAchieved = 0;
  // The query fills buffer, percentage and isAchieved, and returns the iterator for the next step.
  int iterator = query(stats, buffer, &percentage, &isAchieved);
  // Nothing was named, so all three out-arrays stay as Java left them.
  if (iterator == kNoAchievement) return kNoAchievement;
  // The name is made first: with no memory for it, none of the three is written.
  LocalRef<jstring> text = newJavaStringFromField(guard, buffer);
  if (guard.rejected()) return kNoAchievement;
  // These are written only once the name string exists, and the name is stored last.
  outPercent.set(percentage);
  outAchieved.set(isAchieved);
  outName.set(text.get());
  // Java passes this back as previousIterator to GetNextMostAchievedAchievementInfo to step on to
  // the next achievement.
  return static_cast<jint>(iterator);
}

// Steamworks fills at most cubData bytes, so the region's size in bytes lets
// it use the whole region and nothing past it.
template <class Element>
jint statHistory(JNIEnv* env, jobject self, jstring name, jobject history, jint startIndex, jint endIndex) {
  // int64 and double are both 8 bytes, so each region is sized in 8-byte elements: a span of 5
  // elements gives Steamworks 40 bytes.
  static_assert(sizeof(Element) == 8, "history elements are 8 bytes");
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  DirectRegion region(guard, history, startIndex, endIndex, Access::write, sizeof(Element));
  if (guard.rejected()) return 0;
  // The count comes straight from Steamworks; a rejected call gives 0.
  return static_cast<jint>(stats->GetGlobalStatHistory(statName, static_cast<Element*>(region.begin()),
                                                       static_cast<uint32>(region.bytes())));
}

}  // namespace

extern "C" {

// Nothing is returned here: arm ties the call's handle to the handler's numberOfCurrentPlayers
// slot, and the count reaches Java through the listener.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_GetNumberOfCurrentPlayers(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return;
  arm(guard, self, &UserStatsCallbackHandler::numberOfCurrentPlayers, stats->GetNumberOfCurrentPlayers());
}

// This follows the same pattern. Once this result has arrived, the most-achieved readers and
// GetAchievementAchievedPercent below have percentages to read.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_RequestGlobalAchievementPercentages(JNIEnv* env,
                                                                                                jobject self) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return;
  arm(guard, self, &UserStatsCallbackHandler::globalAchievementPercentagesReady,
      stats->RequestGlobalAchievementPercentages());
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUserStats_GetMostAchievedAchievementInfo(JNIEnv* env,
                                                                                           jobject self,
                                                                                           jobjectArray name,
                                                                                           jfloatArray percent,
                                                                                           jbooleanArray achieved) {
  // This starts the iteration. The length passed is the same constant that sized the buffer in
  // mostAchieved.
  return mostAchieved(env, self, name, percent, achieved,
                      [](ISteamUserStats* stats, char* buffer, float* percentage, SteamBool* isAchieved) {
                        return stats->GetMostAchievedAchievementInfo(buffer, kAchievementNameLength, percentage,
                                                                     isAchieved);
                      });
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUserStats_GetNextMostAchievedAchievementInfo(
    JNIEnv* env, jobject self, jint previousIterator, jobjectArray name, jfloatArray percent,
    jbooleanArray achieved) {
  // previousIterator is captured by value, so each step continues from the iterator Java got from
  // its last call.
  return mostAchieved(env, self, name, percent, achieved,
                      [previousIterator](ISteamUserStats* stats, char* buffer, float* percentage, SteamBool* isAchieved) {
                        return stats->GetNextMostAchievedAchievementInfo(previousIterator, buffer,
                                                                         kAchievementNameLength, percentage,
                                                                         isAchieved);
                      });
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetAchievementAchievedPercent(JNIEnv* env,
                                                                                              jobject self,
                                                                                              jstring name,
                                                                                              jfloatArray percent) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg achievement(guard, name);
  OutArray<jfloat> out(guard, percent);
  if (guard.rejected()) return JNI_FALSE;
  float percentage = 0;
  bool found = stats->GetAchievementAchievedPercent(achievement, &percentage);
  // The array is written only when Steamworks finds the achievement; otherwise it keeps what Java
  // put in it, and false is returned.
  if (found) out.set(percentage);
  return toJBoolean(found);
}

// historyDays is passed as given. The result arrives through the globalStatsReceived slot, after
// which the readers below can be used.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUserStats_RequestGlobalStats(JNIEnv* env, jobject self,
                                                                               jint historyDays) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  if (guard.rejected()) return;
  arm(guard, self, &UserStatsCallbackHandler::globalStatsReceived, stats->RequestGlobalStats(historyDays));
}

// The JNI name tells the two Java overloads apart by their array type: _3J is long[] and _3D is
// double[]. The type of data picks the matching C++ overload of GetGlobalStat.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetGlobalStat__Ljava_lang_String_2_3J(
    JNIEnv* env, jobject self, jstring name, jlongArray value) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  OutArray<jlong> out(guard, value);
  if (guard.rejected()) return JNI_FALSE;
  int64 data = 0;
  bool found = stats->GetGlobalStat(statName, &data);
  if (found) out.set(data);
  return toJBoolean(found);
}

// This is the double form of the same reader, with the same steps: the value is written only when
// found.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUserStats_GetGlobalStat__Ljava_lang_String_2_3D(
    JNIEnv* env, jobject self, jstring name, jdoubleArray value) {
  Guard guard(env);
  auto* stats = pointerOf<ISteamUserStats>(guard, self);
  StringArg statName(guard, name);
  OutArray<jdouble> out(guard, value);
  if (guard.rejected()) return JNI_FALSE;
  double data = 0;
  bool found = stats->GetGlobalStat(statName, &data);
  if (found) out.set(data);
  return toJBoolean(found);
}

// The LongBuffer form reads the history as int64 elements.
JNIEXPORT jint JNICALL
Java_net_quorlen_steam_SteamUserStats_GetGlobalStatHistory__Ljava_lang_String_2Ljava_nio_LongBuffer_2II(
    JNIEnv* env, jobject self, jstring name, jobject history, jint startIndex, jint endIndex) {
  return statHistory<int64>(env, self, name, history, startIndex, endIndex);
}

// The DoubleBuffer form reads the history as doubles, which are the same 8 bytes per element.
JNIEXPORT jint JNICALL
Java_net_quorlen_steam_SteamUserStats_GetGlobalStatHistory__Ljava_lang_String_2Ljava_nio_DoubleBuffer_2II(
    JNIEnv* env, jobject self, jstring name, jobject history, jint startIndex, jint endIndex) {
  return statHistory<double>(env, self, name, history, startIndex, endIndex);
}

}  // extern "C"
