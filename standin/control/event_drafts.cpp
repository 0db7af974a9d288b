// The natives of net.quorlen.standin.StandIn that build event structures field
// by field and post them as callbacks or call results.
#include "event_drafts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "../core/dispatcher.h"
#include "../core/events.h"
#include "../core/lock.h"
#include "java_text.h"
#include "net_quorlen_standin_StandIn.h"

namespace {

// info describes the event's number, size and named fields; data is its bytes, sized info->size,
// that the set natives fill at each field's offset.
struct EventDraft {
  const standin::EventInfo* info;
  std::vector<std::uint8_t> data;
};

// The drafts by id, in a function-local static; every access happens with holdDrafts' lock held.
std::map<int, EventDraft>& drafts() {
  static std::map<int, EventDraft> all;
  return all;
}

// Tests may build and post events on several threads; every native that
// touches the drafts holds this from start to end.
std::unique_lock<standin::Lock> holdDrafts() {
  // One lock for all drafts, shared by every native below and by forgetDrafts.
  static standin::Lock lock;
  return std::unique_lock<standin::Lock>(lock);
}

// Caller holds the lock; null both when the id has no draft and when no field has exactly that
// name.
const standin::FieldInfo* field(int id, JNIEnv* env, jstring name) {
  auto draft = drafts().find(id);
  if (draft == drafts().end()) return nullptr;
  std::string wanted = standin::control::utf(env, name);
  for (const auto& f : draft->second.info->fields) {
    if (wanted == f.name) return &f;
  }
  return nullptr;
}

// Moves the bytes out and erases the draft, so a second take of the same id gives an empty vector.
std::vector<std::uint8_t> take(int id) {
  auto draft = drafts().find(id);
  if (draft == drafts().end()) return {};
  std::vector<std::uint8_t> data = std::move(draft->second.data);
  drafts().erase(draft);
  return data;
}

// 0 stands for an unknown id.
int numberOf(int id) {
  auto draft = drafts().find(id);
  return draft == drafts().end() ? 0 : draft->second.info->number;
}

// Writes field `name` of draft `id` through `write(field, its first byte)`,
// which says whether the value fits; false, with nothing written, when the
// draft has no such field or the field is of none of `kinds`.
template <class Write>
jboolean writeField(JNIEnv* env, jint id, jstring name, std::initializer_list<standin::FieldKind> kinds,
                    Write write) {
  auto held = holdDrafts();
  const standin::FieldInfo* f = field(id, env, name);
  // A field of another kind is refused whole, e.g. setReal on a Signed field returns false and
  // writes nothing.
  if (f == nullptr || std::find(kinds.begin(), kinds.end(), f->kind) == kinds.end()) return JNI_FALSE;
  // field() found the draft, so operator[] here cannot insert an empty one.
  return write(*f, drafts()[id].data.data() + f->offset) ? JNI_TRUE : JNI_FALSE;
}

using Bytes = std::vector<std::uint8_t>;

// Hands draft `id` to `post`, which queues it one way or another, as its
// callback number and bytes, and forgets the draft.
template <class Post>
void deliver(jint id, Post post) {
  auto held = holdDrafts();
  // The number must be read before take erases the draft; an unknown id still reaches post, as
  // number 0 with no bytes.
  int number = numberOf(id);
  post(number, take(id));
}

}  // namespace

namespace standin::control {

void forgetDrafts() {
  auto held = holdDrafts();
  drafts().clear();
}

}  // namespace standin::control

extern "C" {

JNIEXPORT jint JNICALL Java_net_quorlen_standin_StandIn_newEvent(JNIEnv*, jclass, jint number) {
  auto held = holdDrafts();
  // Ids start at 1 and are never reused, not even after forgetDrafts, so -1 cannot be mistaken for
  // a draft; the lock guards the counter.
  static int nextId = 1;
  const standin::EventInfo* info = standin::findEvent(number);
  if (info == nullptr) return -1;
  int id = nextId++;
  // Zero-filled, so any field a test never sets is delivered as zeros.
  drafts()[id] = EventDraft{info, std::vector<std::uint8_t>(info->size, 0)};
  return id;
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_standin_StandIn_setInteger(JNIEnv* env, jclass, jint id, jstring name,
                                                                      jlong value) {
  using standin::FieldKind;
  return writeField(env, id, name, {FieldKind::Signed, FieldKind::Unsigned, FieldKind::SteamId},
                    [&](const standin::FieldInfo& f, std::uint8_t* at) {
                      // Little-endian: the low bytes of the value are the field's bytes.
                      std::memcpy(at, &value, f.size);
                      return true;
                    });
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_standin_StandIn_setReal(JNIEnv* env, jclass, jint id, jstring name,
                                                                   jdouble value) {
  return writeField(env, id, name, {standin::FieldKind::Real}, [&](const standin::FieldInfo& f, std::uint8_t* at) {
    // A 4-byte Real field gets the value narrowed to float; any other size is written as the full
    // 8-byte double.
    if (f.size == sizeof(float)) {
      float narrow = static_cast<float>(value);
      std::memcpy(at, &narrow, sizeof narrow);
    } else {
      std::memcpy(at, &value, sizeof value);
    }
    return true;
  });
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_standin_StandIn_setBytes(JNIEnv* env, jclass, jint id, jstring name,
                                                                    jbyteArray bytes) {
  return writeField(env, id, name, {standin::FieldKind::Text}, [&](const standin::FieldInfo& f, std::uint8_t* at) {
    jsize length = env->GetArrayLength(bytes);
    // Longer than the field fails untouched; a value exactly the field's size fits, leaving no
    // terminating zero.
    if (static_cast<std::size_t>(length) > f.size) return false;
    // Clearing first keeps no tail of an earlier, longer value, and leaves a shorter one
    // terminated.
    std::memset(at, 0, f.size);
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(at));
    return true;
  });
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_standin_StandIn_setIds(JNIEnv* env, jclass, jint id, jstring name,
                                                                  jlongArray ids) {
  return writeField(env, id, name, {standin::FieldKind::SteamIdArray},
                    [&](const standin::FieldInfo& f, std::uint8_t* at) {
                      jsize count = env->GetArrayLength(ids);
                      // Each id takes 8 bytes; fewer ids than the field holds leave the rest of
                      // the field as it was.
                      if (static_cast<std::size_t>(count) * 8 > f.size) return false;
                      std::vector<jlong> values(static_cast<std::size_t>(count));
                      env->GetLongArrayRegion(ids, 0, count, values.data());
                      std::memcpy(at, values.data(), values.size() * 8);
                      return true;
                    });
}

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_post(JNIEnv*, jclass, jint id) {
  // Queues the draft as a callback of its number.
  deliver(id, [](int number, Bytes data) { standin::postCallback(number, std::move(data)); });
}

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_complete(JNIEnv*, jclass, jint id, jlong handle,
                                                                jboolean ioFailure) {
  deliver(id, [&](int number, Bytes data) {
    // Queues the draft as the result of call `handle`, flagged with ioFailure.
    standin::completeCall(number, static_cast<SteamAPICall_t>(handle), ioFailure == JNI_TRUE, std::move(data));
  });
}

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_postThroughLongRun(JNIEnv*, jclass, jint id,
                                                                          jboolean ioFailure, jlong handle) {
  deliver(id, [&](int number, Bytes data) {
    // Same bytes and number, handed on with the I/O-failure flag and handle in this function's own
    // order.
    standin::postCallbackThroughLongRun(number, ioFailure == JNI_TRUE, static_cast<SteamAPICall_t>(handle),
                                        std::move(data));
  });
}

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_completeThroughShortRun(JNIEnv*, jclass, jint id,
                                                                               jlong handle) {
  deliver(id, [&](int number, Bytes data) {
    // Same as complete, without an I/O-failure flag.
    standin::completeCallThroughShortRun(number, static_cast<SteamAPICall_t>(handle), std::move(data));
  });
}

JNIEXPORT void JNICALL Java_net_quorlen_standin_StandIn_completeCarrying(JNIEnv*, jclass, jint id, jlong handle,
                                                                        jlong carried) {
  deliver(id, [&](int number, Bytes data) {
    // Queues the draft as the result of `handle`, with a second call handle, `carried`, passed
    // along.
    standin::completeCallCarrying(number, static_cast<SteamAPICall_t>(handle), static_cast<SteamAPICall_t>(carried),
                                  std::move(data));
  });
}

}  // extern "C"
