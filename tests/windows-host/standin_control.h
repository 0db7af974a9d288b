// The Microsoft-ABI stand-in as the host drives it: its own msabi_* exports
// and its interface accessors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Finds the stand-in that nimbrel.dll brought in; fails loudly when it is another steam_api.dll.
void attachStandIn();
void resetStandIn();
// answer RESULT OUT... "TEXT"...: what the next calls answer.
void scriptAnswer(const std::vector<std::string>& answer);
// post KIND ...: an event for the next SteamAPI_RunCallbacks (cases.txt says how to read it).
void postEvent(const std::vector<std::string>& words, int lineNumber);
// Whether a call result is registered for the call; how many callback slots are for the number.
bool resultRegistered(std::uint64_t call);
int callbacksRegistered(int number);
// The lines the stand-in recorded since the last reset.
const char* standInLog();
// The address the stand-in's accessor (SteamUserStats, ...) returns, widened
// as the bridge widens an address: signed.
std::uint64_t interfaceHandle(const std::string& accessor);

}  // namespace host
