// The natives of SteamFriends that intercept and answer friends' chat messages.
#include "net_quorlen_steam_SteamFriends.h"

#include "chat_message_buffer.h"
#include "frame.h"
#include "jni/booleans.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "jni/steam_id.h"
#include "steamworks/isteamfriends.h"

using namespace nimbrel;

extern "C" {

// The Java boolean goes through fromJBoolean before Steamworks sees it, and the byte Steamworks
// returns comes back through toJBoolean.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_SetListenForFriendsMessages(JNIEnv* env, jobject self,
                                                                                          jboolean intercept) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->SetListenForFriendsMessages(fromJBoolean(intercept)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_ReplyToFriendMessage(JNIEnv* env, jobject self,
                                                                                   jlong user, jstring text) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // The reply text is converted before the rejected check, so a string that cannot be converted
  // stops the reply before Steamworks is asked.
  StringArg message(guard, text);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->ReplyToFriendMessage(steamId(user), message));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetFriendMessage(JNIEnv* env, jobject self, jlong user,
                                                                          jint messageId, jobjectArray text,
                                                                          jintArray chatEntryType) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  OutObjectArray textOut(guard, text);
  OutArray<jint> typeOut(guard, chatEntryType);
  // The buffer is built alongside the out arrays, ahead of the one rejected check. messageId is
  // the value onGameConnectedFriendChatMsg hands to the listener.
  ChatMessageBuffer buffer(guard);
  if (guard.rejected()) return 0;
  EChatEntryType type = 0;
  // type starts at 0 and stays 0 if Steamworks does not write it. The full 64 KiB buffer and its
  // size go in, and Steamworks' result is returned unchanged.
  int result = friends->GetFriendMessage(steamId(user), messageId, buffer.data(), buffer.capacity(), &type);
  // Written whatever the result: a message Steamworks does not hold reads as
  // "" and 0. The text is made first: with no memory for it, neither is written.
  LocalRef<jstring> message(env, newJavaString(guard, buffer.text()));
  if (guard.rejected()) return 0;
  textOut.set(message.get());
  typeOut.set(type);
  return static_cast<jint>(result);
}

}  // extern "C"
