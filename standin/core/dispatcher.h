// Registration of callback and call-result slots, and the delivery of posted
// callbacks and completed calls inside SteamAPI_RunCallbacks, as the client
// library does it: only on the thread that pumps, each call result once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "steamworks/steam_api.h"
#include "visibility.h"

namespace standin {

// The handle of a new asynchronous call of `method`: the scripted value when
// the test set one (0 for a call that does not start), else a fresh non-zero
// handle. Both are remembered as the last call.
STANDIN_API SteamAPICall_t newCall(const char* method);
STANDIN_API SteamAPICall_t lastCall();

// Queues an event for the next pump. `data` holds the structure of `number`.
// The library runs a callback slot through Run(param) and a call-result slot
// through Run(param, ioFailure, handle) with the handle of the call it
// completes.
STANDIN_API void postCallback(int number, std::vector<std::uint8_t> data);
STANDIN_API void completeCall(int number, SteamAPICall_t call, bool ioFailure, std::vector<std::uint8_t> data);

// The deliveries the library may also make, for tests of how slots take them:
// a callback through the three-argument Run; a completion through the
// one-argument Run; and a completion handed to the slot registered for `call`
// but carrying another handle, `carried` (that slot's call stays outstanding,
// so its registration stays).
STANDIN_API void postCallbackThroughLongRun(int number, bool ioFailure, SteamAPICall_t handle,
                                            std::vector<std::uint8_t> data);
STANDIN_API void completeCallThroughShortRun(int number, SteamAPICall_t call, std::vector<std::uint8_t> data);
STANDIN_API void completeCallCarrying(int number, SteamAPICall_t call, SteamAPICall_t carried,
                                      std::vector<std::uint8_t> data);

STANDIN_API int liveRegistrations();
STANDIN_API void clearPending();
// The call results delivered lately, kept so that a late unregistering of one finds it: a bounded
// number, forgotten at a reset.
STANDIN_API void forgetDeliveries();
STANDIN_API int deliveriesKept();

void registerCallback(CCallbackBase* slot, int number);
void unregisterCallback(CCallbackBase* slot);
void registerCallResult(CCallbackBase* slot, SteamAPICall_t call);
void unregisterCallResult(CCallbackBase* slot, SteamAPICall_t call);
void runCallbacks();

}  // namespace standin
