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
#include "pump_under_way.h"

class CCallbackBase;

namespace nimbrel {
namespace adapters {
class RetiredList;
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

// One slot's place in its adapter's list of slots (AdapterRecord::enlist).
struct SlotLink {
  CCallbackBase* slot;
  bool callResult;
  SlotLink* next;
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

  // The record's lifetime is reference counted, as the kernel's kref or shared_ptr's control
  // block. Arming, removal and delivery may overlap on any threads.
  // - refs_ counts one reference for the record's own life, taken as it is built and released by
  //   beginRemoval(), and one for each arming or delivery under way (tryAcquire() .. release()).
  // - open_ is true from open() until beginRemoval(); a reference is acquired only while it is
  //   true, so nothing new starts before the adapter is whole nor once its removal has begun.
  // - refs_ never rises again from 0. Whoever releases the last reference finishes the removal,
  //   exactly once: the slots leave the library (in the reverse of the order they were built),
  //   the listener is let go, and the record is retired to the registry, which frees it once no
  //   pump is under way. Otherwise nobody touches the record after their own release: once it
  //   is done, another thread may be freeing it.

  // Any thread. Acquires a reference when the record is open; false (and nothing held) else. A
  // delivery may call it on a record whose count is 0: the pump under way keeps its memory.
  bool tryAcquire() {
    int refs = refs_.load(std::memory_order_relaxed);
    do {
      if (refs == 0) return false;
    } while (!refs_.compare_exchange_weak(refs, refs + 1, std::memory_order_acquire, std::memory_order_relaxed));
    if (open_.load(std::memory_order_acquire)) return true;
    release();
    return false;
  }
  // tryAcquire() for an adapter the registry found listed, under its lock. A listed adapter
  // still holds its own reference, so the count is above 0; a count of 0 here is a broken
  // invariant, and the process stops rather than revive a record another thread may be freeing.
  bool tryAcquireListed() {
    if (refs_.fetch_add(1, std::memory_order_acquire) == 0) __builtin_trap();
    if (open_.load(std::memory_order_acquire)) return true;
    release();
    return false;
  }
  // The holder of a reference (one acquired above, or the record's own) lets it go.
  void release() {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) finishRemoval();
  }
  // Once, by the creating thread, when the adapter is whole and listed: armings and deliveries may
  // begin.
  void open() { open_.store(true, std::memory_order_release); }
  // Once, by the removal that took the adapter out of the registry, or by a creation that failed
  // half-way (never listed), with the way its memory is freed: as the
  // adapter's own class, which this record is part of. Releases the record's own reference.
  void beginRemoval(void (*destroy)(AdapterRecord*)) {
    destroy_ = destroy;
    open_.store(false, std::memory_order_release);
    release();
  }

 protected:
  AdapterRecord(JNIEnv* env, jobject listener, const char* classPath);
  // The slots of the derived adapter are torn down first; the listener goes last.
  ~AdapterRecord();

 private:
  friend class adapters::RetiredList;
  template <class, class>
  friend class CCallback;
  template <class, class>
  friend class CCallResult;

  // The JNIEnv of the calling thread, or null on a thread the VM does not
  // know. Only the entry of a delivery and the removal ask for it.
  JNIEnv* env() const {
    if (JNIEnv* pumping = PumpUnderWay::envOfCaller()) return pumping;
    return envFromVm();
  }
  JNIEnv* envFromVm() const;

  template <class T>
  struct IsLocalRef : std::false_type {};
  template <class T>
  struct IsLocalRef<LocalRef<T>> : std::true_type {};

  template <class T>
  static constexpr bool isJniArgument() {
    return std::is_same_v<T, jlong> || std::is_same_v<T, jint> || std::is_same_v<T, jboolean> ||
           std::is_same_v<T, jdouble> || IsLocalRef<T>::value;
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

  // The slots join a list as they are built (each slot holds its own link, so any number of
  // them fit and a creation needs no memory for them); the list runs from the latest built.
  void enlist(SlotLink* link) {
    link->next = slots_;
    slots_ = link;
  }
  void finishRemoval();

  JavaVM* vm_ = nullptr;
  jobject listener_ = nullptr;
  const char* classPath_;
  // The record's own reference is taken here, as it is built.
  std::atomic<int> refs_{1};
  std::atomic<bool> open_{false};
  void (*destroy_)(AdapterRecord*) = nullptr;
  // The next retired adapter waiting to be freed: read and written by the registry only, under
  // its lock.
  AdapterRecord* nextRetired_ = nullptr;
  // Written by the constructors of the slots only, before the adapter is opened.
  SlotLink* slots_ = nullptr;
};

}  // namespace nimbrel
