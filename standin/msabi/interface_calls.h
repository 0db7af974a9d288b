// What every interface of the Microsoft-ABI stand-in for steam_api.dll shares
// to take a call: the scripted answer, the call log, and the interface objects.
// That stand-in is the library a player's machine has, as far as its binary
// interface goes. It is compiled by clang in its Microsoft mode from our
// interface declarations, records every call as one line of text, answers from
// what the host scripted, and calls the bridge's slots the way the client
// library does. The host drives it through the msabi_* exports
// (control_exports.h).
#pragma once

#include <stdarg.h>

#include "steamworks/steam_api.h"

namespace msabi {

// What the next calls answer: the result's bits, the values written through
// out-pointers in argument order, and up to two texts (string results, names).
struct Answer {
  uint64 result;
  uint64 out[4];
  char text[2][400];
};
extern Answer answer;

// Appends one line to the call log.
void record(const char* format, ...);

// The result as the byte the library returns: Microsoft's compiler hands a
// bool back in AL as whatever byte it holds, so the stand-in can answer 2.
SteamBool resultByte();
int32 resultInt();
uint64 resultU64();
CSteamID resultSteamID();
const char* resultText();

// An address as the log writes it (0x%08I64x): in full, so that a pointer that
// lost its upper half on x86-64 shows.
inline uint64 address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Copies the scripted text into a caller's buffer of `size` bytes, cut and terminated.
void copyText(int which, char* destination, int size);

// The interface objects, one per file (steam_<interface>.cpp).
extern ISteamUserStats* const userStats;
extern ISteamFriends* const friends;
extern ISteamRemoteStorage* const remoteStorage;
extern ISteamUser* const user;
extern ISteamApps* const apps;
extern ISteamUtils* const utils;

}  // namespace msabi
