// How each failable JNI function fails when a VM cannot do what it is asked:
// what it returns and which exception, if any, it leaves pending. Everything
// else about a failure point (which call, which of its calls) is the session's.
#pragma once

#include <cstddef>

namespace faults {

struct FailureRule {
  const char* function;
  // The class of the exception left pending, or null: some functions report a
  // failure by their result alone (NewGlobalRef, GetDirectBufferAddress).
  const char* thrown;
  // The result of a function that returns an integer (PushLocalFrame's
  // JNI_ENOMEM, GetDirectBufferCapacity's -1); pointers come back null.
  long long code;
};

// The rule of `function`, or null when that function is not made to fail.
const FailureRule* ruleFor(const char* function);

// Every rule, for a test that sweeps them all.
const FailureRule* rules(std::size_t& count);

// The calls JNI allows while an exception is pending: the exception calls, the
// releases and deletions, and the local frames.
bool allowedWithPending(const char* function);

}  // namespace faults
