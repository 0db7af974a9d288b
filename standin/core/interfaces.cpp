#include "interfaces.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "high_memory.h"
#include "lock.h"
#include "recorder.h"

namespace standin {
namespace {

constexpr std::size_t kArenaSize = 64 * 1024;

struct Arena {
  char* begin = nullptr;
  std::size_t used = 0;
};

char* highArena() {
  void* memory = highMemory(kArenaSize);
  // A 64-bit process always has room up there; a 32-bit one must, or the
  // negative handles go untested.
  if (memory == nullptr) fault("no interface memory above 2^31");
  return static_cast<char*>(memory);
}

std::map<std::string, InterfaceFactory>& factories() {
  static std::map<std::string, InterfaceFactory> all;
  return all;
}

struct Inert {
  virtual ~Inert() = default;
};

// Interfaces are first asked for on any thread; the arena and the inert
// objects are handed out under this lock.
Lock& memoryLock() {
  static Lock lock;
  return lock;
}

void* carve(std::size_t size) {
  static Arena arena{highArena(), 0};
  std::size_t rounded = (size + 15) & ~std::size_t{15};
  if (arena.begin == nullptr || arena.used + rounded > kArenaSize) return std::malloc(rounded);
  void* at = arena.begin + arena.used;
  arena.used += rounded;
  return at;
}

}  // namespace

void* interfaceMemory(std::size_t size) {
  Held held(memoryLock());
  return carve(size);
}

bool provideInterface(const char* accessor, InterfaceFactory factory) {
  factories()[accessor] = factory;
  return true;
}

void* interfaceObject(const char* accessor) {
  auto found = factories().find(accessor);
  if (found != factories().end()) return found->second();
  static std::map<std::string, void*> inert;
  Held held(memoryLock());
  void*& object = inert[accessor];
  if (object == nullptr) object = new (carve(sizeof(Inert))) Inert();
  return object;
}

}  // namespace standin
