#include "standin_control.h"

#include <windows.h>

#include <cstdlib>

#include "case_file.h"

namespace host {
namespace {

using LogFn = const char*(__cdecl*)();
using ResetFn = void(__cdecl*)();
using AnswerFn = void(__cdecl*)(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
                                const char*, const char*);
using PostFn = void(__cdecl*)(int, int, std::uint64_t, std::uint64_t, int, const void*, int);
using AccessorFn = void*(__cdecl*)();
using ResultRegisteredFn = int(__cdecl*)(std::uint64_t);
using CallbacksRegisteredFn = int(__cdecl*)(int);

HMODULE standIn;
LogFn log;
ResetFn reset;
AnswerFn answer;
PostFn post;
ResultRegisteredFn resultsRegistered;
CallbacksRegisteredFn slotsRegistered;

// A function of the stand-in, as the type it has.
template <class Function>
Function resolve(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(standIn, name)));
}

}  // namespace

void attachStandIn() {
  // The name follows the pointer size, so the same source picks the 64-bit library name in a
  // 64-bit build and the plain name in a 32-bit one.
  const char* const library = sizeof(void*) == 8 ? "steam_api64.dll" : "steam_api.dll";
  // GetModuleHandleA only finds a module that is already loaded and never loads one, so the handle
  // is the very copy the bridge DLL brought in.
  standIn = GetModuleHandleA(library);
  if (standIn == nullptr) fatal(std::string("nimbrel.dll did not bring ") + library);
  log = resolve<LogFn>("msabi_log");
  reset = resolve<ResetFn>("msabi_reset");
  answer = resolve<AnswerFn>("msabi_answer");
  post = resolve<PostFn>("msabi_post");
  resultsRegistered = resolve<ResultRegisteredFn>("msabi_result_registered");
  slotsRegistered = resolve<CallbacksRegisteredFn>("msabi_callbacks_registered");
  // A missing export means some other library of that name was loaded, so the host stops here and
  // not at a later call.
  if (!log || !reset || !answer || !post || !resultsRegistered || !slotsRegistered) fatal("the steam_api.dll beside nimbrel.dll is not the Microsoft-ABI stand-in");
}

void resetStandIn() { reset(); }

const char* standInLog() { return log(); }

bool resultRegistered(std::uint64_t call) { return resultsRegistered(call) != 0; }
int callbacksRegistered(int number) { return slotsRegistered(number); }

// Words in quotes become the two texts and all other words the values, in order; whatever is not
// given stays 0 or empty. For example, 1 7 "abc" passes values 1, 7, 0, 0, 0 and texts "abc" and
// "".
void scriptAnswer(const std::vector<std::string>& words) {
  std::uint64_t values[5] = {};
  std::string texts[2];
  int t = 0, n = 0;
  for (const auto& w : words) {
    if (w[0] == '"') {
      if (t == 2) fatal("more than two texts in an answer");
      texts[t++] = unquote(w);
    } else {
      if (n == 5) fatal("more than a result and four out-values in an answer");
      values[n++] = answerValue(w);
    }
  }
  answer(values[0], values[1], values[2], values[3], values[4], texts[0].c_str(), texts[1].c_str());
}

void postEvent(const std::vector<std::string>& w, int lineNumber) {
  // post callback NUMBER SIZE FIELD...    post result NUMBER SIZE HANDLE IO FIELD...
  // post stray NUMBER SIZE HANDLE OTHER IO FIELD...; a field is OFFSET:WIDTH=VALUE, WIDTH 1 2 4 8 f d s.
  int kind = w[1] == "callback" ? 0 : w[1] == "result" ? 1 : 2;
  int number = static_cast<int>(integer(w[2]));
  int size = static_cast<int>(integer(w[3]));
  std::size_t at = 4;
  std::uint64_t handle = 0, other = 0;
  int io = 0;
  // A result and a stray carry a handle, a stray also carries an other handle, and both then carry
  // an io value, so the fields start at word 4, 6 or 7.
  if (kind >= 1) handle = integer(w[at++]);
  if (kind == 2) other = integer(w[at++]);
  if (kind >= 1) io = static_cast<int>(integer(w[at++]));
  std::vector<std::uint8_t> bytes(size, 0);
  for (; at < w.size(); ++at) {
    const std::string& f = w[at];
    std::size_t colon = f.find(':'), equals = f.find('=');
    // strtoul stops at the colon, so it reads only the offset's digits.
    std::size_t offset = std::strtoul(f.c_str(), nullptr, 10);
    std::string width = f.substr(colon + 1, equals - colon - 1);
    std::string value = f.substr(equals + 1);
    std::string text;
    std::uint64_t bits = 0;
    std::size_t length;
    if (width == "s") {
      text = unquote(value);
      length = text.size();
    } else if (width == "f") {
      bits = bitsOf(std::strtof(value.c_str(), nullptr));
      length = 4;
    } else if (width == "d") {
      bits = bitsOf(std::strtod(value.c_str(), nullptr));
      length = 8;
    } else {
      bits = signedInteger(value);
      length = std::strtoul(width.c_str(), nullptr, 10);
    }
    if (offset + length > bytes.size()) fatal("line " + std::to_string(lineNumber) + ": field past the end");
    // Integer widths copy the low bytes of bits, which on x86 come first, so 8:2=-1 writes FF FF
    // at offset 8. A string is copied without its terminator.
    std::memcpy(bytes.data() + offset, width == "s" ? static_cast<const void*>(text.data()) : &bits, length);
  }
  post(kind, number, handle, other, io, bytes.data(), size);
}

std::uint64_t interfaceHandle(const std::string& accessor) {
  auto function = resolve<AccessorFn>(accessor.c_str());
  if (function == nullptr) fatal("the stand-in has no " + accessor);
  // Going through a signed 64-bit value sign-extends a 32-bit pointer, so on x86 an address above
  // 0x7FFFFFFF becomes 0xFFFFFFFF8xxxxxxx.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(function())));
}

}  // namespace host
