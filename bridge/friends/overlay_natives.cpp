// The natives of SteamFriends that open the Steam overlay.
#include "net_quorlen_steam_SteamFriends.h"

#include "frame.h"
#include "jni/string_arg.h"
#include "jni/steam_id.h"
#include "steamworks/isteamfriends.h"

using namespace nimbrel;

extern "C" {

// Each native here builds a Guard, reads the ISteamFriends pointer from the Java object and
// converts every argument first. It then checks rejected() once, so a rejection in any of those
// steps returns before Steamworks is called.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_ActivateGameOverlay(JNIEnv* env, jobject self,
                                                                             jstring dialog) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  // dialogName is passed straight to Steamworks and stays in scope until the native returns, so
  // the converted text lives through the call.
  StringArg dialogName(guard, dialog);
  if (guard.rejected()) return;
  friends->ActivateGameOverlay(dialogName);
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_ActivateGameOverlayToUser(JNIEnv* env, jobject self,
                                                                                   jstring dialog, jlong user) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  StringArg dialogName(guard, dialog);
  if (guard.rejected()) return;
  // steamId turns the Java long into the CSteamID that Steamworks takes.
  friends->ActivateGameOverlayToUser(dialogName, steamId(user));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_ActivateGameOverlayToWebPage(JNIEnv* env, jobject self,
                                                                                      jstring url) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  StringArg address(guard, url);
  if (guard.rejected()) return;
  friends->ActivateGameOverlayToWebPage(address);
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_ActivateGameOverlayToStore(JNIEnv* env, jobject self,
                                                                                    jint appId, jint storeFlag) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  // The Java int is cast to AppId_t, and storeFlag passes as received.
  friends->ActivateGameOverlayToStore(static_cast<AppId_t>(appId), storeFlag);
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamFriends_ActivateGameOverlayInviteDialog(JNIEnv* env, jobject self,
                                                                                         jlong lobby) {
  Guard guard(env);
  auto* friends = pointerOf<ISteamFriends>(guard, self);
  if (guard.rejected()) return;
  // A lobby ID crosses as a Java long and is converted the same way as a user ID.
  friends->ActivateGameOverlayInviteDialog(steamId(lobby));
}

}  // extern "C"
