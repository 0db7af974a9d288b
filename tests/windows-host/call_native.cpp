// The call itself, in assembly: the arguments passed as the VM passes a
// native's, the callee-saved registers loaded with marks, and afterwards the
// stack and the marks compared, so that a convention mismatch anywhere on the
// way shows as a failure, not as a crash somewhere later. A fault inside the
// native ends the call through longjmp.
//
// x86: the words pushed (stdcall: the callee pops them); EBX, ESI and EDI marked.
// x86-64: Microsoft's one convention: the first four slots in RCX, RDX, R8 and
// R9 and, at once, in XMM0 to XMM3 (the native reads whichever its parameter
// type calls for), the rest on the stack above 32 bytes of home space, the
// caller's to pop; RBX, RSI, RDI and R12 to R15 marked.
#include "native_call.h"

#include <csetjmp>

#if defined(__x86_64__)
extern "C" {
void host_call_native(void* function, const std::uint64_t* slots, int count);
extern std::uint64_t host_result, host_registers_kept;
extern std::int64_t host_stack_delta;
}

__asm__(
    "  .text\n"
    "  .globl host_call_native\n"
    "host_call_native:\n"
    "  pushq %rbp\n"
    "  movq %rsp, %rbp\n"
    "  pushq %rbx\n"
    "  pushq %rsi\n"
    "  pushq %rdi\n"
    "  pushq %r12\n"
    "  pushq %r13\n"
    "  pushq %r14\n"
    "  pushq %r15\n"
    "  movq %rcx, %r10\n"
    "  movq %rdx, %r11\n"
    // Room for every slot (at least the four of the home space), 16-aligned.
    "  movslq %r8d, %rcx\n"
    "  cmpq $4, %rcx\n"
    "  jge 1f\n"
    "  movq $4, %rcx\n"
    "1:\n"
    "  leaq 15(,%rcx,8), %rax\n"
    "  andq $-16, %rax\n"
    "  subq %rax, %rsp\n"
    "  andq $-16, %rsp\n"
    "  movq %rsp, host_saved_rsp(%rip)\n"
    // Slot i at 8*i above the stack's top: the first four in the home space.
    "  movslq %r8d, %rcx\n"
    "2:\n"
    "  testq %rcx, %rcx\n"
    "  jz 3f\n"
    "  movq -8(%r11,%rcx,8), %rax\n"
    "  movq %rax, -8(%rsp,%rcx,8)\n"
    "  decq %rcx\n"
    "  jmp 2b\n"
    "3:\n"
    "  movq 0(%rsp), %rcx\n"
    "  movq 8(%rsp), %rdx\n"
    "  movq 16(%rsp), %r8\n"
    "  movq 24(%rsp), %r9\n"
    "  movq %rcx, %xmm0\n"
    "  movq %rdx, %xmm1\n"
    "  movq %r8, %xmm2\n"
    "  movq %r9, %xmm3\n"
    "  movabsq $0x5EB05EB05EB05EB0, %rbx\n"
    "  movabsq $0x5151000051510000, %rsi\n"
    "  movabsq $0xD1D1D1D1D1D1D1D1, %rdi\n"
    "  movabsq $0x1212121212121212, %r12\n"
    "  movabsq $0x1313131313131313, %r13\n"
    "  movabsq $0x1414141414141414, %r14\n"
    "  movabsq $0x1515151515151515, %r15\n"
    "  call *%r10\n"
    "  movq %rax, host_result(%rip)\n"
    "  movq %rsp, %rcx\n"
    "  subq host_saved_rsp(%rip), %rcx\n"
    "  movq %rcx, host_stack_delta(%rip)\n"
    "  xorl %eax, %eax\n"
    "  movabsq $0x5EB05EB05EB05EB0, %rcx\n"
    "  cmpq %rcx, %rbx\n"
    "  jne 4f\n"
    "  movabsq $0x5151000051510000, %rcx\n"
    "  cmpq %rcx, %rsi\n"
    "  jne 4f\n"
    "  movabsq $0xD1D1D1D1D1D1D1D1, %rcx\n"
    "  cmpq %rcx, %rdi\n"
    "  jne 4f\n"
    "  movabsq $0x1212121212121212, %rcx\n"
    "  cmpq %rcx, %r12\n"
    "  jne 4f\n"
    "  movabsq $0x1313131313131313, %rcx\n"
    "  cmpq %rcx, %r13\n"
    "  jne 4f\n"
    "  movabsq $0x1414141414141414, %rcx\n"
    "  cmpq %rcx, %r14\n"
    "  jne 4f\n"
    "  movabsq $0x1515151515151515, %rcx\n"
    "  cmpq %rcx, %r15\n"
    "  jne 4f\n"
    "  movl $1, %eax\n"
    "4:\n"
    "  movq %rax, host_registers_kept(%rip)\n"
    "  leaq -56(%rbp), %rsp\n"
    "  popq %r15\n"
    "  popq %r14\n"
    "  popq %r13\n"
    "  popq %r12\n"
    "  popq %rdi\n"
    "  popq %rsi\n"
    "  popq %rbx\n"
    "  popq %rbp\n"
    "  ret\n"
    "\n"
    "  .data\n"
    "  .balign 8\n"
    "  .globl host_result, host_stack_delta, host_registers_kept\n"
    "host_saved_rsp: .quad 0\n"
    "host_result: .quad 0\n"
    "host_stack_delta: .quad 0\n"
    "host_registers_kept: .quad 0\n"
    "  .text\n");
#else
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
#endif

namespace host {
namespace {

// A native that faults (a result pointer taken from an argument, a table entry
// that is not there) fails its case; the run goes on with the next one.
#if defined(__x86_64__)
// Without unwinding: no frame between the handler and the host's (the thunk's
// among them) needs unwind information.
void* recovery[5];
#define HOST_SETJMP(buffer) __builtin_setjmp(buffer)
#define HOST_LONGJMP(buffer) __builtin_longjmp(buffer, 1)
#else
std::jmp_buf recovery;
#define HOST_SETJMP(buffer) setjmp(buffer)
#define HOST_LONGJMP(buffer) std::longjmp(buffer, 1)
#endif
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
  HOST_LONGJMP(recovery);
}

bool callGuarded(void* function, const std::vector<Word>& words) {
  if (HOST_SETJMP(recovery) != 0) return false;
  inNative = true;
  host_call_native(function, words.data(), static_cast<int>(words.size()));
  inNative = false;
  return true;
}

}  // namespace

void catchFaults() { AddVectoredExceptionHandler(1, onFault); }

NativeCall callNative(void* function, const std::vector<Word>& words) {
  NativeCall call;
  if (!callGuarded(function, words)) {
    call.faulted = true;
    call.faultCode = faultCode;
    call.faultAddress = faultAddress;
    return call;
  }
#if defined(__x86_64__)
  call.result = host_result;
  call.stackDelta = static_cast<std::int32_t>(host_stack_delta);
#else
  call.result = (static_cast<std::uint64_t>(host_result_high) << 32) | host_result_low;
  call.stackDelta = host_stack_delta;
#endif
  call.registersKept = host_registers_kept != 0;
  return call;
}


}  // namespace host
