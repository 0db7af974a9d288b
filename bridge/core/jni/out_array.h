// A one-element Java array through which a native hands back an extra value.
// The array is checked when the holder is made, before Steamworks is called:
// null is rejected with NullPointerException, an empty array with
// ArrayIndexOutOfBoundsException. Only element 0 is ever written.
#pragma once

#include <jni.h>

#include <type_traits>

#include "array_traits.h"
#include "booleans.h"
#include "guard.h"
#include "java_string.h"
#include "local_ref.h"

namespace nimbrel {

void checkOutArray(Guard& guard, jarray array);

template <class Element>
class OutArray {
 public:
  using Array = typename ArrayTraits<Element>::Array;

  OutArray(Guard& guard, Array array) : env_(guard.env()), array_(array) { checkOutArray(guard, array); }

  template <class Value>
  void set(Value value) {
    Element element = convert(value);
    (env_->*ArrayTraits<Element>::setRegion)(array_, 0, 1, &element);
  }

 private:
  template <class Value>
  static Element convert(Value value) {
    if constexpr (std::is_same_v<Element, jboolean>) {
      return toJBoolean(value);
    } else {
      return static_cast<Element>(value);
    }
  }

  JNIEnv* env_;
  Array array_;
};

// An out-array of objects (String[], or an array of a class the bridge builds).
class OutObjectArray {
 public:
  OutObjectArray(Guard& guard, jobjectArray array) : env_(guard.env()), array_(array) {
    checkOutArray(guard, array);
  }

  void set(jobject value) { env_->SetObjectArrayElement(array_, 0, value); }

 private:
  JNIEnv* env_;
  jobjectArray array_;
};

}  // namespace nimbrel
