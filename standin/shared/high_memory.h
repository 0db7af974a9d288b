// Memory at addresses that a handle cut to 32 bits cannot name, shared by both stand-ins: the
// interface objects are placed there so that every native carries its handle in full.
#pragma once

#include <cstddef>

namespace standin {

// `size` bytes, readable and writable, at 2^31 or above on a 32-bit target (where a handle reads
// as a negative number in Java, so the sign of the widening shows) and at 2^32 or above on a 64-bit
// one (where a handle that lost its upper half names another address). Null where the process has
// no free room there (a 32-bit Windows program that is not large-address aware).
void* highMemory(std::size_t size);

}  // namespace standin
