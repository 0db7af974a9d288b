// Loads the shipping nimbrel.dll as the VM does, with the Microsoft-ABI
// stand-in steam_api.dll beside it, and runs a table of cases through its
// natives: each native with its arguments, what reached the stand-in, the
// result and out-values that came back, the listener calls of the events
// delivered meanwhile, and the stack and registers as the native left them.
//
// Usage: win32host NIMBREL_DLL CASES_FILE
#include <windows.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "objects.h"

extern "C" {
// Pushes the count words last-first, so words[0] ends up nearest the return address, as a stdcall
// native expects its first argument, then calls function and leaves what it found in the four
// globals below; run reads them right after callGuarded returns true.
void host_call_native(void* function, const std::uint32_t* words, int count);
// The low and high results are EAX and EDX as the native left them; registers-kept is nonzero only
// when EBX, ESI and EDI still hold the marks loaded before the call.
extern std::uint32_t host_result_low, host_result_high, host_registers_kept;
// ESP after the call minus ESP before the pushes: a stdcall native that pops exactly its arguments
// leaves 0, and one that pops 4 bytes too few leaves -4.
extern std::int32_t host_stack_delta;
}

namespace {

using host::Object;

// The stand-in's controls.
using LogFn = const char*(__cdecl*)();
using ResetFn = void(__cdecl*)();
using AnswerFn = void(__cdecl*)(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t,
                                const char*, const char*);
using PostFn = void(__cdecl*)(int, int, std::uint64_t, std::uint64_t, int, const void*, int);
using AccessorFn = void*(__cdecl*)();
// Resolved from steam_api.dll in main, which exits before any case if one of them is missing.
LogFn standinLog;
ResetFn standinReset;
// Takes the up to five numbers and two texts of a case's answer line; run always passes all seven,
// with 0 and empty texts for those the case leaves out.
AnswerFn standinAnswer;
// Arguments in the order post builds them: kind, number, handle, other, io, then the zero-filled
// payload and its size.
PostFn standinPost;

// Loaded in main; run looks natives up in it by decorated name, and main lists its exports
// afterwards.
HMODULE nimbrel;

// A function of a module, as the type it has.
template <class Function>
Function resolve(HMODULE module, const char* name) {
  // Goes through void* to turn the FARPROC into the wanted function type; a missing name gives
  // null, which every caller checks.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
// Each decorated name that run resolved, recorded before the call; main compares it with the
// export directory to name natives that no case reaches.
std::set<std::string> called;
std::map<std::string, Object*> wrappers;  // by class: the object the instance natives are called on
// Kept across cases, so a later case's {A} addresses and buffer checks refer to the same memory;
// bufferArgument reallocates one only when its byte size changes.
std::map<std::string, Object*> buffers;   // by name, as the cases refer to them

// A native that faults (a result pointer taken from an argument, a table entry
// that is not there) fails its case; the run goes on with the next one.
std::jmp_buf recovery;
// True only while host_call_native runs, so faults in the host's own code go on to the usual
// handling.
volatile bool inNative = false;
// Filled by onFault just before it jumps, and read by run for its report.
DWORD faultCode = 0;
void* faultAddress = nullptr;

// Registered first in line by main; for a listed fault inside a native it longjmps out of the
// handler into callGuarded, leaving the native's frames behind.
LONG CALLBACK onFault(EXCEPTION_POINTERS* info) {
  DWORD code = info->ExceptionRecord->ExceptionCode;
  bool fault = code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_ILLEGAL_INSTRUCTION ||
               code == EXCEPTION_PRIV_INSTRUCTION || code == EXCEPTION_STACK_OVERFLOW ||
               code == EXCEPTION_INT_DIVIDE_BY_ZERO;
  // Other codes, and any fault outside a native, go on to the next handler.
  if (!inNative || !fault) return EXCEPTION_CONTINUE_SEARCH;
  // Cleared before the jump, so a fault while the failure is reported is not taken for the
  // native's.
  inNative = false;
  faultCode = code;
  faultAddress = info->ExceptionRecord->ExceptionAddress;
  std::longjmp(recovery, 1);
}

// Calls the native; false when it faulted.
bool callGuarded(void* function, const std::vector<std::uint32_t>& stack) {
  // setjmp returns 0 on the way in and 1 when onFault jumps back; the jump target has to be this
  // frame, which is still live for the whole call.
  if (setjmp(recovery) != 0) return false;
  inNative = true;
  host_call_native(function, stack.data(), static_cast<int>(stack.size()));
  inNative = false;
  return true;
}

// Exit code 2 marks a setup or case-file error, apart from the 1 that main returns for failed
// cases.
[[noreturn]] void fatal(const std::string& what) {
  std::fprintf(stderr, "win32host: %s\n", what.c_str());
  std::exit(2);
}

// JNI escaping of a name: "_" becomes "_1", ";" "_2", "[" "_3" and "/" "_", so
// "[Ljava/lang/String;" becomes "_3Ljava_lang_String_2"; other characters are copied unchanged.
std::string mangle(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == '_') out += "_1";
    else if (c == ';') out += "_2";
    else if (c == '[') out += "_3";
    else if (c == '/') out += '_';
    else out += c;
  }
  return out;
}

// The parameter types of a descriptor, one entry each ("I", "[J", "Ljava/lang/String;").
std::vector<std::string> parameters(const std::string& descriptor) {
  std::vector<std::string> out;
  // Starts at 1 to skip "("; the descriptor must contain ")", which ends the loop.
  std::size_t i = 1;
  while (descriptor[i] != ')') {
    std::size_t start = i;
    while (descriptor[i] == '[') ++i;
    // An object type runs to its ";", which the ++i below then steps past; so
    // "(I[JLjava/lang/String;)V" gives "I", "[J" and "Ljava/lang/String;".
    if (descriptor[i] == 'L') i = descriptor.find(';', i);
    ++i;
    out.push_back(descriptor.substr(start, i - start));
  }
  return out;
}

// At least eight hex digits with a 0x prefix, more for wider values: 42 gives "0x0000002a" and
// 0xffffffff80001000 all sixteen digits.
std::string hex(std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%08llx", static_cast<unsigned long long>(value));
  return text;
}

// Splits a line into words; quoted texts and bracketed lists are one word each.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    std::size_t start = i;
    bool quoted = false;
    // Brackets group only in a list; in a descriptor they open array types.
    bool list = line[start] == '[';
    // Only lists nest; outside them depth stays 0, so any unquoted space ends the word.
    int depth = 0;
    for (; i < line.size(); ++i) {
      char c = line[i];
      // A quote toggles even inside a list, so `"a b" ["x y",1] 5` gives three words; an unclosed
      // quote runs to the end of the line.
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (list && c == '[') ++depth;
      if (list && c == ']') --depth;
      if (c == ' ' && depth == 0) break;
    }
    out.push_back(line.substr(start, i - start));
  }
  return out;
}

std::string unquote(const std::string& word) {
  // Returns the text between the quotes, with no escapes undone.
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  fatal("expected a quoted text: " + word);
}

// Base 0 reads "0x10" as hex, "010" as octal and others as decimal; a word that is no number gives
// 0.
std::uint64_t integer(const std::string& word) { return std::strtoull(word.c_str(), nullptr, 0) ; }
std::uint64_t signedInteger(const std::string& word) {
  // A leading "-" goes through strtoll and keeps its two's-complement bits, so "-1" gives
  // 0xffffffffffffffff.
  return word[0] == '-' ? static_cast<std::uint64_t>(std::strtoll(word.c_str(), nullptr, 0)) : integer(word);
}

template <class T>
std::uint64_t bitsOf(T value) {
  // Starts at 0 so a float fills only the low four bytes: 2.5f gives 0x40200000.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

// A value of the answer: an integer, or a float's or double's bits ("f:2.5", "d:0.75").
std::uint64_t answerValue(const std::string& word) {
  // rfind at position 0 is a prefix test.
  if (word.rfind("f:", 0) == 0) return bitsOf(std::strtof(word.c_str() + 2, nullptr));
  if (word.rfind("d:", 0) == 0) return bitsOf(std::strtod(word.c_str() + 2, nullptr));
  return signedInteger(word);
}

std::vector<std::string> listItems(const std::string& word) {
  std::vector<std::string> out;
  // Drops the brackets and splits at every comma without trimming: "[]" gives no items, "[1,2]"
  // gives "1" and "2", "[1,]" gives "1" and an empty item.
  std::string inner = word.substr(1, word.size() - 2);
  std::size_t start = 0;
  while (!inner.empty() && start <= inner.size()) {
    std::size_t comma = inner.find(',', start);
    if (comma == std::string::npos) comma = inner.size();
    out.push_back(inner.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

Object* arrayArgument(const std::string& type, const std::string& word) {
  std::vector<std::string> items = listItems(word);
  // The type is "[" plus one element letter; "[Ljava/lang/String;" takes the object branch and
  // keeps the whole type as its class name.
  char element = type[1];
  Object* a = host::newArray(element, static_cast<int>(items.size()));
  if (element == 'L') {
    a->className = type;
    for (std::size_t i = 0; i < items.size(); ++i) {
      a->objects[i] = items[i] == "null" ? nullptr : host::newString(unquote(items[i]));
    }
    return a;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Elements lie back to back, each elementSize bytes wide, and the memcpy calls store them in
    // the host's byte order.
    std::uint8_t* at = a->data.data() + i * host::elementSize(element);
    switch (element) {
      case 'Z': *at = static_cast<std::uint8_t>(integer(items[i])); break;
      case 'I': { auto v = static_cast<std::int32_t>(signedInteger(items[i])); std::memcpy(at, &v, 4); break; }
      case 'J': { auto v = signedInteger(items[i]); std::memcpy(at, &v, 8); break; }
      case 'F': { float v = std::strtof(items[i].c_str(), nullptr); std::memcpy(at, &v, 4); break; }
      case 'D': { double v = std::strtod(items[i].c_str(), nullptr); std::memcpy(at, &v, 8); break; }
      default: fatal("no array literal for " + type);
    }
  }
  return a;
}

// "A:64": the direct buffer named A, of 64 elements.
Object* bufferArgument(const std::string& type, const std::string& word) {
  // The name is the part before ":" and the count the part after it; a ByteBuffer has 1-byte
  // elements, any other java.nio buffer 8-byte ones.
  std::string name = word.substr(0, word.find(':'));
  int size = type == "Ljava/nio/ByteBuffer;" ? 1 : 8;
  int count = std::atoi(word.c_str() + word.find(':') + 1);
  // A reference into the map, so assigning b stores the new buffer under its name.
  Object*& b = buffers[name];
  if (b == nullptr || static_cast<int>(b->data.size()) != count * size) {
    b = host::newObject(Object::Buffer, type.substr(1, type.size() - 2));
    b->bufferElementSize = size;
    b->data.assign(static_cast<std::size_t>(count) * size, 0);
  }
  // Refilled before every case with a repeating 26-byte pattern from 0x40 up, so buffer checks see
  // known bytes whatever an earlier case wrote.
  for (std::size_t i = 0; i < b->data.size(); ++i) b->data[i] = static_cast<std::uint8_t>(0x40 + i % 26);
  return b;
}

// Replaces {A+10} with the address of buffer A plus 10, as the stand-in prints it.
std::string withAddresses(std::string text) {
  std::size_t open;
  // Each {NAME} or {NAME+N}, with N decimal, becomes an address: with A at 0x80001000, "{A+10}"
  // becomes "0x8000100a". The buffer must already exist, which it does once the case's arguments
  // have named it.
  while ((open = text.find('{')) != std::string::npos) {
    std::size_t close = text.find('}', open);
    std::string inside = text.substr(open + 1, close - open - 1);
    std::size_t plus = inside.find('+');
    std::string name = inside.substr(0, plus);
    if (buffers.count(name) == 0) fatal("no buffer " + name);
    std::uint64_t address = reinterpret_cast<std::uintptr_t>(buffers[name]->data.data());
    if (plus != std::string::npos) address += std::atoi(inside.c_str() + plus + 1);
    text.replace(open, close - open + 1, hex(address));
  }
  return text;
}

// One entry per line of the log; a last line without a newline still counts, and an empty log
// gives none.
std::vector<std::string> lines(const char* text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

struct Case {
  int lineNumber = 0;
  std::string className, method, descriptor;
  std::vector<std::string> arguments;
  std::vector<std::string> answer;
  std::vector<std::string> calls, listenerCalls, described, arrays, bufferChecks, posts;
  std::string result, throws;
  // -1 leaves the global reference count unchecked.
  int globals = -1;
};

void post(const std::vector<std::string>& w, int lineNumber) {
  // post callback NUMBER SIZE FIELD...    post result NUMBER SIZE HANDLE IO FIELD...
  // post stray NUMBER SIZE HANDLE OTHER IO FIELD...; a field is OFFSET:WIDTH=VALUE, WIDTH 1 2 4 8 f d s.
  int kind = w[1] == "callback" ? 0 : w[1] == "result" ? 1 : 2;
  int number = static_cast<int>(integer(w[2]));
  int size = static_cast<int>(integer(w[3]));
  std::size_t at = 4;
  std::uint64_t handle = 0, other = 0;
  int io = 0;
  if (kind >= 1) handle = integer(w[at++]);
  if (kind == 2) other = integer(w[at++]);
  if (kind >= 1) io = static_cast<int>(integer(w[at++]));
  // Zero-filled, so fields the line leaves out read as 0.
  std::vector<std::uint8_t> bytes(size, 0);
  for (; at < w.size(); ++at) {
    const std::string& f = w[at];
    std::size_t colon = f.find(':'), equals = f.find('=');
    std::size_t offset = std::strtoul(f.c_str(), nullptr, 10);
    std::string width = f.substr(colon + 1, equals - colon - 1);
    std::string value = f.substr(equals + 1);
    std::uint64_t bits;
    std::size_t length;
    // A text is copied without a terminating NUL; the zero fill supplies one only when a zero byte
    // follows.
    if (width == "s") {
      std::string text = unquote(value);
      if (offset + text.size() > bytes.size()) fatal("line " + std::to_string(lineNumber) + ": field past the end");
      std::memcpy(bytes.data() + offset, text.data(), text.size());
      continue;
    }
    if (width == "f") { bits = bitsOf(std::strtof(value.c_str(), nullptr)); length = 4; }
    else if (width == "d") { bits = bitsOf(std::strtod(value.c_str(), nullptr)); length = 8; }
    else { bits = signedInteger(value); length = std::strtoul(width.c_str(), nullptr, 10); }
    if (offset + length > bytes.size()) fatal("line " + std::to_string(lineNumber) + ": field past the end");
    std::memcpy(bytes.data() + offset, &bits, length);
  }
  // run posts before the native is called, so the event is already with steam_api.dll while the
  // native runs.
  standinPost(kind, number, handle, other, io, bytes.data(), size);
}

std::uint64_t accessor(const std::string& className) {
  // steam_api.dll exports one accessor per class name, such as "SteamUser"; its result is widened
  // here so 0x80000000 becomes 0xffffffff80000000.
  auto function = resolve<AccessorFn>(GetModuleHandleA("steam_api.dll"), className.c_str());
  if (function == nullptr) fatal("the stand-in has no " + className);
  // Widened as the bridge widens an address: signed.
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(function())));
}

bool run(const Case& c) {
  std::vector<std::string> failures;
  auto expectEqual = [&](const std::string& what, const std::string& expected, const std::string& got) {
    if (expected != got) failures.push_back(what + ": expected " + expected + ", got " + got);
  };

  // The native, by its decorated name: the short form, or the long one of an overloaded method.
  std::vector<std::string> types = parameters(c.descriptor);
  // 8 bytes for the JNIEnv* and the object or class, then 8 per long or double and 4 per other
  // argument: "(IJ)Z" gives 20, and the name ends in "@20".
  int bytes = 8;
  for (const auto& t : types) bytes += (t == "J" || t == "D") ? 8 : 4;
  std::string base = "Java_net_quorlen_steam_" + c.className + "_" + mangle(c.method);
  std::string args = c.descriptor.substr(1, c.descriptor.find(')') - 1);
  // The short name comes first; an overloaded native is exported with "__" and its mangled
  // parameter types before the size.
  std::string name = "_" + base + "@" + std::to_string(bytes);
  void* function = reinterpret_cast<void*>(GetProcAddress(nimbrel, name.c_str()));
  if (function == nullptr) {
    name = "_" + base + "__" + mangle(args) + "@" + std::to_string(bytes);
    function = reinterpret_cast<void*>(GetProcAddress(nimbrel, name.c_str()));
  }
  if (function == nullptr) fatal("line " + std::to_string(c.lineNumber) + ": nimbrel.dll exports no " + name);
  // Recorded before the call, so a native that faults still counts as called.
  called.insert(name);

  Object* wrapper = wrappers[c.className];
  // These natives take the class itself; all others take the wrapper object of their class.
  bool onClass = c.className == "SteamAPI" || c.method == "createNativeCallbackAdapter" ||
                 c.method == "removeNativeCallbackAdapter";
  std::vector<std::uint32_t> stack;
  stack.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(host::environment())));
  Object* receiver = onClass ? host::classNamed("net/quorlen/steam/" + c.className) : wrapper;
  stack.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(receiver)));
  if (types.size() != c.arguments.size()) fatal("line " + std::to_string(c.lineNumber) + ": argument count");
  // Indexed like the arguments so array checks can describe them after the call; primitive slots
  // stay null.
  std::vector<Object*> objects(types.size(), nullptr);
  for (std::size_t i = 0; i < types.size(); ++i) {
    const std::string& t = types[i];
    const std::string& w = c.arguments[i];
    auto pushObject = [&](Object* o) {
      objects[i] = o;
      stack.push_back(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(o)));
    };
    if (t == "J") {
      // "adapter" reuses the handle that an earlier case returned for this wrapper; the low word
      // is pushed first, so it sits at the lower address.
      std::uint64_t v = w == "adapter" ? wrapper->adapter : signedInteger(w);
      stack.push_back(static_cast<std::uint32_t>(v));
      stack.push_back(static_cast<std::uint32_t>(v >> 32));
    } else if (t == "D") {
      std::uint64_t v = bitsOf(std::strtod(w.c_str(), nullptr));
      stack.push_back(static_cast<std::uint32_t>(v));
      stack.push_back(static_cast<std::uint32_t>(v >> 32));
    } else if (t == "F") {
      stack.push_back(static_cast<std::uint32_t>(bitsOf(std::strtof(w.c_str(), nullptr))));
    } else if (t.size() == 1) {
      // Other primitives take one word, the value cut to 32 bits.
      stack.push_back(static_cast<std::uint32_t>(signedInteger(w)));
    } else if (w == "null") {
      pushObject(nullptr);
    } else if (t == "Ljava/lang/String;") {
      pushObject(host::newString(unquote(w)));
    } else if (t[0] == '[') {
      pushObject(arrayArgument(t, w));
    } else if (t.rfind("Ljava/nio/", 0) == 0) {
      pushObject(bufferArgument(t, w));
    } else if (t.find("Listener;") != std::string::npos) {
      // Each listener is of a class of its own that implements the interface.
      static int listeners = 0;
      Object* l = host::newObject(Object::Listener, "host/Listener" + std::to_string(++listeners));
      // 17 and 18 are the lengths of the two prefixes, so the rest is the method's name.
      if (w.rfind("listener-without:", 0) == 0) l->missingMethod = w.substr(17);
      if (w.rfind("listener-throwing:", 0) == 0) l->throwingMethod = w.substr(18);
      pushObject(l);
    } else {
      fatal("line " + std::to_string(c.lineNumber) + ": no argument of type " + t);
    }
  }

  // Reset, then answer, then posts, all before the call, so the log read afterwards belongs to
  // this case.
  standinReset();
  std::vector<std::uint64_t> a(5, 0);
  std::string texts[2];
  int t = 0, n = 0;
  for (const auto& w : c.answer) {
    if (w[0] == '"') {
      texts[t++] = unquote(w);
    } else {
      a[n++] = answerValue(w);
    }
  }
  standinAnswer(a[0], a[1], a[2], a[3], a[4], texts[0].c_str(), texts[1].c_str());
  for (const auto& p : c.posts) post(words(p), c.lineNumber);
  // Cleared so only what this native did is compared; pending and the counters are checked and
  // reset after the call.
  host::trace.listenerCalls.clear();
  host::trace.errors.clear();
  host::trace.described.clear();

  if (!callGuarded(function, stack)) {
    HMODULE module = nullptr;
    char moduleName[MAX_PATH] = "?";
    // Finds the module that holds the faulting address without changing its reference count; with
    // none found, the name stays "?" and the offset is taken from a null base.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(faultAddress), &module);
    if (module != nullptr) GetModuleFileNameA(module, moduleName, sizeof moduleName);
    std::printf("FAIL %s.%s%s (line %d)\n       the native faulted: exception 0x%08lx at %p (%s+0x%lx)\n"
                "       stand-in log: %s\n",
                c.className.c_str(), c.method.c_str(), c.descriptor.c_str(), c.lineNumber, faultCode, faultAddress,
                moduleName, static_cast<unsigned long>(static_cast<char*>(faultAddress) - reinterpret_cast<char*>(module)),
                standinLog());
    // After a fault the whole trace is reset, since the native stopped midway.
    host::trace = host::Trace{};
    return false;
  }
  // EDX:EAX, used whole only for a long; narrower results read the low word.
  std::uint64_t result = (static_cast<std::uint64_t>(host_result_high) << 32) | host_result_low;

  if (host_stack_delta != 0) {
    failures.push_back("the stack came back " + std::to_string(host_stack_delta) + " bytes off");
  }
  if (!host_registers_kept) failures.push_back("a callee-saved register (EBX, ESI or EDI) came back changed");

  std::vector<std::string> expectedCalls;
  for (const auto& call : c.calls) expectedCalls.push_back(withAddresses(call));
  std::vector<std::string> gotCalls = lines(standinLog());
  // Compared by position up to the longer list, so a call missing on either side shows against
  // "(none)".
  for (std::size_t i = 0; i < std::max(expectedCalls.size(), gotCalls.size()); ++i) {
    expectEqual("stand-in call " + std::to_string(i + 1), i < expectedCalls.size() ? expectedCalls[i] : "(none)",
                i < gotCalls.size() ? gotCalls[i] : "(none)");
  }
  const auto& heard = host::trace.listenerCalls;
  for (std::size_t i = 0; i < std::max(c.listenerCalls.size(), heard.size()); ++i) {
    expectEqual("listener call " + std::to_string(i + 1), i < c.listenerCalls.size() ? c.listenerCalls[i] : "(none)",
                i < heard.size() ? heard[i] : "(none)");
  }
  const auto& told = host::trace.described;
  for (std::size_t i = 0; i < std::max(c.described.size(), told.size()); ++i) {
    expectEqual("described exception " + std::to_string(i + 1), i < c.described.size() ? c.described[i] : "(none)",
                i < told.size() ? told[i] : "(none)");
  }

  char returnType = c.descriptor.back();
  std::string ret = c.descriptor.substr(c.descriptor.find(')') + 1);
  if (ret == "Z") {
    // A jboolean is only AL; the rest of EAX is ignored.
    expectEqual("result", c.result, std::to_string(host_result_low & 0xff));
  } else if (ret == "I") {
    expectEqual("result", c.result, std::to_string(static_cast<std::int32_t>(host_result_low)));
  } else if (ret == "J") {
    if (c.result == "adapter") {
      if (result == 0) failures.push_back("result: expected an adapter handle, got 0");
      // The high word must repeat the low word's sign bit: 0x80001000 must come back as
      // 0xffffffff80001000, 0x00001000 with a high word of 0.
      if (result >> 32 != ((result & 0x80000000u) ? 0xffffffffu : 0)) failures.push_back("result: not a widened address");
      // Kept on the wrapper for later cases that pass "adapter".
      wrapper->adapter = result;
    } else if (c.result.rfind("handle:", 0) == 0) {
      expectEqual("result", std::to_string(static_cast<std::int64_t>(accessor(c.result.substr(7)))),
                  std::to_string(static_cast<std::int64_t>(result)));
    } else {
      expectEqual("result", std::to_string(static_cast<std::int64_t>(signedInteger(c.result))),
                  std::to_string(static_cast<std::int64_t>(result)));
    }
  } else if (returnType != 'V') {
    // Any other non-void result is an object reference in EAX, compared through its description.
    expectEqual("result", c.result, host::describe(reinterpret_cast<Object*>(static_cast<std::uintptr_t>(host_result_low))));
  }

  for (const auto& check : c.arrays) {
    std::size_t space = check.find(' ');
    // An "array" check is "N DESCRIPTION" with N counted from 1; N of 0 wraps to a huge index and
    // is refused as no such argument.
    std::size_t index = std::strtoul(check.c_str(), nullptr, 10) - 1;
    if (index >= objects.size()) fatal("line " + std::to_string(c.lineNumber) + ": no such argument");
    expectEqual("argument " + check.substr(0, space), check.substr(space + 1), host::describe(objects[index]));
  }
  for (const auto& check : c.bufferChecks) {
    std::vector<std::string> w = words(check);
    Object* b = buffers[w[0]];
    std::size_t offset = std::strtoul(w[1].c_str(), nullptr, 10);
    std::string text = unquote(w[2]);
    // A "buffer" check is NAME OFFSET "TEXT", compared with the raw bytes at that offset.
    std::string got(reinterpret_cast<const char*>(b->data.data()) + offset, text.size());
    expectEqual("buffer " + w[0], text, got);
  }

  expectEqual("pending exception", c.throws.empty() ? "none" : c.throws,
              host::trace.pending ? host::trace.pending->className : "none");
  // Cleared so the next case starts with nothing pending.
  host::trace.pending = nullptr;
  if (host::trace.openStrings != 0) failures.push_back("string characters left unreleased");
  if (host::trace.openElements != 0) failures.push_back("array elements left unreleased");
  if (host::trace.frames != 0) failures.push_back("a local frame left open");
  // Each case answers for its own leaks only.
  host::trace.openStrings = host::trace.openElements = host::trace.frames = 0;
  for (const auto& e : host::trace.errors) failures.push_back("JNI misuse: " + e);
  // Compared only for cases that set globals.
  if (c.globals >= 0) expectEqual("global references", std::to_string(c.globals), std::to_string(host::globalRefCount()));

  std::string label = c.className + "." + c.method + c.descriptor + " (line " + std::to_string(c.lineNumber) + ")";
  if (failures.empty()) {
    std::printf("ok   %s\n", label.c_str());
    return true;
  }
  std::printf("FAIL %s\n", label.c_str());
  for (const auto& f : failures) std::printf("       %s\n", f.c_str());
  return false;
}

// A "case Class.method(descriptor) ARGS..." line opens a case; each later keyed line adds to the
// most recent one.
std::vector<Case> readCases(const char* path) {
  std::ifstream in(path);
  if (!in) fatal(std::string("cannot read ") + path);
  std::vector<Case> cases;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Drops the CR of CRLF files; blank lines and lines starting with "#" are skipped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    std::size_t space = line.find(' ');
    std::string key = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "case") {
      Case c;
      c.lineNumber = number;
      std::vector<std::string> w = words(rest);
      std::size_t dot = w[0].find('.'), paren = w[0].find('(');
      c.className = w[0].substr(0, dot);
      c.method = w[0].substr(dot + 1, paren - dot - 1);
      c.descriptor = w[0].substr(paren);
      c.arguments.assign(w.begin() + 1, w.end());
      cases.push_back(c);
      continue;
    }
    if (cases.empty()) fatal("line " + std::to_string(number) + ": before the first case");
    Case& c = cases.back();
    if (key == "answer") c.answer = words(rest);
    else if (key == "call") c.calls.push_back(rest);
    else if (key == "result") c.result = rest;
    else if (key == "array") c.arrays.push_back(rest);
    else if (key == "buffer") c.bufferChecks.push_back(rest);
    else if (key == "listener") c.listenerCalls.push_back(rest);
    else if (key == "described") c.described.push_back(rest);
    else if (key == "throws") c.throws = rest;
    else if (key == "post") c.posts.push_back(line);
    else if (key == "globals") c.globals = std::atoi(rest.c_str());
    else fatal("line " + std::to_string(number) + ": unknown key " + key);
  }
  return cases;
}

// The names nimbrel.dll exports, read from its export directory.
std::vector<std::string> exportedNames(HMODULE module) {
  auto* base = reinterpret_cast<const std::uint8_t*>(module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const auto& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::vector<std::string> out;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) out.push_back(reinterpret_cast<const char*>(base + names[i]));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) fatal("usage: win32host NIMBREL_DLL CASES_FILE");
  // Unbuffered, so each result line is out before the next case runs, even if the process then
  // dies.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // Registered before loading, yet it acts only while a native runs.
  AddVectoredExceptionHandler(1, onFault);
  nimbrel = LoadLibraryA(argv[1]);
  if (nimbrel == nullptr) fatal(std::string("cannot load ") + argv[1] + " (error " + std::to_string(GetLastError()) + ")");
  // Only looked up, not loaded: it must have come in as a dependency of nimbrel.dll.
  HMODULE standin = GetModuleHandleA("steam_api.dll");
  if (standin == nullptr) fatal("nimbrel.dll did not bring steam_api.dll");
  standinLog = resolve<LogFn>(standin, "msabi_log");
  standinReset = resolve<ResetFn>(standin, "msabi_reset");
  standinAnswer = resolve<AnswerFn>(standin, "msabi_answer");
  standinPost = resolve<PostFn>(standin, "msabi_post");
  if (!standinLog || !standinReset || !standinAnswer || !standinPost) {
    fatal("the steam_api.dll beside nimbrel.dll is not the Microsoft-ABI stand-in");
  }
  for (const char* name : {"SteamUserStats", "SteamFriends", "SteamRemoteStorage", "SteamUser", "SteamApps", "SteamUtils"}) {
    Object* w = host::newObject(Object::Wrapper, std::string("net/quorlen/steam/") + name);
    // Each wrapper holds what its accessor returns, widened as the bridge widens it.
    w->pointer = accessor(name);
    wrappers[name] = w;
    // The stand-in places its objects at 2^31 and above, where the widened
    // handle is negative, so that every case also checks the handle's way back.
    if (static_cast<std::int64_t>(w->pointer) >= 0) {
      fatal(std::string("the stand-in's ") + name + " sits below 2^31 (" + hex(w->pointer) + ")");
    }
  }

  std::vector<Case> cases = readCases(argv[2]);
  int failed = 0;
  // Every case runs even after failures; each failure adds 1.
  for (const Case& c : cases) failed += !run(c);

  std::vector<std::string> exported = exportedNames(nimbrel);
  int missing = 0;
  for (const auto& name : exported) {
    if (called.count(name) == 0) {
      std::printf("FAIL no case calls %s\n", name.c_str());
      ++missing;
    }
  }
  std::printf("%zu cases, %d failed; %zu of %zu exported natives called\n", cases.size(), failed,
              exported.size() - missing, exported.size());
  // 0 only when no case failed, every export was called and there was at least one export.
  return failed == 0 && missing == 0 && !exported.empty() ? 0 : 1;
}
