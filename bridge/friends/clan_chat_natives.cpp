// The natives of SteamFriends for clan chat rooms: joining and leaving,
// members, messages, and the Steam chat window.
#include "net_quorlen_steam_SteamFriends.h"

#include "adapter_natives.h"
#include "chat_message_buffer.h"
#include "frame.h"
#include "friends_callback_handler.h"
#include "jni/booleans.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "jni/steam_id.h"
#include "steamworks/isteamfriends.h"

using namespace nimbrel;

extern "C" {

// Joining is asynchronous. JoinClanChatRoom returns a call handle, and arm ties it to the
// handler's joinClanChatRoomCompletionResult entry. The outcome therefore reaches Java later, as
// the chat's ID and the enter response, not as a return value here.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_JoinClanChatRoom(JNIEnv* env, jobject self, jlong clan) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // pointerOf is the only guard user before this check. When the guard is rejected, the native
  // returns its neutral value before Steamworks is touched, as every native in these files does
  // (false, 0, null or nothing).
  if (guard.rejected()) return;
  arm(guard, self, &FriendsCallbackHandler::joinClanChatRoomCompletionResult, friends->JoinClanChatRoom(steamId(clan)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_LeaveClanChatRoom(JNIEnv* env, jobject self,
                                                                                jlong clan) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->LeaveClanChatRoom(steamId(clan)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetClanChatMemberCount(JNIEnv* env, jobject self,
                                                                                jlong clan) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(friends->GetClanChatMemberCount(steamId(clan)));
}

JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamFriends_GetChatMemberByIndex(JNIEnv* env, jobject self,
                                                                               jlong clan, jint index) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return 0;
  // The index goes to Steamworks unchecked, and javaId turns the returned CSteamID into the jlong
  // Java uses for IDs.
  return javaId(friends->GetChatMemberByIndex(steamId(clan), index));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_SendClanChatMessage(JNIEnv* env, jobject self,
                                                                                  jlong chat, jstring text) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // The Java string is converted before the rejected check, so a string that cannot be converted
  // stops the call just as a missing interface does.
  StringArg message(guard, text);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->SendClanChatMessage(steamId(chat), message));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamFriends_GetClanChatMessage(JNIEnv* env, jobject self, jlong chat,
                                                                            jint messageIndex, jobjectArray text,
                                                                            jintArray chatEntryType,
                                                                            jlongArray steamIdChatter) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  OutObjectArray textOut(guard, text);
  OutArray<jint> typeOut(guard, chatEntryType);
  OutArray<jlong> chatterOut(guard, steamIdChatter);
  // Every guard-taking object, the 64 KiB buffer included, is built before the single rejected
  // check. One failure among them means Steamworks is never asked and no out array is written.
  ChatMessageBuffer buffer(guard);
  if (guard.rejected()) return 0;
  // Both outputs start at zero, so if Steamworks leaves them untouched, Java receives 0 for the
  // entry type and for the chatter ID.
  EChatEntryType type = 0;
  CSteamID chatter{0};
  // The buffer goes in with its full capacity of 65536 bytes. text() later forces the last byte to
  // a terminator before the text is read.
  int result = friends->GetClanChatMessage(steamId(chat), messageIndex, buffer.data(), buffer.capacity(), &type,
                                           &chatter);
  // Written whatever the result: a message Steamworks no longer holds reads as
  // "", 0 and 0. The text is made first: with no memory for it, none is written.
  LocalRef<jstring> message(env, newJavaString(guard, buffer.text()));
  if (guard.rejected()) return 0;
  textOut.set(message.get());
  typeOut.set(type);
  chatterOut.set(javaId(chatter));
  // Steamworks' return value is passed through unchanged, and only after all three out arrays are
  // filled.
  return static_cast<jint>(result);
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_IsClanChatAdmin(JNIEnv* env, jobject self, jlong chat,
                                                                              jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->IsClanChatAdmin(steamId(chat), steamId(user)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_IsClanChatWindowOpenInSteam(JNIEnv* env, jobject self,
                                                                                          jlong chat) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->IsClanChatWindowOpenInSteam(steamId(chat)));
}

// Like the two window natives around it, this forwards the chat ID and turns Steamworks' byte
// result into a jboolean.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_OpenClanChatWindowInSteam(JNIEnv* env, jobject self,
                                                                                        jlong chat) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->OpenClanChatWindowInSteam(steamId(chat)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamFriends_CloseClanChatWindowInSteam(JNIEnv* env, jobject self,
                                                                                         jlong chat) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(friends->CloseClanChatWindowInSteam(steamId(chat)));
}

}  // extern "C"
