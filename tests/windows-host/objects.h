// The Java side as the host keeps it: classes, strings, arrays, direct
// buffers, wrapper and listener objects and the objects the bridge builds,
// each a jobject of its own, and what the natives did with them.
#pragma once

#include <jni.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

struct Object {
  enum Kind { Class, String, Array, Buffer, Wrapper, Listener, Built, Throwable } kind;
  std::string className;          // the class of the object; for a Class, the class it names
  std::string text;               // String: modified UTF-8; Built: "Class(arguments)"; Throwable: message
  char element = 0;               // Array: Z B C S I J F D, or L for objects
  std::vector<std::uint8_t> data;  // Array: the primitive elements; Buffer: the memory
  std::vector<Object*> objects;   // Array of L
  std::uint64_t pointer = 0, adapter = 0;  // Wrapper: what getPointer and getNativeAdapter return
  std::string missingMethod, throwingMethod;  // Listener: a method it lacks, one that throws
  int bufferElementSize = 1;      // Buffer: 1 for bytes, 8 for longs and doubles
  bool readOnly = false;          // Buffer: isReadOnly answers true, as for asReadOnlyBuffer
  int globalRefs = 0;
};

struct Method {
  std::string className, name, descriptor;
};

// What the natives did, checked case by case.
struct Trace {
  std::vector<std::string> listenerCalls;  // "name(arguments)" of every CallVoidMethod on a listener
  std::vector<std::string> errors;         // misuse of the JNI: each fails the case
  std::vector<std::string> described;      // exceptions given to ExceptionDescribe
  Object* pending = nullptr;               // the pending exception
  int openStrings = 0, openElements = 0, frames = 0;
};

// Each thread's own, as JNI keeps the pending exception per thread.
extern thread_local Trace trace;

Object* newObject(Object::Kind kind, const std::string& className);
Object* classNamed(const std::string& name);
Object* newString(const std::string& modifiedUtf8);
Object* newArray(char element, int length);
int elementSize(char element);
// "null", "\"text\"", "[1, 2]", "Class(arguments)" or the class name.
std::string describe(Object* object);
// Formats the arguments of a method with this descriptor, as "a, b, c".
std::string formatArguments(const std::string& descriptor, va_list args);

JNIEnv* environment();
// Sets what the wrapper's getNativeAdapter answers, under the lock its callers take; returns what it answered.
std::uint64_t exchangeAdapter(Object* wrapper, std::uint64_t handle);
std::uint64_t globalRefCount();

}  // namespace host
