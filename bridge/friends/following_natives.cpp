// The natives of SteamFriends that ask who follows whom; the answers arrive
// through the listener.
#include "net_quorlen_steam_SteamFriends.h"

#include "adapter_natives.h"
#include "frame.h"
#include "friends_callback_handler.h"
#include "jni/steam_id.h"
#include "steamworks/isteamfriends.h"

using namespace nimbrel;

extern "C" {

// Each native here only starts a request. The call handle Steamworks returns is armed on the
// matching FriendsCallbackHandler entry, and the native itself returns nothing.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_GetFollowerCount(JNIEnv* env, jobject self, jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  arm(guard, self, &FriendsCallbackHandler::friendsGetFollowerCount, friends->GetFollowerCount(steamId(user)));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_IsFollowing(JNIEnv* env, jobject self, jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  arm(guard, self, &FriendsCallbackHandler::friendsIsFollowing, friends->IsFollowing(steamId(user)));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_EnumerateFollowingList(JNIEnv* env, jobject self,
                                                                                jint startIndex) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  // The jint is cast to uint32 without a range check, so a negative start such as -1 reaches
  // Steamworks as 4294967295. The answer arrives through onFriendsEnumerateFollowingList, which
  // passes on at most 50 IDs.
  arm(guard, self, &FriendsCallbackHandler::friendsEnumerateFollowingList,
      friends->EnumerateFollowingList(static_cast<uint32>(startIndex)));
}

}  // extern "C"
