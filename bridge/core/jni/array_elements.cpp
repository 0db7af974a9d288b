#include "array_elements.h"

namespace nimbrel {

bool checkArrayCount(After after, jarray array, jint count) {
  if (after.rejected()) return false;
  JNIEnv* env = after.env();
  if (array == nullptr) {
    throwNullPointer(env, "array is null");
    return false;
  }
  if (count < 0 || count > env->GetArrayLength(array)) {
    throwIndexOutOfBounds(env, "count lies outside the array");
    return false;
  }
  return true;
}

}  // namespace nimbrel
