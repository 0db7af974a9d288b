// Calls a native with its arguments as 32-bit words, the way the VM does, and
// tells how it came back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace host {

struct NativeCall {
  std::uint64_t result = 0;      // EDX:EAX
  std::int32_t stackDelta = 0;   // 0 when the callee popped exactly its arguments (stdcall)
  bool registersKept = false;    // EBX, ESI and EDI as they were
  bool faulted = false;          // the native raised an access violation or the like
  DWORD faultCode = 0;
  void* faultAddress = nullptr;
};

// Installs the handler that turns a fault inside a native into a failed call.
void catchFaults();
NativeCall callNative(void* function, const std::vector<std::uint32_t>& words);

}  // namespace host
