#include "script.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "lock.h"

namespace standin {
namespace {

// Tests script between calls, but calls read the script from any number of
// threads at once; every read copies its value out under the lock.
struct Script {
  Lock lock;
  // Read without the lock: a run that scripts nothing (a game on the world, a
  // benchmark) then answers every call without contending for it.
  std::atomic<bool> empty{true};
  std::map<std::string, std::deque<Value>> values;
};

Script& table() {
  static Script all;
  return all;
}

// Texts handed out, the latest of each key on each thread: a text stays where it is until the same
// thread's next text of the same key, as Steamworks' strings stay valid until the next call of the
// same kind. Each thread keeps its own, so a call on another thread never moves a text this one is
// still reading, and a thread's texts go with it.
std::map<std::string, std::string, std::less<>>& handedOut() {
  thread_local std::map<std::string, std::string, std::less<>> latest;
  return latest;
}

std::optional<Value> next(const char* key) {
  Script& script = table();
  if (script.empty.load(std::memory_order_acquire)) return std::nullopt;
  Held held(script.lock);
  auto found = script.values.find(key);
  if (found == script.values.end() || found->second.empty()) return std::nullopt;
  auto& queue = found->second;
  Value value = queue.front();
  if (queue.size() > 1) queue.pop_front();
  return value;
}

}  // namespace

void script(const std::string& key, std::vector<Value> values) {
  Held held(table().lock);
  table().values[key] = std::deque<Value>(values.begin(), values.end());
  table().empty.store(false, std::memory_order_release);
}

void clearScript() {
  Held held(table().lock);
  table().values.clear();
  table().empty.store(true, std::memory_order_release);
  handedOut().clear();
}

bool scripted(const char* key) {
  if (table().empty.load(std::memory_order_acquire)) return false;
  Held held(table().lock);
  return table().values.count(key) != 0;
}

std::int64_t scriptedInt(const char* key, std::int64_t fallback) {
  std::optional<Value> value = next(key);
  if (!value) return fallback;
  return value->kind == Value::Kind::Real ? static_cast<std::int64_t>(value->real) : value->integer;
}

double scriptedReal(const char* key, double fallback) {
  std::optional<Value> value = next(key);
  if (!value) return fallback;
  return value->kind == Value::Kind::Real ? value->real : static_cast<double>(value->integer);
}

SteamBool scriptedBool(const char* key, bool fallback) {
  const std::int64_t value = scriptedInt(key, fallback ? 1 : 0);
  if (value >= 0 && value <= 0xFF) return static_cast<SteamBool>(value);
  return 1;
}

const char* scriptedText(const char* key, const char* fallback) {
  std::optional<Value> value = next(key);
  if (!value) return fallback;
  if (value->kind == Value::Kind::Null) return nullptr;
  auto& latest = handedOut();
  auto found = latest.find(std::string_view(key));
  if (found == latest.end()) found = latest.emplace(key, std::string()).first;
  found->second = std::move(value->text);
  return found->second.c_str();
}

int textsKept() {
  return static_cast<int>(handedOut().size());
}

std::string scriptedBytes(const char* key, const std::string& fallback) {
  std::optional<Value> value = next(key);
  return value ? std::move(value->text) : fallback;
}

bool scriptedUnwritten(const char* key) {
  if (table().empty.load(std::memory_order_acquire)) return false;
  Held held(table().lock);
  auto found = table().values.find(key);
  return found != table().values.end() && !found->second.empty() && found->second.front().kind == Value::Kind::Null;
}

}  // namespace standin
