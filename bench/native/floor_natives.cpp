// The benchmark's own natives: the floor a nimbrel native is measured against
// (a JNI call that does nothing), the least that each kind of nimbrel native
// must do (its frame's lookups, the JNI calls its arguments and result need,
// and the one stand-in call, with no check and no helper around them), the
// stand-in's methods called straight, without nimbrel's frame, to tell the
// bridge's cost from the stand-in's, and a plain memory copy for the data path.
#include "net_quorlen_bench_Floor.h"

#include <cstdint>
#include <cstring>

#include "../../standin/core/recorder.h"
#include "steamworks/isteamfriends.h"
#include "steamworks/isteamremotestorage.h"
#include "steamworks/isteamuser.h"
#include "steamworks/isteamuserstats.h"
#include "steamworks/steam_api.h"

namespace {

template <class Interface>
Interface* interfaceAt(jlong handle) {
  return reinterpret_cast<Interface*>(static_cast<std::uintptr_t>(handle));
}

char* bytesOf(JNIEnv* env, jobject buffer) {
  return static_cast<char*>(env->GetDirectBufferAddress(buffer));
}

constexpr const char* kFileName = "bench.bin";

// The frame's first step, as nimbrel must take it before each call. JNI asks
// for an exception check after a call into Java before any further JNI call
// but a few (-Xcheck:jni warns otherwise), so that check is part of the least.
jlong lookedUpHandle(JNIEnv* env, jobject wrapper) {
  jclass type = env->FindClass("net/quorlen/steam/ISteamObject");
  jmethodID getter = env->GetMethodID(type, "getPointer", "()J");
  jlong handle = env->CallLongMethod(wrapper, getter);
  env->ExceptionCheck();
  env->DeleteLocalRef(type);
  return handle;
}

template <class Interface>
Interface* lookedUpInterface(JNIEnv* env, jobject wrapper) {
  return interfaceAt<Interface>(lookedUpHandle(env, wrapper));
}

// The adapter's handle, asked as an arming native must ask it; the class
// reference goes with the native's return.
jlong lookedUpAdapter(JNIEnv* env, jobject wrapper) {
  jclass type = env->FindClass("net/quorlen/steam/SteamObject");
  jmethodID getter = env->GetMethodID(type, "getNativeAdapter", "()J");
  jlong handle = env->CallLongMethod(wrapper, getter);
  env->ExceptionCheck();
  return handle;
}

// A call-result slot of the benchmark's own: arming it costs the stand-in
// what arming an adapter's slot costs. Nothing completes its calls.
class MinimumSlot final : public CCallbackBase {
 public:
  MinimumSlot() { m_iCallback = LeaderboardFindResult_t::k_iCallback; }

  void arm(SteamAPICall_t call) {
    if (pending_ != 0) SteamAPI_UnregisterCallResult(this, pending_);
    pending_ = call;
    if (call != 0) SteamAPI_RegisterCallResult(this, call);
  }
  void Run(void*, bool, SteamAPICall_t call) override {
    if (call == pending_) pending_ = 0;
  }
  void Run(void*) override { pending_ = 0; }
  int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(LeaderboardFindResult_t)); }

 private:
  SteamAPICall_t pending_ = 0;
};

MinimumSlot& minimumSlot() {
  static MinimumSlot slot;
  return slot;
}

// The least an event must cost a listener: its class and the method looked up
// on every event (nothing is cached), the string made where the event carries
// one, the Java call, and what JNI asks after that call: a check for an
// exception the listener threw, before any further JNI call, and the local
// references given back, since one pump may deliver thousands of events before
// the native that runs it returns. The JNIEnv is the one the listener was
// attached with on the thread that pumps, kept rather than asked for.
struct MinimumListener {
  JNIEnv* env = nullptr;
  jobject listener = nullptr;

  template <class... Args>
  void call(jclass type, const char* name, const char* descriptor, Args... args) const {
    jmethodID method = env->GetMethodID(type, name, descriptor);
    env->CallVoidMethod(listener, method, args...);
    if (env->ExceptionCheck()) {
      env->ExceptionDescribe();
      env->ExceptionClear();
    }
  }
};

MinimumListener& minimumListener() {
  static MinimumListener listener;
  return listener;
}

// Registered for the string callback beside the listener's adapter, so that
// each event posted reaches both.
class MinimumStringCallback final : public CCallbackBase {
 public:
  void Run(void* param, bool, SteamAPICall_t) override { deliver(param); }
  void Run(void* param) override { deliver(param); }
  int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(UserAchievementStored_t)); }

 private:
  static void deliver(void* param) {
    const MinimumListener& to = minimumListener();
    const auto& event = *static_cast<const UserAchievementStored_t*>(param);
    jclass type = to.env->GetObjectClass(to.listener);
    jstring name = to.env->NewStringUTF(event.m_rgchAchievementName);
    to.call(type, "onUserAchievementStored", "(JZLjava/lang/String;II)V", static_cast<jlong>(event.m_nGameID),
            static_cast<jboolean>(event.m_bGroupAchievement != 0), name, static_cast<jint>(event.m_nCurProgress),
            static_cast<jint>(event.m_nMaxProgress));
    to.env->DeleteLocalRef(name);
    to.env->DeleteLocalRef(type);
  }
};

// Armed with a call of its own; delivers its result as the adapter's slot does.
class MinimumCallResult final : public CCallbackBase {
 public:
  MinimumCallResult() { m_iCallback = LeaderboardFindResult_t::k_iCallback; }

  void arm(SteamAPICall_t call) {
    pending_ = call;
    SteamAPI_RegisterCallResult(this, call);
  }
  void disarm() {
    if (pending_ != 0) SteamAPI_UnregisterCallResult(this, pending_);
    pending_ = 0;
  }
  void Run(void* param, bool, SteamAPICall_t call) override {
    if (call != pending_) return;
    pending_ = 0;
    deliver(param);
  }
  void Run(void* param) override {
    pending_ = 0;
    deliver(param);
  }
  int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(LeaderboardFindResult_t)); }

 private:
  static void deliver(void* param) {
    const MinimumListener& to = minimumListener();
    const auto& event = *static_cast<const LeaderboardFindResult_t*>(param);
    jclass type = to.env->GetObjectClass(to.listener);
    to.call(type, "onLeaderboardFindResult", "(JZ)V", static_cast<jlong>(event.m_hSteamLeaderboard),
            static_cast<jboolean>(event.m_bLeaderboardFound != 0));
    to.env->DeleteLocalRef(type);
  }

  SteamAPICall_t pending_ = 0;
};

// The VM looks a name up first in the table where it last found one, its
// shared archive or its own, so of two deliveries of one event the first can
// pay for a miss that the second is spared. A settler registered before each
// of the two looks up names that the archive holds, so both start alike.
class SymbolSettler final : public CCallbackBase {
 public:
  SymbolSettler() { m_iCallback = UserAchievementStored_t::k_iCallback; }
  void Run(void*, bool, SteamAPICall_t) override { settle(); }
  void Run(void*) override { settle(); }
  int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(UserAchievementStored_t)); }

 private:
  static void settle() {
    JNIEnv* env = minimumListener().env;
    jclass object = env->FindClass("java/lang/Object");
    env->GetMethodID(object, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(object);
  }
};

SymbolSettler settlers[2];
int settlersPlaced = 0;

MinimumStringCallback& minimumStringCallback() {
  static MinimumStringCallback slot;
  return slot;
}

MinimumCallResult& minimumCallResult() {
  static MinimumCallResult slot;
  return slot;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_net_quorlen_bench_Floor_empty(JNIEnv*, jobject) {
  return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_findClass(JNIEnv* env, jclass) {
  env->DeleteLocalRef(env->FindClass("net/quorlen/steam/ISteamObject"));
}

// The same for a class whose name the VM keeps for good (it counts no
// references to it), to tell what counting them costs threads that share it.
JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_findObjectClass(JNIEnv* env, jclass) {
  env->DeleteLocalRef(env->FindClass("java/lang/Object"));
}

// What nimbrel's frame asks of the VM before each Steamworks call, and nothing else.
JNIEXPORT jlong JNICALL Java_net_quorlen_bench_Floor_frameLookups(JNIEnv* env, jclass, jobject wrapper) {
  return lookedUpHandle(env, wrapper);
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_bench_Floor_minimumBLoggedOn(JNIEnv* env, jclass, jobject wrapper) {
  return lookedUpInterface<ISteamUser>(env, wrapper)->BLoggedOn() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_bench_Floor_minimumSetStat(JNIEnv* env, jclass, jobject wrapper,
                                                                     jstring name, jint value) {
  auto* stats = lookedUpInterface<ISteamUserStats>(env, wrapper);
  jboolean isCopy = JNI_FALSE;
  const char* chars = env->GetStringUTFChars(name, &isCopy);
  bool done = stats->SetStat(chars, static_cast<int32>(value));
  env->ReleaseStringUTFChars(name, chars);
  return done ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_bench_Floor_minimumGetStat(JNIEnv* env, jclass, jobject wrapper,
                                                                     jstring name, jintArray value) {
  auto* stats = lookedUpInterface<ISteamUserStats>(env, wrapper);
  jboolean isCopy = JNI_FALSE;
  const char* chars = env->GetStringUTFChars(name, &isCopy);
  int32 data = 0;
  bool found = stats->GetStat(chars, &data);
  if (found) {
    jint element = data;
    env->SetIntArrayRegion(value, 0, 1, &element);
  }
  env->ReleaseStringUTFChars(name, chars);
  return found ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_net_quorlen_bench_Floor_minimumGetPersonaName(JNIEnv* env, jclass, jobject wrapper) {
  return env->NewStringUTF(lookedUpInterface<ISteamFriends>(env, wrapper)->GetPersonaName());
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_minimumFindLeaderboard(JNIEnv* env, jclass, jobject wrapper,
                                                                         jstring name) {
  auto* stats = lookedUpInterface<ISteamUserStats>(env, wrapper);
  jboolean isCopy = JNI_FALSE;
  const char* chars = env->GetStringUTFChars(name, &isCopy);
  SteamAPICall_t call = stats->FindLeaderboard(chars);
  if (lookedUpAdapter(env, wrapper) != 0) minimumSlot().arm(call);
  env->ReleaseStringUTFChars(name, chars);
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_disarmMinimum(JNIEnv*, jclass) {
  minimumSlot().arm(0);
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_placeSymbolSettler(JNIEnv*, jclass) {
  if (settlersPlaced == 2) return;
  SteamAPI_RegisterCallback(&settlers[settlersPlaced++], UserAchievementStored_t::k_iCallback);
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_attachMinimumListener(JNIEnv* env, jclass, jobject listener) {
  minimumListener() = MinimumListener{env, env->NewGlobalRef(listener)};
  SteamAPI_RegisterCallback(&minimumStringCallback(), UserAchievementStored_t::k_iCallback);
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_armMinimumResult(JNIEnv*, jclass, jlong call) {
  minimumCallResult().arm(static_cast<SteamAPICall_t>(call));
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_detachMinimumListener(JNIEnv* env, jclass) {
  SteamAPI_UnregisterCallback(&minimumStringCallback());
  while (settlersPlaced > 0) SteamAPI_UnregisterCallback(&settlers[--settlersPlaced]);
  minimumCallResult().disarm();
  env->DeleteGlobalRef(minimumListener().listener);
  minimumListener() = MinimumListener{};
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_bench_Floor_minimumFileWrite(JNIEnv* env, jclass, jobject wrapper,
                                                                       jstring fileName, jobject data,
                                                                       jint position, jint limit) {
  auto* storage = lookedUpInterface<ISteamRemoteStorage>(env, wrapper);
  jboolean isCopy = JNI_FALSE;
  const char* chars = env->GetStringUTFChars(fileName, &isCopy);
  bool written = storage->FileWrite(chars, bytesOf(env, data) + position, limit - position);
  env->ReleaseStringUTFChars(fileName, chars);
  return written ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_setStandInRecording(JNIEnv*, jclass, jboolean on) {
  standin::setRecording(on == JNI_TRUE);
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_bench_Floor_directBLoggedOn(JNIEnv*, jclass, jlong user) {
  return interfaceAt<ISteamUser>(user)->BLoggedOn() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_bench_Floor_directFileWrite(JNIEnv* env, jclass, jlong storage,
                                                                      jobject data, jint length) {
  return interfaceAt<ISteamRemoteStorage>(storage)->FileWrite(kFileName, bytesOf(env, data), length) ? JNI_TRUE
                                                                                                      : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_net_quorlen_bench_Floor_directFileRead(JNIEnv* env, jclass, jlong storage, jobject data,
                                                                  jint length) {
  return interfaceAt<ISteamRemoteStorage>(storage)->FileRead(kFileName, bytesOf(env, data), length);
}

JNIEXPORT jint JNICALL Java_net_quorlen_bench_Floor_directUGCRead(JNIEnv* env, jclass, jlong storage, jlong content,
                                                                 jobject data, jint length) {
  return interfaceAt<ISteamRemoteStorage>(storage)->UGCRead(static_cast<UGCHandle_t>(content), bytesOf(env, data),
                                                            length, 0);
}

JNIEXPORT void JNICALL Java_net_quorlen_bench_Floor_copy(JNIEnv* env, jclass, jobject from, jobject to,
                                                       jint length) {
  std::memcpy(bytesOf(env, to), bytesOf(env, from), static_cast<std::size_t>(length));
}

}  // extern "C"
