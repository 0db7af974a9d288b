// The little of a C++ runtime that the Windows DLLs (nimbrel and the stand-in)
// need. They are built in Microsoft's ABI without Microsoft's runtime library
// (only msvcrt.dll's C functions are linked), so allocation goes straight to
// malloc and free. Only
// the nothrow forms of new exist: the bridge has no exceptions, so a failed
// allocation must come back as null for the caller to report, and any use of
// the throwing form fails to link.
#if defined(_MSC_VER)

#include <cstdlib>
#include <new>

namespace std {
const nothrow_t nothrow{};
}  // namespace std

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size != 0 ? size : 1);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

// The compiler marks every object that uses floating point with a reference to
// this symbol (Microsoft's runtime uses it to pull in its floating-point
// support); msvcrt.dll needs nothing of it.
extern "C" int _fltused = 0;

#endif
