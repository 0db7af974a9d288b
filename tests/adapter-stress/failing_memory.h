// Memory that runs out on demand: the next allocation of a kind that the machinery checks
// (new (std::nothrow), of one object or of an array) fails on this thread.
#pragma once

namespace stress {

// False under ThreadSanitizer, whose runtime keeps the allocation operators to itself: memory
// then never fails.
bool memoryCanFail();

void failNextObject();
void failNextArray();
// Takes back a failure asked for and not yet met.
void failNothing();

}  // namespace stress
