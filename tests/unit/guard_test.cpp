// The guard's questions to the VM: each ExceptionCheck is a crossing that a
// native pays on every call, and Java sees only the exceptions, never how
// often the bridge asked for them.
#include <gtest/gtest.h>

#include <string>

#include "jni/guard.h"

namespace nimbrel {
namespace {

// A JNIEnv whose only function is ExceptionCheck, which counts its calls.
class CountingVm {
 public:
  explicit CountingVm(bool pending) : pending_(pending) {
    table_.ExceptionCheck = &exceptionCheck;
    env_.functions = &table_;
    current = this;
  }
  ~CountingVm() { current = nullptr; }

  JNIEnv* env() { return &env_; }
  int checks() const { return checks_; }

 private:
  static jboolean JNICALL exceptionCheck(JNIEnv*) {
    ++current->checks_;
    return current->pending_ ? JNI_TRUE : JNI_FALSE;
  }

  static inline CountingVm* current = nullptr;
  JNINativeInterface_ table_{};
  JNIEnv env_{};
  bool pending_;
  int checks_ = 0;
};

// One step of a native, as the guard hears of it: 'u' a JNI call whose result
// does not tell whether it threw (getPointer), 'f' a JNI call whose result
// told that it failed, '?' the question whether anything was rejected.
struct Case {
  const char* steps;
  bool pendingInVm;
  bool answer;  // of the last question
  int checks;
};

TEST(Guard, AsksTheVmOnlyWhenNoStepHasTold) {
  const Case cases[] = {
      // A native starts with nothing pending.
      {"??", false, false, 0},
      // getPointer, then the holders and the native's own question: one check.
      {"u???", false, false, 1},
      {"u???", true, true, 1},
      // A holder whose JNI call failed has said so.
      {"f?", true, true, 0},
      {"u?f?", true, true, 1},
      // A rejection stands, whatever is called after it.
      {"fu?", true, true, 0},
      // The adapter's lookup after the Steamworks call asks afresh.
      {"u?u?", false, false, 2},
  };
  for (const Case& c : cases) {
    CountingVm vm(c.pendingInVm);
    Guard guard(vm.env());
    bool answer = false;
    for (const char* step = c.steps; *step != '\0'; ++step) {
      if (*step == 'u') guard.mayHaveThrown();
      if (*step == 'f') guard.failed();
      if (*step == '?') answer = guard.rejected();
    }
    EXPECT_EQ(answer, c.answer) << c.steps;
    EXPECT_EQ(vm.checks(), c.checks) << c.steps;
  }
}

}  // namespace
}  // namespace nimbrel
