// A JNIEnv of the host's own: the JNI functions the bridge may use, over the
// objects in objects.h. Misuse (a call with an exception pending, a release of
// what was not obtained, an index out of bounds) is noted in the trace and
// fails the case; a function the table does not provide aborts with its index.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

#include "objects.h"

namespace host {

// Each thread fills its own trace, so the pending exception, the open counts and the frames of one
// thread stay apart while the objects below are shared.
thread_local Trace trace;

namespace {

// The natives may be called on several threads at once, as the VM calls them;
// the host's objects are shared, so each JNI function holds this lock while it
// runs. What JNI keeps per thread (the pending exception, the trace) is the
// thread's own.
class Serial {
 public:
  // A critical section lets the thread that owns it enter again, so CallVoidMethod and NewObject
  // can take the lock and then call their V forms, which take it a second time.
  Serial() { EnterCriticalSection(&section()); }
  ~Serial() { LeaveCriticalSection(&section()); }
  Serial(const Serial&) = delete;
  Serial& operator=(const Serial&) = delete;

 private:
  // A function-local static is initialized once even when threads race, so
  // InitializeCriticalSection runs once, on first use.
  static CRITICAL_SECTION& section() {
    static CRITICAL_SECTION s;
    static const bool made = (InitializeCriticalSection(&s), true);
    (void)made;
    return s;
  }
};

// Every object the host makes, in creation order. Nothing here deletes an Object, so each jobject
// that is handed out stays valid, and GetMethodID and globalRefCount scan this list.
std::vector<Object*> everything;
// One Class object per name, so two FindClass calls with the same name return the same jclass.
std::map<std::string, Object*> classes;
// Every Method that GetMethodID makes, kept so that the ids it hands out stay allocated.
std::vector<Method*> methods;
std::map<const void*, Object*> openStrings;  // characters handed out, and their string
// A copy given out by Get<Type>ArrayElements and the array it came from. openElements keys it by
// the copy's address, which the release must hand back.
struct Pinned {
  Object* array;
  void* copy;
};
std::map<const void*, Pinned> openElements;

// A jobject is the Object's own address, with no handle table, so local and global references to
// one object are the same pointer.
Object* asObject(jobject o) { return reinterpret_cast<Object*>(o); }
jobject asJ(Object* o) { return reinterpret_cast<jobject>(o); }

void error(const std::string& what) { trace.errors.push_back(what); }

// JNI forbids most calls while an exception is pending.
void noPending(const char* function) {
  // The misuse is only recorded; the call still goes ahead.
  if (trace.pending != nullptr) error(std::string(function) + " called with an exception pending");
}

// Replaces any pending exception on this thread. Callers return right after, so the bridge finds
// it through ExceptionCheck.
void raise(const char* className, const std::string& message) {
  Object* t = newObject(Object::Throwable, className);
  t->text = message;
  trace.pending = t;
}

// Passing something that is not an array is a host error, but a bad range is a Java exception that
// the bridge must handle. Example: an int array with 12 data bytes has 12 / 4 = 3 elements; start
// 2 with length 1 passes (3 <= 3), and start 2 with length 2 raises (4 > 3).
bool inBounds(Object* array, jsize start, jsize length) {
  if (array == nullptr || array->kind != Object::Array) {
    error("array function on something that is not an array");
    return false;
  }
  jsize size = static_cast<jsize>(array->element == 'L' ? array->objects.size()
                                                        : array->data.size() / elementSize(array->element));
  if (start < 0 || length < 0 || start + length > size) {
    raise("java/lang/ArrayIndexOutOfBoundsException", "region out of bounds");
    return false;
  }
  return true;
}

// ---- classes, methods, calls

jclass JNICALL FindClass(JNIEnv*, const char* name) {
  const Serial serial;
  noPending("FindClass");
  // The name is not checked: any name yields a class, which is made on first request.
  return reinterpret_cast<jclass>(classNamed(name));
}

jclass JNICALL GetObjectClass(JNIEnv*, jobject object) {
  const Serial serial;
  noPending("GetObjectClass");
  if (object == nullptr) {
    error("GetObjectClass of null");
    return nullptr;
  }
  return reinterpret_cast<jclass>(classNamed(asObject(object)->className));
}

jmethodID JNICALL GetMethodID(JNIEnv*, jclass type, const char* name, const char* descriptor) {
  const Serial serial;
  noPending("GetMethodID");
  Object* c = asObject(type);
  if (c == nullptr || c->kind != Object::Class) {
    error("GetMethodID on something that is not a class");
    return nullptr;
  }
  // A listener's class answers for every method but the one it lacks.
  for (Object* o : everything) {
    // A listener object that lacks the requested method makes the lookup fail with
    // NoSuchMethodError pending and null returned.
    if (o->kind == Object::Listener && o->className == c->className && o->missingMethod == name) {
      raise("java/lang/NoSuchMethodError", name);
      return nullptr;
    }
  }
  // Each call makes a new Method, so two lookups of the same method give different ids. The calls
  // below therefore match on class, name and descriptor, never on the id.
  Method* m = new Method{c->className, name, descriptor};
  methods.push_back(m);
  return reinterpret_cast<jmethodID>(m);
}

// Shared by the three CallLongMethod forms, which drop their arguments; both answered getters take
// none. Only these two wrapper getters are answered, and anything else is recorded and returns 0.
jlong callLong(jobject object, jmethodID id) {
  noPending("CallLongMethod");
  Object* o = asObject(object);
  Method* m = reinterpret_cast<Method*>(id);
  if (o == nullptr || m == nullptr) {
    error("CallLongMethod with a null object or method");
    return 0;
  }
  if (o->kind == Object::Wrapper && m->name == "getPointer" && m->descriptor == "()J" &&
      m->className == "net/quorlen/steam/ISteamObject")
    return static_cast<jlong>(o->pointer);
  if (o->kind == Object::Wrapper && m->name == "getNativeAdapter" && m->descriptor == "()J" &&
      m->className == "net/quorlen/steam/SteamObject")
    return static_cast<jlong>(o->adapter);
  error("CallLongMethod " + m->className + "." + m->name + m->descriptor + " on " + o->className);
  return 0;
}

jlong JNICALL CallLongMethodV(JNIEnv*, jobject object, jmethodID id, va_list) {
  const Serial serial;
  return callLong(object, id);
}
jlong JNICALL CallLongMethod(JNIEnv*, jobject object, jmethodID id, ...) {
  const Serial serial;
  return callLong(object, id);
}
jlong JNICALL CallLongMethodA(JNIEnv*, jobject object, jmethodID id, const jvalue*) {
  const Serial serial;
  return callLong(object, id);
}

// Only a buffer is asked a boolean: whether it is read-only.
jboolean JNICALL CallBooleanMethodV(JNIEnv*, jobject object, jmethodID id, va_list) {
  const Serial serial;
  noPending("CallBooleanMethodV");
  Object* o = asObject(object);
  Method* m = reinterpret_cast<Method*>(id);
  // The arguments are never read; isReadOnly takes none.
  if (o == nullptr || m == nullptr || o->kind != Object::Buffer || m->name != "isReadOnly" || m->descriptor != "()Z") {
    error("CallBooleanMethod on something that is not a buffer's isReadOnly");
    return JNI_FALSE;
  }
  return o->readOnly ? JNI_TRUE : JNI_FALSE;
}

void JNICALL CallVoidMethodV(JNIEnv*, jobject object, jmethodID id, va_list args) {
  const Serial serial;
  noPending("CallVoidMethodV");
  Object* o = asObject(object);
  Method* m = reinterpret_cast<Method*>(id);
  if (o == nullptr || m == nullptr || o->kind != Object::Listener) {
    error("CallVoidMethod on something that is not a listener");
    return;
  }
  // The bridge reaches a listener only through the global reference its adapter holds: a call
  // on one that no reference holds comes from an adapter already removed.
  if (o->globalRefs == 0) error("CallVoidMethod " + m->name + " on a listener no global reference holds");
  // The call is recorded even when the check above failed, so the trace still shows what the
  // bridge delivered, as in onDone(5, "x").
  trace.listenerCalls.push_back(m->name + "(" + formatArguments(m->descriptor, args) + ")");
  // The call stays in the trace, and IllegalStateException is then left pending for the bridge to
  // find after the call returns.
  if (o->throwingMethod == m->name) raise("java/lang/IllegalStateException", "thrown by " + m->name);
}

void JNICALL CallVoidMethod(JNIEnv* env, jobject object, jmethodID id, ...) {
  const Serial serial;
  va_list args;
  // The list starts after id and is handed to the V form, which takes the lock again.
  va_start(args, id);
  CallVoidMethodV(env, object, id, args);
  va_end(args);
}

jobject JNICALL NewObjectV(JNIEnv*, jclass type, jmethodID id, va_list args) {
  const Serial serial;
  noPending("NewObjectV");
  Object* c = asObject(type);
  Method* m = reinterpret_cast<Method*>(id);
  // The method must be a constructor that was looked up on this same class name.
  if (c == nullptr || m == nullptr || m->name != "<init>" || m->className != c->className) {
    error("NewObject without a constructor of its class");
    return nullptr;
  }
  Object* o = newObject(Object::Built, c->className);
  // For net/a/Foo, rfind finds the last slash and the name is Foo; with no slash, rfind gives
  // npos, npos + 1 wraps to 0, and the whole name is kept.
  std::string simple = c->className.substr(c->className.rfind('/') + 1);
  // The constructor call is kept as text, which describe prints later, as in Foo(3, "a").
  o->text = simple + "(" + formatArguments(m->descriptor, args) + ")";
  return asJ(o);
}

jobject JNICALL NewObject(JNIEnv* env, jclass type, jmethodID id, ...) {
  const Serial serial;
  va_list args;
  va_start(args, id);
  jobject o = NewObjectV(env, type, id, args);
  va_end(args);
  return o;
}

// ---- references and frames

jobject JNICALL NewGlobalRef(JNIEnv*, jobject object) {
  const Serial serial;
  noPending("NewGlobalRef");
  // A global reference is the same pointer; only the object's count rises, which CallVoidMethodV
  // and globalRefCount read.
  if (object != nullptr) ++asObject(object)->globalRefs;
  return object;
}

void JNICALL DeleteGlobalRef(JNIEnv*, jobject object) {
  const Serial serial;
  if (object == nullptr) return;
  if (asObject(object)->globalRefs == 0) error("DeleteGlobalRef of a reference that is not global");
  --asObject(object)->globalRefs;
}

// Local references need no bookkeeping: they are the objects themselves, and freeing one frees
// nothing.
void JNICALL DeleteLocalRef(JNIEnv*, jobject) {}
jobject JNICALL NewLocalRef(JNIEnv*, jobject object) { return object; }

jint JNICALL PushLocalFrame(JNIEnv*, jint) {
  const Serial serial;
  noPending("PushLocalFrame");
  // Frames are counted per thread, so a case can check that pushes and pops balance.
  ++trace.frames;
  return 0;
}

jobject JNICALL PopLocalFrame(JNIEnv*, jobject result) {
  const Serial serial;
  if (trace.frames == 0) error("PopLocalFrame without a frame");
  --trace.frames;
  return result;
}

// This always succeeds, as nothing limits local references.
jint JNICALL EnsureLocalCapacity(JNIEnv*, jint) { return 0; }

// Pointer equality is enough because each object, and each class name, has exactly one address.
jboolean JNICALL IsSameObject(JNIEnv*, jobject a, jobject b) { return a == b ? JNI_TRUE : JNI_FALSE; }

// ---- exceptions

jthrowable JNICALL ExceptionOccurred(JNIEnv*) {
  // Reading the pending exception is allowed while one is pending, so noPending is not called here
  // or in ExceptionCheck.
  const Serial serial;
  return reinterpret_cast<jthrowable>(trace.pending);
}
jboolean JNICALL ExceptionCheck(JNIEnv*) {
  const Serial serial;
  return trace.pending != nullptr ? JNI_TRUE : JNI_FALSE;
}

void JNICALL ExceptionDescribe(JNIEnv*) {
  const Serial serial;
  // As the VM does: the exception is printed and no longer pending.
  if (trace.pending != nullptr) trace.described.push_back(trace.pending->className + ": " + trace.pending->text);
  trace.pending = nullptr;
}

void JNICALL ExceptionClear(JNIEnv*) {
  const Serial serial;
  trace.pending = nullptr;
}

jint JNICALL Throw(JNIEnv*, jthrowable t) {
  const Serial serial;
  // This replaces any pending exception without checking for one; the throwable must be an Object
  // this host made.
  trace.pending = reinterpret_cast<Object*>(t);
  return 0;
}

jint JNICALL ThrowNew(JNIEnv*, jclass type, const char* message) {
  const Serial serial;
  noPending("ThrowNew");
  // The throwable takes the class name of the jclass, and a null message becomes empty text.
  raise(asObject(type)->className.c_str(), message != nullptr ? message : "");
  return 0;
}

// ---- strings

jstring JNICALL NewStringUTF(JNIEnv*, const char* bytes) {
  const Serial serial;
  noPending("NewStringUTF");
  if (bytes == nullptr) return nullptr;
  return reinterpret_cast<jstring>(newString(bytes));
}

// UTF-16 to modified UTF-8: U+0000 as two bytes, supplementary characters as two three-byte surrogates.
jstring JNICALL NewString(JNIEnv*, const jchar* units, jsize length) {
  const Serial serial;
  noPending("NewString");
  std::string out;
  // Each UTF-16 unit is encoded on its own, so a surrogate pair becomes two three-byte sequences.
  // For example, U+00E9 gives C3 A9 and U+0000 gives C0 80.
  for (jsize i = 0; i < length; ++i) {
    unsigned u = units[i];
    if (u != 0 && u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return reinterpret_cast<jstring>(newString(out));
}

const char* JNICALL GetStringUTFChars(JNIEnv*, jstring string, jboolean* isCopy) {
  const Serial serial;
  noPending("GetStringUTFChars");
  Object* s = asObject(string);
  if (s == nullptr || s->kind != Object::String) {
    error("GetStringUTFChars of something that is not a string");
    return nullptr;
  }
  // The characters are a fresh malloc'd copy, recorded in openStrings with their string so that
  // the release can check the pair and free it. The per-thread count shows copies not yet
  // released.
  char* copy = static_cast<char*>(std::malloc(s->text.size() + 1));
  std::memcpy(copy, s->text.c_str(), s->text.size() + 1);
  openStrings[copy] = s;
  ++trace.openStrings;
  if (isCopy != nullptr) *isCopy = JNI_TRUE;
  return copy;
}

void JNICALL ReleaseStringUTFChars(JNIEnv*, jstring string, const char* chars) {
  const Serial serial;
  auto found = openStrings.find(chars);
  // The characters must come from GetStringUTFChars and be released with the same string;
  // otherwise the call is recorded and nothing is freed.
  if (found == openStrings.end() || found->second != asObject(string)) {
    error("ReleaseStringUTFChars of characters not obtained from that string");
    return;
  }
  openStrings.erase(found);
  --trace.openStrings;
  std::free(const_cast<char*>(chars));
}

jsize JNICALL GetStringUTFLength(JNIEnv*, jstring string) {
  const Serial serial;
  noPending("GetStringUTFLength");
  // The length is in modified UTF-8 bytes, which is what text holds.
  return static_cast<jsize>(asObject(string)->text.size());
}

// ---- arrays

jsize JNICALL GetArrayLength(JNIEnv*, jarray array) {
  const Serial serial;
  noPending("GetArrayLength");
  Object* a = asObject(array);
  if (a == nullptr || a->kind != Object::Array) {
    error("GetArrayLength of something that is not an array");
    return 0;
  }
  return static_cast<jsize>(a->element == 'L' ? a->objects.size() : a->data.size() / elementSize(a->element));
}

jobjectArray JNICALL NewObjectArray(JNIEnv*, jsize length, jclass type, jobject initial) {
  const Serial serial;
  noPending("NewObjectArray");
  Object* a = newArray('L', length);
  // This replaces the [L that newArray gave with the element class, as in [Ljava/lang/String;.
  a->className = "[L" + asObject(type)->className + ";";
  // Every slot holds initial, or null when none was given.
  for (auto& element : a->objects) element = asObject(initial);
  return reinterpret_cast<jobjectArray>(a);
}

jobject JNICALL GetObjectArrayElement(JNIEnv*, jobjectArray array, jsize index) {
  const Serial serial;
  noPending("GetObjectArrayElement");
  // The index is checked as a one-element region; out of range, ArrayIndexOutOfBoundsException is
  // left pending and null returned.
  if (!inBounds(asObject(array), index, 1)) return nullptr;
  return asJ(asObject(array)->objects[index]);
}

void JNICALL SetObjectArrayElement(JNIEnv*, jobjectArray array, jsize index, jobject value) {
  const Serial serial;
  noPending("SetObjectArrayElement");
  if (!inBounds(asObject(array), index, 1)) return;
  asObject(array)->objects[index] = asObject(value);
}

// E is the element letter the table slot expects, so Get<Int>ArrayElements on a byte array is
// recorded.
template <char E>
bool ofType(jarray array, const char* function) {
  Object* a = asObject(array);
  if (a != nullptr && a->kind == Object::Array && a->element == E) return true;
  error(std::string(function) + " on an array of another type");
  return false;
}

template <char E, class T>
T* JNICALL getElements(JNIEnv*, jarray array, jboolean* isCopy) {
  const Serial serial;
  noPending("Get<Type>ArrayElements");
  if (!ofType<E>(array, "Get<Type>ArrayElements")) return nullptr;
  Object* a = asObject(array);
  // The extra byte keeps the allocation from being empty for a zero-length array, so the copy has
  // its own address to key by.
  void* copy = std::malloc(a->data.size() + 1);
  std::memcpy(copy, a->data.data(), a->data.size());
  openElements[copy] = {a, copy};
  ++trace.openElements;
  if (isCopy != nullptr) *isCopy = JNI_TRUE;
  return static_cast<T*>(copy);
}

template <char E, class T>
void JNICALL releaseElements(JNIEnv*, jarray array, T* elements, jint mode) {
  const Serial serial;
  auto found = openElements.find(elements);
  if (found == openElements.end() || found->second.array != asObject(array)) {
    error("Release<Type>ArrayElements of elements not obtained from that array");
    return;
  }
  Object* a = asObject(array);
  // Mode 0 copies back and frees, JNI_COMMIT copies back and keeps the copy open, and JNI_ABORT
  // frees without copying back.
  if (mode != JNI_ABORT) std::memcpy(a->data.data(), elements, a->data.size());
  if (mode != JNI_COMMIT) {
    openElements.erase(found);
    --trace.openElements;
    std::free(elements);
  }
}

template <char E, class T>
void JNICALL getRegion(JNIEnv*, jarray array, jsize start, jsize length, T* buffer) {
  const Serial serial;
  noPending("Get<Type>ArrayRegion");
  if (!ofType<E>(array, "Get<Type>ArrayRegion") || !inBounds(asObject(array), start, length)) return;
  // The byte offset is start times the element size: start 2 in an int array begins at byte 8.
  std::memcpy(buffer, asObject(array)->data.data() + start * sizeof(T), length * sizeof(T));
}

template <char E, class T>
void JNICALL setRegion(JNIEnv*, jarray array, jsize start, jsize length, const T* buffer) {
  const Serial serial;
  noPending("Set<Type>ArrayRegion");
  if (!ofType<E>(array, "Set<Type>ArrayRegion") || !inBounds(asObject(array), start, length)) return;
  std::memcpy(asObject(array)->data.data() + start * sizeof(T), buffer, length * sizeof(T));
}

template <char E>
jarray JNICALL newPrimitiveArray(JNIEnv*, jsize length) {
  const Serial serial;
  noPending("New<Type>Array");
  return reinterpret_cast<jarray>(newArray(E, length));
}

// ---- direct buffers

void* JNICALL GetDirectBufferAddress(JNIEnv*, jobject buffer) {
  const Serial serial;
  noPending("GetDirectBufferAddress");
  Object* b = asObject(buffer);
  // This is the address of the host's own bytes, so writes through it change the buffer object.
  return b != nullptr && b->kind == Object::Buffer ? b->data.data() : nullptr;
}

jlong JNICALL GetDirectBufferCapacity(JNIEnv*, jobject buffer) {
  const Serial serial;
  noPending("GetDirectBufferCapacity");
  Object* b = asObject(buffer);
  // The capacity counts elements, not bytes: 16 bytes with bufferElementSize 8 give 2.
  return b != nullptr && b->kind == Object::Buffer ? static_cast<jlong>(b->data.size() / b->bufferElementSize) : -1;
}

jint JNICALL GetVersion(JNIEnv*) { return JNI_VERSION_1_6; }

// ---- the table

constexpr int kSlots = sizeof(JNINativeInterface_) / sizeof(void*);

// There is one instantiation per index, so the message names the slot the bridge used before the
// process stops.
template <int Index>
void JNICALL unknownSlot() {
  std::fprintf(stderr, "windows_host: the bridge called JNI function slot %d, which this JNIEnv does not provide\n",
               Index);
  std::fflush(stderr);
  std::abort();
}

// The fold expression sets slot i to unknownSlot<i> for every index in the sequence.
template <int... Index>
void fillUnknown(void** slots, std::integer_sequence<int, Index...>) {
  ((slots[Index] = reinterpret_cast<void*>(&unknownSlot<Index>)), ...);
}

JNINativeInterface_ table;
JNIEnv env;

// The VM, as far as the bridge asks it: a listener adapter keeps it and asks
// it for the env of the thread it delivers or is removed on, here always this one.
template <int Index>
void JNICALL unknownVmSlot() {
  std::fprintf(stderr, "windows_host: the bridge called JavaVM function slot %d, which this VM does not provide\n", Index);
  std::fflush(stderr);
  std::abort();
}

template <int... Index>
void fillUnknownVm(void** slots, std::integer_sequence<int, Index...>) {
  ((slots[Index] = reinterpret_cast<void*>(&unknownVmSlot<Index>)), ...);
}

JNIInvokeInterface_ invocation;
JavaVM vm;

// Any version up to 1.6 gets this one env, whichever thread asks; a higher version gets null and
// JNI_EVERSION.
jint JNICALL GetEnv(JavaVM*, void** out, jint version) {
  const Serial serial;
  *out = version <= JNI_VERSION_1_6 ? &env : nullptr;
  return *out != nullptr ? JNI_OK : JNI_EVERSION;
}

jint JNICALL GetJavaVM(JNIEnv*, JavaVM** out) {
  const Serial serial;
  *out = &vm;
  return JNI_OK;
}

void buildVm() {
  constexpr int kVmSlots = sizeof(JNIInvokeInterface_) / sizeof(void*);
  // The table is filled through a plain array of pointers, so every slot, reserved ones included,
  // starts as an aborting stub.
  void* slots[kVmSlots];
  fillUnknownVm(slots, std::make_integer_sequence<int, kVmSlots>());
  std::memcpy(&invocation, slots, sizeof slots);
  invocation.GetEnv = GetEnv;
  vm.functions = &invocation;
}

void build() {
  // The VM is built first, so the vm that GetJavaVM returns is ready.
  buildVm();
  void* slots[kSlots];
  fillUnknown(slots, std::make_integer_sequence<int, kSlots>());
  // The stubs are copied over the whole table; the assignments below replace only the functions
  // the host provides.
  std::memcpy(&table, slots, sizeof slots);
  table.GetVersion = GetVersion;
  table.GetJavaVM = GetJavaVM;
  table.FindClass = FindClass;
  table.GetObjectClass = GetObjectClass;
  table.GetMethodID = GetMethodID;
  table.CallLongMethod = CallLongMethod;
  table.CallLongMethodV = CallLongMethodV;
  table.CallLongMethodA = CallLongMethodA;
  table.CallBooleanMethodV = CallBooleanMethodV;
  table.CallVoidMethod = CallVoidMethod;
  table.CallVoidMethodV = CallVoidMethodV;
  table.NewObject = NewObject;
  table.NewObjectV = NewObjectV;
  table.NewGlobalRef = NewGlobalRef;
  table.DeleteGlobalRef = DeleteGlobalRef;
  table.DeleteLocalRef = DeleteLocalRef;
  table.NewLocalRef = NewLocalRef;
  table.PushLocalFrame = PushLocalFrame;
  table.PopLocalFrame = PopLocalFrame;
  table.EnsureLocalCapacity = EnsureLocalCapacity;
  table.IsSameObject = IsSameObject;
  table.ExceptionOccurred = ExceptionOccurred;
  table.ExceptionCheck = ExceptionCheck;
  table.ExceptionDescribe = ExceptionDescribe;
  table.ExceptionClear = ExceptionClear;
  table.Throw = Throw;
  table.ThrowNew = ThrowNew;
  table.NewStringUTF = NewStringUTF;
  table.NewString = NewString;
  table.GetStringUTFChars = GetStringUTFChars;
  table.ReleaseStringUTFChars = ReleaseStringUTFChars;
  table.GetStringUTFLength = GetStringUTFLength;
  table.GetArrayLength = GetArrayLength;
  table.NewObjectArray = NewObjectArray;
  table.GetObjectArrayElement = GetObjectArrayElement;
  table.SetObjectArrayElement = SetObjectArrayElement;
  table.GetDirectBufferAddress = GetDirectBufferAddress;
  table.GetDirectBufferCapacity = GetDirectBufferCapacity;
// The templates take jarray and plain element pointers, while each table slot has its own type,
// such as jintArray, so each entry is cast to its slot's exact type.
#define HOST_ARRAY(Name, E, T)                                                                             \
  table.New##Name##Array = reinterpret_cast<decltype(table.New##Name##Array)>(&newPrimitiveArray<E>);     \
  table.Get##Name##ArrayElements =                                                                       \
      reinterpret_cast<decltype(table.Get##Name##ArrayElements)>(&getElements<E, T>);                    \
  table.Release##Name##ArrayElements =                                                                   \
      reinterpret_cast<decltype(table.Release##Name##ArrayElements)>(&releaseElements<E, T>);            \
  table.Get##Name##ArrayRegion = reinterpret_cast<decltype(table.Get##Name##ArrayRegion)>(&getRegion<E, T>); \
  table.Set##Name##ArrayRegion = reinterpret_cast<decltype(table.Set##Name##ArrayRegion)>(&setRegion<E, T>);
  HOST_ARRAY(Boolean, 'Z', jboolean)
  HOST_ARRAY(Byte, 'B', jbyte)
  HOST_ARRAY(Char, 'C', jchar)
  HOST_ARRAY(Short, 'S', jshort)
  HOST_ARRAY(Int, 'I', jint)
  HOST_ARRAY(Long, 'J', jlong)
  HOST_ARRAY(Float, 'F', jfloat)
  HOST_ARRAY(Double, 'D', jdouble)
#undef HOST_ARRAY
  env.functions = &table;
}

}  // namespace

Object* newObject(Object::Kind kind, const std::string& className) {
  Object* o = new Object{};
  o->kind = kind;
  o->className = className;
  everything.push_back(o);
  return o;
}

// This returns the same Class for a name every time, making it on the first request.
Object* classNamed(const std::string& name) {
  auto found = classes.find(name);
  if (found != classes.end()) return found->second;
  Object* c = newObject(Object::Class, name);
  classes[name] = c;
  return c;
}

Object* newString(const std::string& modifiedUtf8) {
  Object* s = newObject(Object::String, "java/lang/String");
  s->text = modifiedUtf8;
  return s;
}

int elementSize(char element) {
  switch (element) {
    case 'Z': case 'B': return 1;
    case 'C': case 'S': return 2;
    case 'I': case 'F': return 4;
    // The default size of 8 covers J and D.
    default: return 8;
  }
}

Object* newArray(char element, int length) {
  Object* a = newObject(Object::Array, std::string("[") + element);
  a->element = element;
  if (element == 'L') {
    a->objects.assign(length, nullptr);
  } else {
    // The size is length times element size: three ints take 12 bytes.
    a->data.assign(static_cast<std::size_t>(length) * elementSize(element), 0);
  }
  return a;
}

std::string describe(Object* o) {
  if (o == nullptr) return "null";
  char number[64];
  switch (o->kind) {
    case Object::String: return "\"" + o->text + "\"";
    case Object::Built: return o->text;
    case Object::Array: {
      std::string out = "[";
      std::size_t count = o->element == 'L' ? o->objects.size() : o->data.size() / elementSize(o->element);
      for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        // For an object array the step is 0, and at goes unused.
        const std::uint8_t* at = o->data.data() + i * (o->element == 'L' ? 0 : elementSize(o->element));
        switch (o->element) {
          case 'L': out += describe(o->objects[i]); continue;
          case 'Z': case 'B': std::snprintf(number, sizeof number, "%d", *at); break;
          case 'I': std::snprintf(number, sizeof number, "%d", *reinterpret_cast<const std::int32_t*>(at)); break;
          case 'J':
            std::snprintf(number, sizeof number, "%lld", static_cast<long long>(*reinterpret_cast<const std::int64_t*>(at)));
            break;
          case 'F': std::snprintf(number, sizeof number, "%g", *reinterpret_cast<const float*>(at)); break;
          case 'D': std::snprintf(number, sizeof number, "%g", *reinterpret_cast<const double*>(at)); break;
          default: std::snprintf(number, sizeof number, "?"); break;
        }
        out += number;
      }
      return out + "]";
    }
    default: return o->className;
  }
}

std::string formatArguments(const std::string& descriptor, va_list args) {
  std::string out;
  char number[64];
  // The arguments are read in descriptor order: (J[BLjava/lang/String;)V with 5, a byte array and
  // "x" gives 5, [1, 2], "x".
  for (std::size_t i = 1; i < descriptor.size() && descriptor[i] != ')'; ++i) {
    if (!out.empty()) out += ", ";
    char type = descriptor[i];
    if (type == 'L' || type == '[') {
      while (descriptor[i] == '[') ++i;
      if (descriptor[i] == 'L') i = descriptor.find(';', i);
      out += describe(reinterpret_cast<Object*>(va_arg(args, jobject)));
      continue;
    }
    switch (type) {
      case 'J': std::snprintf(number, sizeof number, "%lld", static_cast<long long>(va_arg(args, jlong))); break;
      // Varargs promote float to double, so F is read as a double too.
      case 'F': case 'D': std::snprintf(number, sizeof number, "%g", va_arg(args, double)); break;
      default: std::snprintf(number, sizeof number, "%d", va_arg(args, int)); break;  // Z B C S I, promoted
    }
    out += number;
  }
  return out;
}

JNIEnv* environment() {
  static bool built = false;
  // The env is built once; later calls return the same env.
  if (!built) build();
  built = true;
  return &env;
}

std::uint64_t exchangeAdapter(Object* wrapper, std::uint64_t handle) {
  const Serial serial;
  // The lock lets a native reading the adapter through CallLongMethod see either the old handle or
  // the new one.
  std::uint64_t old = wrapper->adapter;
  wrapper->adapter = handle;
  return old;
}

std::uint64_t globalRefCount() {
  std::uint64_t count = 0;
  // The counts are summed over every object, so after a case that released all its global
  // references the sum is 0.
  for (Object* o : everything) count += o->globalRefs;
  return count;
}

}  // namespace host
