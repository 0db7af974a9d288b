// The call itself, in assembly: the words pushed as the VM pushes a native's
// arguments (stdcall: the callee pops them), the callee-saved registers loaded
// with marks, and afterwards the stack and the marks compared, so that a
// convention mismatch anywhere on the way shows as a failure, not as a crash
// somewhere later. A fault inside the native ends the call through longjmp.
#include "native_call.h"

#include <csetjmp>

extern "C" {
// void host_call_native(void* function, const uint32_t* words, int count);
// results in host_result_low, host_result_high, host_stack_delta, host_registers_kept
void host_call_native(void* function, const std::uint32_t* words, int count);
extern std::uint32_t host_result_low, host_result_high, host_registers_kept;
extern std::int32_t host_stack_delta;
}

__asm__(
    "  .text\n"
    "  .globl _host_call_native\n"
    "_host_call_native:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  pushl %ebx\n"
    "  pushl %esi\n"
    "  pushl %edi\n"
    "  movl 12(%ebp), %esi\n"
    "  movl 16(%ebp), %ecx\n"
    "  movl %esp, _host_saved_esp\n"
    "1:\n"
    "  testl %ecx, %ecx\n"
    "  jz 2f\n"
    "  pushl -4(%esi,%ecx,4)\n"
    "  decl %ecx\n"
    "  jmp 1b\n"
    "2:\n"
    "  movl $0x5EB05EB0, %ebx\n"
    "  movl $0x51510000, %esi\n"
    "  movl $0xD1D1D1D1, %edi\n"
    "  call *8(%ebp)\n"
    "  movl %eax, _host_result_low\n"
    "  movl %edx, _host_result_high\n"
    "  movl %esp, %ecx\n"
    "  subl _host_saved_esp, %ecx\n"
    "  movl %ecx, _host_stack_delta\n"
    "  xorl %eax, %eax\n"
    "  cmpl $0x5EB05EB0, %ebx\n"
    "  jne 3f\n"
    "  cmpl $0x51510000, %esi\n"
    "  jne 3f\n"
    "  cmpl $0xD1D1D1D1, %edi\n"
    "  jne 3f\n"
    "  movl $1, %eax\n"
    "3:\n"
    "  movl %eax, _host_registers_kept\n"
    "  movl _host_saved_esp, %esp\n"
    "  popl %edi\n"
    "  popl %esi\n"
    "  popl %ebx\n"
    "  popl %ebp\n"
    "  ret\n"
    "\n"
    "  .data\n"
    "  .globl _host_result_low, _host_result_high, _host_stack_delta, _host_registers_kept\n"
    "_host_saved_esp: .long 0\n"
    "_host_result_low: .long 0\n"
    "_host_result_high: .long 0\n"
    "_host_stack_delta: .long 0\n"
    "_host_registers_kept: .long 0\n"
    // Back to code for what the compiler emits after this block.
    "  .text\n"
);

namespace host {
namespace {

// A native that faults (a result pointer taken from an argument, a table entry
// that is not there) fails its case; the run goes on with the next one.
std::jmp_buf recovery;
volatile bool inNative = false;
DWORD faultCode = 0;
void* faultAddress = nullptr;

LONG CALLBACK onFault(EXCEPTION_POINTERS* info) {
  DWORD code = info->ExceptionRecord->ExceptionCode;
  bool fault = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
               code == EXCEPTION_PRIV_INSTRUCTION || code == EXCEPTION_STACK_OVERFLOW ||
               code == EXCEPTION_INT_DIVIDE_BY_ZERO;
  if (!inNative || !fault) return EXCEPTION_CONTINUE_SEARCH;
  inNative = false;
  faultCode = code;
  faultAddress = info->ExceptionRecord->ExceptionAddress;
  std::longjmp(recovery, 1);
}

bool callGuarded(void* function, const std::vector<std::uint32_t>& words) {
  if (setjmp(recovery) != 0) return false;
  inNative = true;
  host_call_native(function, words.data(), static_cast<int>(words.size()));
  inNative = false;
  return true;
}

}  // namespace

void catchFaults() { AddVectoredExceptionHandler(1, onFault); }

NativeCall callNative(void* function, const std::vector<std::uint32_t>& words) {
  NativeCall call;
  if (!callGuarded(function, words)) {
    call.faulted = true;
    call.faultCode = faultCode;
    call.faultAddress = faultAddress;
    return call;
  }
  call.result = (static_cast<std::uint64_t>(host_result_high) << 32) | host_result_low;
  call.stackDelta = host_stack_delta;
  call.registersKept = host_registers_kept != 0;
  return call;
}


}  // namespace host
