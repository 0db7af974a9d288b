#include "high_memory.h"

#include <cstdint>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace standin {
namespace {

constexpr std::uintptr_t kLowest = sizeof(void*) == 4 ? std::uintptr_t{0x80000000u} : std::uintptr_t{1} << 32;

// Asks for the block at `at`; what the system hands back elsewhere is given back.
void* claim(std::uintptr_t at, std::size_t size) {
#if defined(_WIN32)
  void* got = VirtualAlloc(reinterpret_cast<void*>(at), size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (got != nullptr && reinterpret_cast<std::uintptr_t>(got) < kLowest) {
    VirtualFree(got, 0, MEM_RELEASE);
    got = nullptr;
  }
  return got;
#else
  void* got = mmap(reinterpret_cast<void*>(at), size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got == MAP_FAILED) return nullptr;
  if (reinterpret_cast<std::uintptr_t>(got) < kLowest) {
    munmap(got, size);
    return nullptr;
  }
  return got;
#endif
}

}  // namespace

void* highMemory(std::size_t size) {
  if constexpr (sizeof(void*) == 4) {
    // Well inside the upper half, clear of where the system puts its own libraries.
    for (std::uintptr_t at = 0xA0000000u; at < 0xF0000000u; at += 0x01000000u) {
      if (void* got = claim(at, size)) return got;
    }
  } else {
    // Tens of GiB up and beyond: inside the user address space of every 64-bit Windows and Linux.
    for (std::uint64_t at = 0x7000000000u; at < 0x700000000000u; at *= 4) {
      if (void* got = claim(static_cast<std::uintptr_t>(at), size)) return got;
    }
  }
  return nullptr;
}

}  // namespace standin
