// Calls a native with its arguments as the VM passes them, and tells how it
// came back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace host {

// One argument's place: a 32-bit stack word on x86 (a long or double takes
// two), a 64-bit register or stack slot on x86-64.
using Word = std::uintptr_t;

struct NativeCall {
  std::uint64_t result = 0;      // EDX:EAX on x86, RAX on x86-64
  std::int32_t stackDelta = 0;   // 0 when the stack is as before (x86: the callee popped exactly its arguments)
  bool registersKept = false;    // the callee-saved registers as they were
  bool faulted = false;          // the native raised an access violation or the like
  DWORD faultCode = 0;
  void* faultAddress = nullptr;
};

// Installs the handler that turns a fault inside a native into a failed call.
void catchFaults();
NativeCall callNative(void* function, const std::vector<Word>& words);

}  // namespace host
