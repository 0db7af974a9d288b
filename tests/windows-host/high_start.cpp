// The host's start on x86-64: takes every free range of the address space
// below 4 GiB, then loads the host (windows_host.dll) and runs it. The C runtime
// that the host brings, and with it the heap every later malloc draws from,
// loads only then, so everything nimbrel.dll allocates (its listener adapters
// among them) sits above 4 GiB, where a handle cut to its low 32 bits names
// another address. This program itself imports kernel32 alone, so nothing has
// made a heap of its kind before.
#include <windows.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t kFourGiB = std::uintptr_t{1} << 32;
constexpr std::uintptr_t kGranularity = 0x10000;

void takeLowAddressSpace() {
  std::uintptr_t at = kGranularity;
  MEMORY_BASIC_INFORMATION region;
  while (at < kFourGiB && VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) == sizeof region) {
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(region.BaseAddress);
    std::uintptr_t end = base + region.RegionSize;
    if (end > kFourGiB) end = kFourGiB;
    if (region.State == MEM_FREE) {
      const std::uintptr_t start = (base + kGranularity - 1) & ~(kGranularity - 1);
      if (start < end) VirtualAlloc(reinterpret_cast<void*>(start), end - start, MEM_RESERVE, PAGE_NOACCESS);
    }
    at = end > at ? end : at + kGranularity;
  }
}

void say(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, lstrlenA(text), &written, nullptr);
}

}  // namespace

extern "C" void __cdecl highStart() {
  // As the x86 host's first line: wine has started the host (tests/wine/session.sh).
  say("windows_host: started\n");
  takeLowAddressSpace();
  HMODULE host = LoadLibraryA("windows_host.dll");
  if (host == nullptr) {
    say("cannot load windows_host.dll\n");
    ExitProcess(3);
  }
  auto hostMain = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(host, "host_main")));
  if (hostMain == nullptr) {
    say("windows_host.dll has no host_main\n");
    ExitProcess(3);
  }
  ExitProcess(static_cast<UINT>(hostMain()));
}
