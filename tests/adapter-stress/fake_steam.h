// The client library's registration and delivery of events, as a library may do them: its lists
// under a lock of its own, a call result's registration taken out before its slot runs, and events
// queued by any thread delivered by whichever thread pumps. Two choices the real library does not
// document are modes: whether it also holds a lock of its own (recursive, so that a slot may
// register from inside) while a slot runs, and through which Run it completes a call. It also
// watches what the slots ask of it: a call result registered twice, or for handle 0.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "steamworks/steam_api.h"

namespace stress {

// Every event of the test adapter carries one 64-bit value.
struct Payload {
  std::int64_t value;
};

// How the library dispatches; set only while no thread calls it.
struct Dispatch {
  // Holds a recursive lock of the library's from taking an event's slot to its Run's return, and
  // takes it in every registration and unregistration.
  bool lockedAcrossRun = false;
  // Completes a call result through Run(param), which carries no handle.
  bool shortRun = false;
};
void setDispatch(Dispatch dispatch);
const Dispatch& dispatching();

void post(int number, std::int64_t value);
void complete(int number, SteamAPICall_t call, std::int64_t value, bool ioFailure = false);

// A pump as the game's: inside the pump native, on the calling thread.
void pump();
// Pumps until nothing is queued (events that listeners queue included).
void drain();
bool idle();

// The next slot the library picks to run (a callback still registered, or a call result taken
// out), it runs `meanwhile` first, on the pumping thread: a window the library may leave open.
// Only with the lists-only lock, which then is not held.
void beforeNextRun(std::function<void()> meanwhile);

// The next unregistration of a call result runs `meanwhile` first, on the calling thread, before
// the library does anything of its own: a window inside the caller's steps.
void beforeNextUnregistration(std::function<void()> meanwhile);

// The next registration of a call result runs `meanwhile` once it is registered, on the calling
// thread, before it returns (no lock of the library's held).
void afterNextRegistration(std::function<void()> meanwhile);

// Registrations (callbacks and call results) still held by the library.
int registrations();
// The calls whose results are registered, in registration order.
std::vector<SteamAPICall_t> registeredCalls();
// Unregistrations of a call result that found nothing: one taken out for delivery, or one
// unregistered before its registration came. The library does nothing for them.
long emptyUnregistrations();
// Call results run through Run(param) after an arming of the same slot called the library
// (registering or unregistering) between their taking out and their Run: the slot cannot tell
// them from that arming's call.
long crossedShortRuns();

}  // namespace stress
