/*
 * Checks an out-array before Steamworks is called, so that a later write to element 0 cannot fail.
 */
#include "out_array.h"

namespace nimbrel {

void checkOutArray(Guard& guard, jarray array) {
  if (guard.rejected()) return;
  if (array == nullptr) {
    guard.throwNullPointer("out-array is null");
  } else if (guard.env()->GetArrayLength(array) < 1) {
    guard.throwIndexOutOfBounds("out-array has no element 0");
  }
}

}  // namespace nimbrel
