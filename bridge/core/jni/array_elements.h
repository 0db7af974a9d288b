// The elements of a Java input array, pinned or copied by the VM, for the
// length of one Steamworks call. The count the caller passes must lie within
// the array: null is rejected with NullPointerException, a negative count or
// one beyond the array's length with ArrayIndexOutOfBoundsException. Steamworks
// only reads these elements, so they are released without copying back.
#pragma once

#include <jni.h>

#include "array_traits.h"
#include "guard.h"

namespace nimbrel {

// Reports a null array or a count outside it to the guard; true when the
// count may be used.
bool checkArrayCount(Guard& guard, jarray array, jint count);

template <class Element>
class ArrayElements {
 public:
  using Array = typename ArrayTraits<Element>::Array;

  ArrayElements(Guard& guard, Array array, jint count) : env_(guard.env()), array_(array) {
    if (!checkArrayCount(guard, array, count)) return;
    elements_ = (env_->*ArrayTraits<Element>::getElements)(array, nullptr);
    if (elements_ == nullptr) guard.failed();  // OutOfMemoryError pending
  }
  ~ArrayElements() {
    if (elements_ != nullptr) (env_->*ArrayTraits<Element>::releaseElements)(array_, elements_, JNI_ABORT);
  }
  ArrayElements(const ArrayElements&) = delete;
  ArrayElements& operator=(const ArrayElements&) = delete;

  Element* get() const { return elements_; }

 private:
  JNIEnv* env_;
  Array array_;
  Element* elements_ = nullptr;
};

}  // namespace nimbrel
