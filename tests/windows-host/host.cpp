// Loads the shipping nimbrel.dll as the VM does, with the Microsoft-ABI
// stand-in steam_api.dll beside it, and runs a table of cases through its
// natives: each native with its arguments, what reached the stand-in, the
// result and out-values that came back, the listener calls of the events
// delivered meanwhile, and the stack and registers as the native left them.
// Every native the DLL exports must be called by some case. Then one adapter
// is removed and made again while other threads arm it and pump its events
// (adapter_race.h).
//
// Usage: windows_host NIMBREL_DLL CASES_FILE [no-race]
//   no-race  leaves out the race between threads (where qemu-user emulates the host, see run.sh)
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "adapter_race.h"
#include "case_file.h"
#include "fault_sweep.h"
#include "native_call.h"
#include "objects.h"
#include "standin_control.h"

namespace host {
namespace {

HMODULE nimbrel;
std::set<std::string> called;
std::map<std::string, Object*> wrappers;  // by class: the object the instance natives are called on
std::map<std::string, Object*> buffers;   // by name, as the cases refer to them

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
  std::size_t i = 1;
  while (descriptor[i] != ')') {
    std::size_t start = i;
    while (descriptor[i] == '[') ++i;
    if (descriptor[i] == 'L') i = descriptor.find(';', i);
    ++i;
    out.push_back(descriptor.substr(start, i - start));
  }
  return out;
}

// The native by its exported name, as the VM looks it up: the short form, or
// the long one of an overloaded method; on x86 decorated as stdcall.
void* findNative(const Case& c, const std::vector<std::string>& types) {
  std::string base = "Java_net_quorlen_steam_" + c.className + "_" + mangle(c.method);
  std::string shortName = base;
  std::string longName = base + "__" + mangle(c.descriptor.substr(1, c.descriptor.find(')') - 1));
  if constexpr (sizeof(void*) == 4) {
    int bytes = 8;  // the JNIEnv and the class or object
    for (const auto& t : types) bytes += (t == "J" || t == "D") ? 8 : 4;
    shortName = "_" + shortName + "@" + std::to_string(bytes);
    longName = "_" + longName + "@" + std::to_string(bytes);
  }
  for (const std::string& name : {shortName, longName}) {
    if (void* function = reinterpret_cast<void*>(GetProcAddress(nimbrel, name.c_str()))) {
      called.insert(name);
      return function;
    }
  }
  fatal("line " + std::to_string(c.lineNumber) + ": nimbrel.dll exports neither " + shortName + " nor " + longName);
}

Object* arrayArgument(const std::string& type, const std::string& word) {
  std::vector<std::string> items = listItems(word);
  char element = type[1];
  Object* a = newArray(element, static_cast<int>(items.size()));
  if (element == 'L') {
    a->className = type;
    for (std::size_t i = 0; i < items.size(); ++i) {
      a->objects[i] = items[i] == "null" ? nullptr : newString(unquote(items[i]));
    }
    return a;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::uint8_t* at = a->data.data() + i * elementSize(element);
    std::uint64_t bits;
    switch (element) {
      case 'Z': case 'I': case 'J': bits = signedInteger(items[i]); break;
      case 'F': bits = bitsOf(std::strtof(items[i].c_str(), nullptr)); break;
      case 'D': bits = bitsOf(std::strtod(items[i].c_str(), nullptr)); break;
      default: fatal("no array literal for " + type);
    }
    std::memcpy(at, &bits, elementSize(element));  // the low bytes: x86 is little-endian
  }
  return a;
}

// "A:64": the direct buffer named A, of 64 elements, filled with a pattern; "A:64:ro" a read-only one.
Object* bufferArgument(const std::string& type, const std::string& word) {
  std::string name = word.substr(0, word.find(':'));
  const bool readOnly = word.size() > 3 && word.compare(word.size() - 3, 3, ":ro") == 0;
  int size = type == "Ljava/nio/ByteBuffer;" ? 1 : 8;
  int count = std::atoi(word.c_str() + word.find(':') + 1);
  Object*& b = buffers[name];
  if (b == nullptr || static_cast<int>(b->data.size()) != count * size) {
    b = newObject(Object::Buffer, type.substr(1, type.size() - 2));
    b->bufferElementSize = size;
    b->data.assign(static_cast<std::size_t>(count) * size, 0);
  }
  for (std::size_t i = 0; i < b->data.size(); ++i) b->data[i] = static_cast<std::uint8_t>(0x40 + i % 26);
  b->readOnly = readOnly;
  return b;
}

// A string argument's "\0" as the VM writes U+0000 in modified UTF-8.
std::string withNuls(std::string text) {
  for (std::size_t at = text.find("\\0"); at != std::string::npos; at = text.find("\\0", at + 2)) {
    text.replace(at, 2, "\xC0\x80");
  }
  return text;
}

// "listener", "listener-without:METHOD" or "listener-throwing:METHOD", each of a class of its own.
Object* listenerArgument(const std::string& word) {
  static int listeners = 0;
  Object* l = newObject(Object::Listener, "host/Listener" + std::to_string(++listeners));
  if (word.rfind("listener-without:", 0) == 0) l->missingMethod = word.substr(17);
  if (word.rfind("listener-throwing:", 0) == 0) l->throwingMethod = word.substr(18);
  return l;
}

// Replaces {A+10} with the address of buffer A plus 10, as the stand-in prints it.
std::string withAddresses(std::string text) {
  std::size_t open;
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

// Removals of the adapter in the race between removals, armings and pumps.
constexpr int kRaceRounds = 20000;

// What a 32-bit argument carries in the upper half of its 64-bit slot on
// x86-64, where the convention leaves it undefined: a native that reads more
// than its parameter's width sees the difference.
constexpr std::uint64_t kUpperHalf = 0xA5A5A5A5ull << 32;

// The words a native is called with: the JNIEnv, the class or wrapper object,
// then each Java argument as the VM passes it (on x86 long and double in two
// words). The objects made for the arguments go into `objects`, by argument.
std::vector<Word> argumentWords(const Case& c, const std::vector<std::string>& types, std::vector<Object*>& objects) {
  constexpr bool wide = sizeof(Word) == 8;
  auto word = [](const void* p) { return static_cast<Word>(reinterpret_cast<std::uintptr_t>(p)); };
  auto narrow = [](std::uint32_t bits) { return static_cast<Word>(wide ? kUpperHalf | bits : bits); };
  Object* wrapper = wrappers[c.className];
  if (!c.interfaceHandle.empty()) {
    // A wrapper of the same class and adapter, over another interface handle (0: none).
    Object* other = newObject(Object::Wrapper, wrapper->className);
    other->pointer = signedInteger(c.interfaceHandle);
    other->adapter = wrapper->adapter;
    wrapper = other;
  }
  bool onClass = c.className == "SteamAPI" || c.method == "createNativeCallbackAdapter" ||
                 c.method == "removeNativeCallbackAdapter";
  std::vector<Word> words{word(environment()), word(onClass ? classNamed("net/quorlen/steam/" + c.className) : wrapper)};
  if (types.size() != c.arguments.size()) fatal("line " + std::to_string(c.lineNumber) + ": argument count");
  objects.assign(types.size(), nullptr);
  for (std::size_t i = 0; i < types.size(); ++i) {
    const std::string& t = types[i];
    const std::string& w = c.arguments[i];
    if (t == "J" || t == "D") {
      std::uint64_t v = t == "D" ? bitsOf(std::strtod(w.c_str(), nullptr))
                        : w == "adapter" ? wrapper->adapter
                                         : signedInteger(w);
      if (wide) {
        words.push_back(static_cast<Word>(v));
      } else {
        words.push_back(static_cast<Word>(v & 0xFFFFFFFFu));
        words.push_back(static_cast<Word>(v >> 32));
      }
      continue;
    }
    if (t == "F") {
      words.push_back(narrow(static_cast<std::uint32_t>(bitsOf(std::strtof(w.c_str(), nullptr)))));
      continue;
    }
    if (t.size() == 1) {
      words.push_back(narrow(static_cast<std::uint32_t>(signedInteger(w))));
      continue;
    }
    if (w == "null") objects[i] = nullptr;
    else if (t == "Ljava/lang/String;") objects[i] = newString(withNuls(unquote(w)));
    else if (t[0] == '[') objects[i] = arrayArgument(t, w);
    else if (t.rfind("Ljava/nio/", 0) == 0) objects[i] = bufferArgument(t, w);
    else if (t.find("Listener;") != std::string::npos) objects[i] = listenerArgument(w);
    else fatal("line " + std::to_string(c.lineNumber) + ": no argument of type " + t);
    words.push_back(word(objects[i]));
  }
  return words;
}

// What failed in one case.
class Failures {
 public:
  void add(const std::string& what) { list_.push_back(what); }
  void expectEqual(const std::string& what, const std::string& expected, const std::string& got) {
    if (expected != got) add(what + ": expected " + expected + ", got " + got);
  }
  // Two lists line by line, "(none)" where one is shorter.
  void expectLines(const std::string& what, const std::vector<std::string>& expected,
                   const std::vector<std::string>& got) {
    for (std::size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
      expectEqual(what + " " + std::to_string(i + 1), i < expected.size() ? expected[i] : "(none)",
                  i < got.size() ? got[i] : "(none)");
    }
  }
  const std::vector<std::string>& list() const { return list_; }

 private:
  std::vector<std::string> list_;
};

std::string faultText(const NativeCall& call) {
  HMODULE module = nullptr;
  char moduleName[MAX_PATH] = "?";
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     static_cast<LPCSTR>(call.faultAddress), &module);
  if (module != nullptr) GetModuleFileNameA(module, moduleName, sizeof moduleName);
  char text[MAX_PATH + 128];
  std::snprintf(text, sizeof text, "the native faulted: exception 0x%08lx at %p (%s+0x%lx); the stand-in recorded:",
                call.faultCode, call.faultAddress, moduleName,
                static_cast<unsigned long>(static_cast<char*>(call.faultAddress) - reinterpret_cast<char*>(module)));
  return text;
}

void checkResult(const Case& c, const NativeCall& call, Failures& failures) {
  std::string type = c.descriptor.substr(c.descriptor.find(')') + 1);
  auto low = static_cast<std::uint32_t>(call.result);
  if (type == "V") return;
  if (type == "Z") {
    failures.expectEqual("result", c.result, std::to_string(low & 0xff));
  } else if (type == "I") {
    failures.expectEqual("result", c.result, std::to_string(static_cast<std::int32_t>(low)));
  } else if (type == "J" && c.result == "adapter") {
    // A new adapter: an address, widened as the bridge widens addresses; its
    // class's instance natives find it through getNativeAdapter from now on.
    if (call.result == 0) failures.add("result: expected an adapter handle, got 0");
    if (sizeof(void*) == 4 && call.result >> 32 != ((call.result & 0x80000000u) ? 0xffffffffu : 0)) {
      failures.add("result: " + hex(call.result) + " is not a widened address");
    }
    // On x86-64 the adapters sit above 4 GiB (see main), so a handle cut to its
    // low half on the way out or back in names another address.
    if (sizeof(void*) == 8 && call.result >> 32 == 0) {
      failures.add("result: the adapter " + hex(call.result) + " sits below 4 GiB, where a cut handle goes unseen");
    }
    wrappers[c.className]->adapter = call.result;
  } else if (type == "J") {
    std::uint64_t expected = c.result.rfind("handle:", 0) == 0 ? interfaceHandle(c.result.substr(7))
                                                               : signedInteger(c.result);
    failures.expectEqual("result", std::to_string(static_cast<std::int64_t>(expected)),
                         std::to_string(static_cast<std::int64_t>(call.result)));
  } else {
    failures.expectEqual("result", c.result, describe(reinterpret_cast<Object*>(static_cast<std::uintptr_t>(call.result))));
  }
}

// Calls the case's native with its answer scripted and its events posted;
// the objects made for its arguments go into `objects`.
NativeCall execute(const Case& c, std::vector<Object*>& objects) {
  std::vector<std::string> types = parameters(c.descriptor);
  void* function = findNative(c, types);
  std::vector<Word> words = argumentWords(c, types, objects);

  resetStandIn();
  scriptAnswer(c.answer);
  for (const auto& p : c.posts) postEvent(host::words(p), c.lineNumber);
  trace.listenerCalls.clear();
  trace.errors.clear();
  trace.described.clear();

  return callNative(function, words);
}

bool run(const Case& c) {
  std::vector<Object*> objects;
  NativeCall call = execute(c, objects);

  Failures failures;
  if (call.faulted) {
    failures.add(faultText(call));
    for (const auto& line : lines(standInLog())) failures.add("  " + line);
    trace = Trace{};
  } else {
    if (call.stackDelta != 0) {
      failures.add("the stack came back " + std::to_string(call.stackDelta) + " bytes off");
    }
    if (!call.registersKept) failures.add("a callee-saved register (EBX, ESI or EDI) came back changed");
    std::vector<std::string> expectedCalls;
    for (const auto& line : c.calls) expectedCalls.push_back(withAddresses(line));
    failures.expectLines("stand-in call", expectedCalls, lines(standInLog()));
    failures.expectLines("listener call", c.listenerCalls, trace.listenerCalls);
    failures.expectLines("described exception", c.described, trace.described);
    checkResult(c, call, failures);
    for (const auto& check : c.arrays) {
      std::size_t space = check.find(' ');
      std::size_t index = std::strtoul(check.c_str(), nullptr, 10) - 1;
      if (index >= objects.size()) fatal("line " + std::to_string(c.lineNumber) + ": no such argument");
      failures.expectEqual("argument " + check.substr(0, space), check.substr(space + 1), describe(objects[index]));
    }
    for (const auto& check : c.bufferChecks) {
      std::vector<std::string> w = host::words(check);
      Object* b = buffers[w[0]];
      std::size_t offset = std::strtoul(w[1].c_str(), nullptr, 10);
      std::string text = unquote(w[2]);
      failures.expectEqual("buffer " + w[0], text,
                           std::string(reinterpret_cast<const char*>(b->data.data()) + offset, text.size()));
    }
    failures.expectEqual("pending exception", c.throws.empty() ? "none" : c.throws,
                         trace.pending ? trace.pending->className : "none");
    if (trace.openStrings != 0) failures.add("string characters left unreleased");
    if (trace.openElements != 0) failures.add("array elements left unreleased");
    if (trace.frames != 0) failures.add("a local frame left open");
    for (const auto& e : trace.errors) failures.add("JNI misuse: " + e);
    if (c.globals >= 0) {
      failures.expectEqual("global references", std::to_string(c.globals), std::to_string(globalRefCount()));
    }
  }
  // Each case answers for its own leaks and exceptions only.
  trace.pending = nullptr;
  trace.openStrings = trace.openElements = trace.frames = 0;

  std::string label = c.className + "." + c.method + c.descriptor + " (line " + std::to_string(c.lineNumber) + ")";
  std::printf("%s %s\n", failures.list().empty() ? "ok  " : "FAIL", label.c_str());
  for (const auto& f : failures.list()) std::printf("       %s\n", f.c_str());
  return failures.list().empty();
}

// The names nimbrel.dll exports, read from its export directory.
std::vector<std::string> exportedNames(HMODULE module) {
  auto* base = reinterpret_cast<const std::uint8_t*>(module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  // The headers of the host's own architecture: PE32 on x86, PE32+ on x86-64.
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::vector<std::string> out;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) out.push_back(reinterpret_cast<const char*>(base + names[i]));
  return out;
}

}  // namespace
}  // namespace host

namespace host {
namespace {

int hostMain(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
#if !defined(HOST_AS_LIBRARY)
  // The first line tells whoever runs the host under wine that wine has started it: a failure
  // before it is wine's own, one after it the host's (tests/wine/session.sh).
  std::printf("windows_host: started\n");
#endif
  const bool race = argc == 3;
  if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "no-race")) {
    fatal("usage: windows_host NIMBREL_DLL CASES_FILE [no-race]");
  }
  catchFaults();
  nimbrel = LoadLibraryA(argv[1]);
  if (nimbrel == nullptr) fatal(std::string("cannot load ") + argv[1] + " (error " + std::to_string(GetLastError()) + ")");
  attachStandIn();
  std::vector<Case> cases = readCases(argv[2]);
  // A wrapper for each class the cases name but SteamAPI, whose natives are static, on the
  // interface of its accessor: a class is added by its cases, and one without any fails the check
  // of the exports below.
  for (const Case& c : cases) {
    const std::string& name = c.className;
    if (name == "SteamAPI" || wrappers.count(name) != 0) continue;
    Object* w = newObject(Object::Wrapper, "net/quorlen/steam/" + name);
    w->pointer = interfaceHandle(name);
    wrappers[name] = w;
    // The stand-in places its objects where a handle cut to 32 bits names
    // another address: on x86 at 2^31 and above, where the widened handle is
    // negative, so that every case also checks the handle's way back; on
    // x86-64 above 4 GiB.
    if (sizeof(void*) == 4 && static_cast<std::int64_t>(w->pointer) >= 0) {
      fatal(std::string("the stand-in's ") + name + " sits below 2^31 (" + hex(w->pointer) + ")");
    }
    if (sizeof(void*) == 8 && w->pointer >> 32 == 0) {
      fatal(std::string("the stand-in's ") + name + " sits below 4 GiB (" + hex(w->pointer) + ")");
    }
  }

  int failed = 0;
  for (const Case& c : cases) failed += !run(c);
  bool raceHeld = true;
  if (race) {
    raceHeld = raceAdapters(
        [](const std::string& className, const std::string& method, const std::string& descriptor) {
          Case c;
          c.className = className;
          c.method = method;
          c.descriptor = descriptor;
          return findNative(c, parameters(descriptor));
        },
        kRaceRounds);
  } else {
    std::printf("skip adapters removed beside armings and pumps (no-race: this host is emulated)\n");
  }

  layFaultTable();
  SweepHooks hooks;
  hooks.execute = [](const Case& c) {
    std::vector<Object*> objects;
    Execution e;
    e.call = execute(c, objects);
    e.standIn = lines(standInLog());
    e.trace = trace;
    trace = Trace{};
    return e;
  };
  hooks.attach = [](const std::string& className, std::uint64_t handle) { wrappers[className]->adapter = handle; };
  int shortfalls = sweepFaults(cases, hooks);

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
  return failed == 0 && raceHeld && missing == 0 && shortfalls == 0 && !exported.empty() ? 0 : 1;
}

}  // namespace
}  // namespace host

#if defined(HOST_AS_LIBRARY)
// x86-64: started by high_start.cpp once the address space below 4 GiB is
// taken; the arguments are those of the process, as msvcrt read them.
extern "C" __declspec(dllexport) int host_main() { return host::hostMain(__argc, __argv); }
#else
int main(int argc, char** argv) { return host::hostMain(argc, argv); }
#endif
