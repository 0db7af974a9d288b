// A Java string argument as the C string Steamworks reads: the VM's own
// characters when they are already standard UTF-8, a converted copy otherwise.
// The characters are released when the holder goes out of scope; a native
// with several string arguments holds them in one StringArgs, which releases
// them in argument order (separate holders would go in reverse).
#pragma once

#include <jni.h>

#include <cstddef>

#include "guard.h"
#include "native_array.h"
#include "utf8.h"

namespace nimbrel {

class StringArg {
 public:
  // A null string is rejected (NullPointerException pending, holder empty), and
  // so is one that holds U+0000 (IllegalArgumentException): Steamworks reads C
  // strings, and cutting the text there would hand on another name than the
  // game asked for ("save.dat\0.png" would become "save.dat"). Inline, as is
  // the release: they run for every string argument of every call, and most of
  // them are the VM's two JNI calls and a scan.
  [[gnu::always_inline]] StringArg(Guard& guard, jstring string) : env_(guard.env()), string_(string) {
    if (guard.rejected()) return;
    if (string == nullptr) {
      guard.throwNullPointer("string argument is null");
      return;
    }
    jboolean isCopy = JNI_FALSE;
    chars_ = env_->GetStringUTFChars(string, &isCopy);
    if (chars_ == nullptr) {
      guard.failed();  // OutOfMemoryError pending
      return;
    }
    if (zentrobe::utf8::needsStandardForm(chars_)) {
      useStandardForm(guard);
    } else {
      text_ = chars_;
    }
  }
  ~StringArg() { release(); }
  StringArg(const StringArg&) = delete;
  StringArg& operator=(const StringArg&) = delete;

  // Gives the characters back now; the holder is empty afterwards.
  void release() {
    if (chars_ != nullptr) env_->ReleaseStringUTFChars(string_, chars_);
    chars_ = nullptr;
    text_ = nullptr;
    standard_ = NativeArray<char>();
  }

  const char* get() const { return text_; }
  operator const char*() const { return text_; }

 private:
  // Steamworks gets a converted copy (or, without memory for one, nothing).
  void useStandardForm(Guard& guard);

  JNIEnv* env_;
  jstring string_;
  const char* chars_ = nullptr;
  const char* text_ = nullptr;
  NativeArray<char> standard_;
};

// The string arguments of one native, taken in argument order (a null one
// rejects the call and the later ones are not taken) and released in the same
// order.
template <std::size_t Count>
class StringArgs {
 public:
  template <class... Strings>
  StringArgs(Guard& guard, Strings... strings) : args_{StringArg(guard, strings)...} {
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
StringArgs(Guard&, Strings...) -> StringArgs<sizeof...(Strings)>;

}  // namespace nimbrel
