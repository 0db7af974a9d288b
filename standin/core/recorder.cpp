/*
 * Keeps two logs, call lines and faults, behind one lock, and turns call arguments into the text
 * of a line. A taker gets a whole list and leaves it empty, so each line is read once. A relaxed
 * atomic flag turns recording on and off.
 */
#include "recorder.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "lock.h"

namespace standin {
namespace {

// Any number of threads log at once; the lock is held only to append or take.
struct Log {
  Lock lock;
  std::vector<std::string> lines;
  std::vector<std::string> faults;
};

Log& log() {
  static Log all;
  return all;
}

std::atomic<bool>& recordingFlag() {
  // Recording starts on; relaxed order is enough because the flag only gates logging and guards no
  // other data.
  static std::atomic<bool> on{true};
  return on;
}

// The pointer to member picks the list, so both logs share one locked append.
void append(std::vector<std::string> Log::*list, std::string line) {
  Held held(log().lock);
  (log().*list).push_back(std::move(line));
}

std::vector<std::string> take(std::vector<std::string> Log::*list) {
  Held held(log().lock);
  return std::exchange(log().*list, {});
}

}  // namespace

std::string describe(const char* text) {
  if (text == nullptr) return "null";
  std::string out = "\"";
  for (auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    // Printable ASCII other than a quote or a backslash is kept as it is; any other byte becomes
    // \xNN, so a newline logs as \x0a.
    if (*p >= 0x20 && *p < 0x7F && *p != '"' && *p != '\\') {
      out += static_cast<char>(*p);
    } else {
      char escaped[8];
      // "\x", two hex digits and the terminator need 5 of the 8 bytes.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", *p);
      out += escaped;
    }
  }
  return out + "\"";
}

std::string describe(bool value) {
  return value ? "true" : "false";
}

std::string describe(float value) {
  char text[32];
  // Nine significant digits are enough to read back any float exactly, and 17 do the same for any
  // double.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string describe(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string describe(CSteamID id) {
  return describeUnsigned(id.value);
}

std::string describe(Out value) {
  if (value.address == nullptr) return "null";
  // A typed out-parameter reads "&int32", an untyped one "&".
  return value.type == nullptr ? "&" : std::string("&") + value.type;
}

std::string describe(At value) {
  if (value.address == nullptr) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIxPTR, reinterpret_cast<std::uintptr_t>(value.address));
  return text;
}

std::string describeSigned(long long value) {
  return std::to_string(value);
}

std::string describeUnsigned(unsigned long long value) {
  return std::to_string(value);
}

bool recording() {
  return recordingFlag().load(std::memory_order_relaxed);
}

void setRecording(bool on) {
  recordingFlag().store(on, std::memory_order_relaxed);
}

void recordLine(std::string line) {
  append(&Log::lines, std::move(line));
}

std::vector<std::string> takeLines() {
  return take(&Log::lines);
}

void fault(std::string what) {
  append(&Log::faults, std::move(what));
}

std::vector<std::string> takeFaults() {
  return take(&Log::faults);
}

}  // namespace standin
