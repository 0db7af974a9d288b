/*
 * Checks the array and count an ArrayElements holder will pin, before any elements are taken.
 */
#include "array_elements.h"

namespace nimbrel {

bool checkArrayCount(Guard& guard, jarray array, jint count) {
  if (guard.rejected()) return false;
  if (array == nullptr) {
    guard.throwNullPointer("array is null");
    return false;
  }
  // A count equal to the array's length is allowed.
  if (count < 0 || count > guard.env()->GetArrayLength(array)) {
    guard.throwIndexOutOfBounds("count lies outside the array");
    return false;
  }
  return true;
}

}  // namespace nimbrel
