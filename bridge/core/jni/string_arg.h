// A Java string argument as the C string Steamworks reads: the VM's own
// characters when they are already standard UTF-8, a converted copy otherwise.
// The characters are released when the holder goes out of scope; a native
// with several string arguments holds them in one StringArgs, which releases
// them in argument order (separate holders would go in reverse).
#pragma once

#include <jni.h>

#include <cstddef>
#include <optional>

#include "native_array.h"

namespace nimbrel {

class StringArg {
 public:
  // A null string is rejected (NullPointerException pending, holder empty).
  StringArg(JNIEnv* env, jstring string);
  ~StringArg();
  StringArg(const StringArg&) = delete;
  StringArg& operator=(const StringArg&) = delete;

  // Gives the characters back now; the holder is empty afterwards.
  void release();

  const char* get() const { return text_; }
  operator const char*() const { return text_; }
  explicit operator bool() const { return text_ != nullptr; }

 private:
  JNIEnv* env_;
  jstring string_;
  const char* chars_ = nullptr;
  const char* text_ = nullptr;
  std::optional<NativeArray<char>> standard_;
};

// The string arguments of one native, taken in argument order (a null one
// rejects the call and the later ones are not taken) and released in the same
// order.
template <std::size_t Count>
class StringArgs {
 public:
  template <class... Strings>
  StringArgs(JNIEnv* env, Strings... strings) : args_{StringArg(env, strings)...} {
    static_assert(sizeof...(Strings) == Count, "one holder per string argument");
  }
  ~StringArgs() {
    for (StringArg& arg : args_) arg.release();
  }
  StringArgs(const StringArgs&) = delete;
  StringArgs& operator=(const StringArgs&) = delete;

  const char* operator[](std::size_t index) const { return args_[index].get(); }

 private:
  StringArg args_[Count];
};

template <class... Strings>
StringArgs(JNIEnv*, Strings...) -> StringArgs<sizeof...(Strings)>;

}  // namespace nimbrel
