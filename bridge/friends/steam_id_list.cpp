/*
 * Copies a Java long[] into a native CSteamID array: lengthOf sizes it, giving 0 when rejected or
 * null, then each element converts in array order.
 */
#include "steam_id_list.h"

#include "jni/array_elements.h"
#include "jni/steam_id.h"

namespace nimbrel {

jint SteamIdList::lengthOf(Guard& guard, jlongArray ids) {
  if (guard.rejected() || ids == nullptr) return 0;
  return guard.env()->GetArrayLength(ids);
}

SteamIdList::SteamIdList(Guard& guard, jlongArray ids)
    : count_(lengthOf(guard, ids)), ids_(guard, static_cast<std::size_t>(count_)) {
  ArrayElements<jlong> elements(guard, ids, count_);
  if (guard.rejected()) return;
  for (jint i = 0; i < count_; ++i) ids_[static_cast<std::size_t>(i)] = steamId(elements.get()[i]);
}

}  // namespace nimbrel
