// What every listener adapter holds before its slots: the VM, through which
// each delivery and the removal reach the JNIEnv of the thread they run on (a
// game may attach its listeners on a loader thread and pump on its game loop),
// the one global reference to the listener, and the listener interface's class
// path for diagnostics.
#pragma once

#include <jni.h>

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <type_traits>

#include "../jni/local_ref.h"
#include "pumping_thread.h"

class CCallbackBase;

namespace nimbrel {
namespace adapters {
class Graveyard;
}

// Describes and clears a pending Java exception; true when there was one. An
// event whose delivery failed in the VM (no memory for an argument, a listener
// that threw) is dropped this way, so the events after it are delivered and
// the code that pumps them sees nothing. Every delivery asks, so it is inline.
inline bool describeAndClear(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

// A method of a listener interface, as one row of an adapter's table.
struct ListenerMethod {
  const char* name;
  const char* descriptor;
};

template <class Owner, class Event>
class CCallback;
template <class Owner, class Event>
class CCallResult;

// Everything below the entry of a delivery works with the JNIEnv that the
// slot found for that event: the pump's own, or, for a pump this bridge did
// not start, the one the VM gives the pumping thread.
class AdapterRecord {
 public:
  AdapterRecord(const AdapterRecord&) = delete;
  AdapterRecord& operator=(const AdapterRecord&) = delete;

  // Calls the listener's method `method` with arguments of JNI types: jlong,
  // jint, jboolean, jdouble, or a reference the delivery made, in its holder.
  // One pump may deliver thousands of events inside a single native, so each
  // reference goes back to the VM as soon as the listener has returned: the
  // holders are temporaries or locals of the handler that calls.
  template <class... Args>
  void call(JNIEnv* env, const ListenerMethod& method, const Args&... args) const {
    static_assert((isJniArgument<Args>() && ...), "listener arguments must have JNI types, references held");
    // A reference the VM could not make (no memory for a string or an array)
    // is null and left its error pending: the event cannot be told, so it is
    // dropped as a failing listener's is, and the events after it are
    // delivered as usual.
    if ((isMissing(args) || ...) && describeAndClear(env)) return;
    callListener(env, method.name, method.descriptor, value(args)...);
  }

  // The position in `forms` of the first method the listener's class declares,
  // or forms.size() when it declares none (or its class cannot be had); lets a
  // handler serve listeners written against an older form of a method. The
  // failed method lookups leave nothing pending; a class that cannot be had
  // leaves its error pending, for the handler's next step to find.
  std::size_t firstDeclared(JNIEnv* env, std::initializer_list<ListenerMethod> forms) const;

  // Tells the listener that the call result meant for `method` failed with an I/O error.
  void ioError(JNIEnv* env, const ListenerMethod& method) const;

  // False when the VM had no global reference to give for the listener.
  bool holdsListener() const { return listener_ != nullptr; }

  // Arming, removal and delivery may overlap on different threads. The record is counted as the
  // kernel's kref and shared_ptr's control block count: one count for its own life, taken as it is
  // built and dropped by its removal, and one for each arming or delivery under way, taken by
  // enter() and dropped by leave(). Whoever drops the last count finishes the removal, exactly
  // once, and touches nothing of the record after its own drop otherwise: once that count is
  // gone, another thread may free the record. Finishing takes the slots out of Steamworks
  // (callbacks, then call results, each in reverse table order), lets the listener go, and hands
  // the memory to the registry, which frees it once no pump is under way (a pump may have picked
  // a slot before it left).
  //
  // enter() fails before the adapter is opened and once its removal has begun, so nothing new
  // starts then; it never revives a record whose count reached 0. A delivery may call it on such
  // a record: the pump under way keeps its memory.
  bool enter() {
    int held = users_.load(std::memory_order_relaxed);
    do {
      if (held == 0) return false;
    } while (!users_.compare_exchange_weak(held, held + 1, std::memory_order_acquire, std::memory_order_relaxed));
    if (open_.load(std::memory_order_acquire)) return true;
    leave();
    return false;
  }
  // enter() for an adapter the registry found in its set, under its lock. Such an adapter still
  // holds its own count (a removal takes it out of the set before it drops that count), so the
  // count is above 0 and the memory live; a count of 0 here is a broken invariant, and the process
  // stops rather than revive a record another thread may be freeing.
  bool enterListed() {
    if (users_.fetch_add(1, std::memory_order_acquire) == 0) __builtin_trap();
    if (open_.load(std::memory_order_acquire)) return true;
    leave();
    return false;
  }
  void leave() {
    if (users_.fetch_sub(1, std::memory_order_acq_rel) == 1) finishRemoval();
  }
  // The adapter is whole and known to the registry: armings and deliveries may begin.
  void open() { open_.store(true, std::memory_order_release); }
  // Begun once, by the removal that took the adapter out of the registry (or by a creation that
  // failed half-way), with the way its memory is freed: as the adapter's own class, which this
  // record is part of. Drops the adapter's own count.
  void beginRemoval(void (*destroy)(AdapterRecord*)) {
    destroy_ = destroy;
    open_.store(false, std::memory_order_release);
    leave();
  }

 protected:
  AdapterRecord(JNIEnv* env, jobject listener, const char* classPath);
  // The slots of the derived adapter are torn down first; the listener goes last.
  ~AdapterRecord();

 private:
  friend class adapters::Graveyard;
  template <class, class>
  friend class CCallback;
  template <class, class>
  friend class CCallResult;

  // The JNIEnv of the calling thread, or null on a thread the VM does not
  // know. Only the entry of a delivery and the removal ask for it.
  JNIEnv* env() const {
    if (JNIEnv* pumping = PumpingThread::envOfCaller()) return pumping;
    return envFromVm();
  }
  JNIEnv* envFromVm() const;

  template <class T>
  struct IsHeld : std::false_type {};
  template <class T>
  struct IsHeld<LocalRef<T>> : std::true_type {};

  template <class T>
  static constexpr bool isJniArgument() {
    return std::is_same_v<T, jlong> || std::is_same_v<T, jint> || std::is_same_v<T, jboolean> ||
           std::is_same_v<T, jdouble> || IsHeld<T>::value;
  }
  template <class T>
  static bool isMissing(const T&) {
    return false;
  }
  template <class T>
  static bool isMissing(const LocalRef<T>& held) {
    return !held;
  }
  template <class T>
  static T value(const T& scalar) {
    return scalar;
  }
  template <class T>
  static T value(const LocalRef<T>& held) {
    return held.get();
  }

  void callListener(JNIEnv* env, const char* name, const char* descriptor, ...) const;

  // Each slot joins the list as it is built, call results before callbacks as the adapter
  // declares them. An adapter holds at most kMaxSlots; a slot beyond them still leaves Steamworks
  // as it is destroyed.
  static constexpr std::size_t kMaxSlots = 24;
  struct Slot {
    CCallbackBase* slot;
    bool callResult;
  };
  void enlist(CCallbackBase* slot, bool callResult) {
    if (slotCount_ < kMaxSlots) slots_[slotCount_++] = Slot{slot, callResult};
  }
  void finishRemoval();

  JavaVM* vm_ = nullptr;
  jobject listener_ = nullptr;
  const char* classPath_;
  // The adapter's own count is taken here, as it is built.
  std::atomic<int> users_{1};
  std::atomic<bool> open_{false};
  void (*destroy_)(AdapterRecord*) = nullptr;
  // The next removed adapter waiting to be freed; the registry's list of them runs through the
  // records themselves, so that a removal needs no memory.
  AdapterRecord* nextBuried_ = nullptr;
  Slot slots_[kMaxSlots] = {};
  std::size_t slotCount_ = 0;
};

}  // namespace nimbrel
