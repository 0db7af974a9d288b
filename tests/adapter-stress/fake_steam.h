// The client library's registration and delivery of events, as it does them: its lists under a
// lock of its own, slots run outside it, a call result's registration taken out before its Run,
// and events queued by any thread delivered by whichever thread pumps. It also watches what the
// slots ask of it: a call result registered twice or unregistered when it was never registered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "steamworks/steam_api.h"

namespace stress {

// Every event of the test adapter carries one 64-bit value.
struct Payload {
  std::int64_t value;
};

void post(int number, std::int64_t value);
void complete(int number, SteamAPICall_t call, std::int64_t value, bool ioFailure = false);

// A pump as the game's: inside the pump native, on the calling thread.
void pump();
// Pumps until nothing is queued (events that listeners queue included).
void drain();
bool idle();

// Registrations (callbacks and call results) still held by the library.
int registrations();
// Unregistrations of a call result whose result the library had already taken out for delivery:
// they find nothing and do nothing, as the library's do.
long staleUnregistrations();

}  // namespace stress
