#include "fault_table.h"

#include <atomic>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "fault_rules.h"

namespace faults {
namespace {

using Table = JNINativeInterface_;

enum Function : std::size_t {
#define JNI_FUNCTION(name) k##name,
#define JNI_VARIADIC(name) k##name,
#include "jni_functions.def"
#undef JNI_FUNCTION
#undef JNI_VARIADIC
  kFunctionCount
};

const char* const kNames[] = {
#define JNI_FUNCTION(name) #name,
#define JNI_VARIADIC(name) #name,
#include "jni_functions.def"
#undef JNI_FUNCTION
#undef JNI_VARIADIC
};

// The list must be jni.h's table, entry for entry, or a count lands under
// another function's name (and the Windows host's table, filled by name, would
// not notice). The four reserved entries come first.
#define JNI_FUNCTION(name) \
  static_assert(offsetof(Table, name) == (k##name + 4) * sizeof(void*), #name " is out of place in jni_functions.def");
#define JNI_VARIADIC(name) JNI_FUNCTION(name)
#include "jni_functions.def"
#undef JNI_FUNCTION
#undef JNI_VARIADIC
static_assert(sizeof(Table) == (kFunctionCount + 4) * sizeof(void*), "jni_functions.def misses functions of jni.h");

enum Kind { kNone = -1, kStringChars, kArrayElements, kLocalFrames, kGlobalRefs, kKinds };
const char* const kKindNames[] = {"string-characters", "array-elements", "local-frames", "global-references"};

struct Session {
  std::atomic<JNIEnv*> env{nullptr};
  std::size_t armed = kFunctionCount;
  int nth = 0;
  std::size_t firedAt = kFunctionCount;
  int counts[kFunctionCount] = {};
  int held[kKinds] = {};
  // Local references made and not deleted; a popped frame takes back all
  // that were made since its push.
  int locals = 0;
  std::vector<int> localsAtPush;
  std::vector<std::string> misuse;
};

Session session;
CallerFilter callerFilter = nullptr;
const Table* real = nullptr;
Table table;
const FailureRule* failures[kFunctionCount];
Kind acquires[kFunctionCount];
Kind releases[kFunctionCount];

bool named(std::size_t f, const char* prefix, const char* suffix = "") {
  const char* name = kNames[f];
  std::size_t n = std::strlen(name), p = std::strlen(prefix), s = std::strlen(suffix);
  return n >= p + s && std::strncmp(name, prefix, p) == 0 && std::strcmp(name + n - s, suffix) == 0;
}

void classify() {
  for (std::size_t f = 0; f < kFunctionCount; ++f) {
    failures[f] = ruleFor(kNames[f]);
    acquires[f] = releases[f] = kNone;
    if (named(f, "GetString", "Chars") || f == kGetStringCritical) acquires[f] = kStringChars;
    if (named(f, "ReleaseString", "Chars") || f == kReleaseStringCritical) releases[f] = kStringChars;
    if (named(f, "Get", "ArrayElements") || f == kGetPrimitiveArrayCritical) acquires[f] = kArrayElements;
    if (named(f, "Release", "ArrayElements") || f == kReleasePrimitiveArrayCritical) releases[f] = kArrayElements;
  }
  acquires[kPushLocalFrame] = kLocalFrames;
  releases[kPopLocalFrame] = kLocalFrames;
  acquires[kNewGlobalRef] = kGlobalRefs;
  releases[kDeleteGlobalRef] = kGlobalRefs;
}

// What a session does with a call.
enum class Verdict { pass, fail, refuse };

// The start of every call: whether the session's thread makes it and it is
// the one armed to fail, or makes it with an exception pending, which JNI
// forbids for most functions. Such a call is reported and refused, not passed
// on: what a VM does with it is undefined (HotSpot's checked JNI aborts on the
// null class or method that usually comes with it), and a VM that dies there
// hides which point of a sweep made it and every point after.
Verdict enter(JNIEnv* env, std::size_t f, const void* caller) {
  if (session.env.load(std::memory_order_acquire) != env) return Verdict::pass;
  if (callerFilter != nullptr && !callerFilter(caller)) return Verdict::pass;
  const bool misused = !allowedWithPending(kNames[f]) && real->ExceptionCheck(env);
  if (misused) session.misuse.push_back(std::string("pending ") + kNames[f]);
  const int count = ++session.counts[f];
  const bool armed = f == session.armed && count == session.nth;
  if (armed) session.firedAt = f;
  if (misused) return Verdict::refuse;
  return armed ? Verdict::fail : Verdict::pass;
}

void raise(JNIEnv* env, std::size_t f) {
  const char* thrown = failures[f]->thrown;
  if (thrown == nullptr || real->ExceptionCheck(env)) return;
  jclass type = real->FindClass(env, thrown);
  std::string message = std::string("injected failure of ") + kNames[f] + " #" + std::to_string(session.nth);
  if (type != nullptr) {
    real->ThrowNew(env, type, message.c_str());
    real->DeleteLocalRef(env, type);
  }
}

// What a refused call answers: nothing, null or 0; the exception stays as it is.
template <class R>
R refusedResult() {
  if constexpr (std::is_void_v<R>) {
    return;
  } else {
    return R{};
  }
}

template <class R>
R failedResult(std::size_t f) {
  if constexpr (std::is_pointer_v<R>) {
    return nullptr;
  } else if constexpr (std::is_void_v<R>) {
    return;
  } else {
    return static_cast<R>(failures[f]->code);
  }
}

// Whether a call of f that returned `result` acquired what it hands out.
template <class R>
bool acquired(std::size_t f, R result) {
  if constexpr (std::is_pointer_v<R>) {
    return result != nullptr;
  } else if constexpr (std::is_same_v<R, jint>) {
    return f == kPushLocalFrame && result == JNI_OK;
  } else {
    return false;
  }
}

// Whether a release call with these arguments gives something back: a null
// reference deletes nothing, JNI_COMMIT copies back without releasing.
template <class... A>
bool givesBack(std::size_t f, const std::tuple<A...>& args) {
  if (f == kPopLocalFrame) return true;
  if constexpr (sizeof...(A) == 0) {
    return false;
  } else {
    using Last = std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>;
    if constexpr (std::is_same_v<Last, jint>) {
      if (std::get<sizeof...(A) - 1>(args) == JNI_COMMIT) return false;
    }
    using First = std::tuple_element_t<0, std::tuple<A...>>;
    if constexpr (std::is_pointer_v<First>) return std::get<0>(args) != nullptr;
    return false;
  }
}

// The local references a call makes and deletes. Every function that answers
// a reference answers a new local one, but for the global references.
template <class R, class... A>
void countLocals(std::size_t f, const std::tuple<A...>& args, const R* result) {
  if constexpr (std::is_same_v<R, jint>) {
    if (f == kPushLocalFrame && *result == JNI_OK) session.localsAtPush.push_back(session.locals);
  }
  if (f == kPopLocalFrame && !session.localsAtPush.empty()) {
    session.locals = session.localsAtPush.back();
    session.localsAtPush.pop_back();
  }
  if (f == kDeleteLocalRef && givesBack(f, args)) --session.locals;
  if constexpr (std::is_convertible_v<R, jobject>) {
    if (f != kNewGlobalRef && f != kNewWeakGlobalRef && *result != nullptr) ++session.locals;
  }
}

template <class R, class... A>
void settle(JNIEnv* env, std::size_t f, const void* caller, const std::tuple<A...>& args, R* result) {
  if (session.env.load(std::memory_order_acquire) != env) return;
  if (callerFilter != nullptr && !callerFilter(caller)) return;
  if constexpr (!std::is_void_v<R>) {
    if (acquires[f] != kNone && acquired(f, *result)) ++session.held[acquires[f]];
  }
  countLocals(f, args, result);
  if (releases[f] != kNone && givesBack(f, args)) --session.held[releases[f]];
}

// What a call that does not go on to the VM returns: a failure's result, with its error raised,
// or a refusal's.
template <class R>
R stopped(JNIEnv* env, std::size_t f, Verdict verdict) {
  if (verdict == Verdict::fail) {
    raise(env, f);
    return failedResult<R>(f);
  }
  return refusedResult<R>();
}

template <std::size_t F, class Function, Function Table::*Member>
struct Wrapper;

template <std::size_t F, class R, class... A, R(JNICALL* Table::*Member)(JNIEnv*, A...)>
struct Wrapper<F, R(JNICALL*)(JNIEnv*, A...), Member> {
  static R JNICALL call(JNIEnv* env, A... args) {
    const Verdict verdict = enter(env, F, __builtin_return_address(0));
    if (verdict != Verdict::pass) return stopped<R>(env, F, verdict);
    if constexpr (std::is_void_v<R>) {
      (real->*Member)(env, args...);
      settle<R>(env, F, __builtin_return_address(0), std::tuple<A...>(args...), nullptr);
    } else {
      R result = (real->*Member)(env, args...);
      settle(env, F, __builtin_return_address(0), std::tuple<A...>(args...), &result);
      return result;
    }
  }
};

// A `...` function goes on as its va_list twin beneath, under its own name.
template <std::size_t F, class Function, class Twin, Twin Table::*Member>
struct Variadic;

template <std::size_t F, class R, class T, class Twin, Twin Table::*Member>
struct Variadic<F, R(JNICALL*)(JNIEnv*, T, jmethodID, ...), Twin, Member> {
  static R JNICALL call(JNIEnv* env, T target, jmethodID method, ...) {
    const Verdict verdict = enter(env, F, __builtin_return_address(0));
    if (verdict != Verdict::pass) return stopped<R>(env, F, verdict);
    va_list args;
    va_start(args, method);
    if constexpr (std::is_void_v<R>) {
      (real->*Member)(env, target, method, args);
      va_end(args);
    } else {
      R result = (real->*Member)(env, target, method, args);
      va_end(args);
      settle(env, F, __builtin_return_address(0), std::tuple<>(), &result);
      return result;
    }
  }
};

template <std::size_t F, class R, class T, class U, class Twin, Twin Table::*Member>
struct Variadic<F, R(JNICALL*)(JNIEnv*, T, U, jmethodID, ...), Twin, Member> {
  static R JNICALL call(JNIEnv* env, T target, U type, jmethodID method, ...) {
    const Verdict verdict = enter(env, F, __builtin_return_address(0));
    if (verdict != Verdict::pass) return stopped<R>(env, F, verdict);
    va_list args;
    va_start(args, method);
    if constexpr (std::is_void_v<R>) {
      (real->*Member)(env, target, type, method, args);
      va_end(args);
    } else {
      R result = (real->*Member)(env, target, type, method, args);
      va_end(args);
      settle(env, F, __builtin_return_address(0), std::tuple<>(), &result);
      return result;
    }
  }
};

std::size_t indexOf(const std::string& function) {
  for (std::size_t f = 0; f < kFunctionCount; ++f) {
    if (function == kNames[f]) return f;
  }
  return kFunctionCount;
}

}  // namespace

// On x86-64 Windows JNICALL's __stdcall means nothing, and GCC says so of
// every template argument that carries it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wignored-attributes"
#endif

const JNINativeInterface_* wrapTable(const JNINativeInterface_* beneath) {
  if (real != nullptr) return &table;
  real = beneath;
  classify();
  table = *beneath;
#define JNI_FUNCTION(name) table.name = &Wrapper<k##name, decltype(Table::name), &Table::name>::call;
#define JNI_VARIADIC(name) \
  table.name = &Variadic<k##name, decltype(Table::name), decltype(Table::name##V), &Table::name##V>::call;
#include "jni_functions.def"
#undef JNI_FUNCTION
#undef JNI_VARIADIC
  return &table;
}

void setCallerFilter(CallerFilter filter) {
  callerFilter = filter;
}

void beginSession(JNIEnv* env, const std::string& function, int nth) {
  session.armed = function.empty() ? kFunctionCount : indexOf(function);
  session.nth = nth;
  session.firedAt = kFunctionCount;
  std::memset(session.counts, 0, sizeof session.counts);
  std::memset(session.held, 0, sizeof session.held);
  session.locals = 0;
  session.localsAtPush.clear();
  session.misuse.clear();
  session.env.store(env, std::memory_order_release);
}

std::vector<std::string> endSession() {
  session.env.store(nullptr, std::memory_order_release);
  std::vector<std::string> lines;
  for (std::size_t f = 0; f < kFunctionCount; ++f) {
    if (session.counts[f] != 0) lines.push_back(std::string("count ") + kNames[f] + " " + std::to_string(session.counts[f]));
  }
  if (session.firedAt != kFunctionCount) {
    lines.push_back(std::string("fired ") + kNames[session.firedAt] + " " + std::to_string(session.nth));
  }
  lines.insert(lines.end(), session.misuse.begin(), session.misuse.end());
  for (int k = 0; k < kKinds; ++k) {
    if (session.held[k] != 0) lines.push_back(std::string("held ") + kKindNames[k] + " " + std::to_string(session.held[k]));
  }
  if (session.locals != 0) lines.push_back("locals " + std::to_string(session.locals));
  return lines;
}

}  // namespace faults
