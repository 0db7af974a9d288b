#include "out_array.h"

namespace nimbrel {

bool checkOutArray(After after, jarray array) {
  if (after.rejected()) return false;
  JNIEnv* env = after.env();
  if (array == nullptr) {
    throwNullPointer(env, "out-array is null");
    return false;
  }
  if (env->GetArrayLength(array) < 1) {
    throwIndexOutOfBounds(env, "out-array has no element 0");
    return false;
  }
  return true;
}

}  // namespace nimbrel
