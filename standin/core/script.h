// What a test has told the stand-in to answer. Each key (a method name, or
// "Method.parameter" for an out-value) holds a queue of values: each read takes
// the next one, and the last stays, so one value answers every call.
// Unscripted keys answer with the caller's default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "steamworks/steam_types.h"
#include "visibility.h"

namespace standin {

struct Value {
  enum class Kind { Integer, Real, Text, Null };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
};

STANDIN_API void script(const std::string& key, std::vector<Value> values);
STANDIN_API void clearScript();

bool scripted(const char* key);
std::int64_t scriptedInt(const char* key, std::int64_t fallback = 0);
double scriptedReal(const char* key, double fallback = 0);
// The byte a bool answer carries: a scripted value from 0 to 255 as it stands
// (the client library may answer true with any non-zero byte, and a test can
// say so: set(key, 2)), any other scripted value as 1.
SteamBool scriptedBool(const char* key, bool fallback = false);
// Text stays valid until the same thread's next scripted text of `key`, or its reset of the
// stand-in; scripted null gives null.
const char* scriptedText(const char* key, const char* fallback = "");
// The texts the calling thread keeps handed out: at most one a key.
STANDIN_API int textsKept();
// The bytes of a scripted text (no terminator), for data the stand-in hands out.
std::string scriptedBytes(const char* key, const std::string& fallback = {});
// Whether the next answer of an out-value is null: the test wants the caller's
// variable left as the caller had it, as Steamworks leaves some outputs.
bool scriptedUnwritten(const char* key);

}  // namespace standin
