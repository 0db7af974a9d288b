// The natives of net.quorlen.steam.SteamUtils over the Steam overlay.
#include "net_quorlen_steam_SteamUtils.h"

#include "frame.h"
#include "jni/booleans.h"
#include "steamworks/isteamutils.h"

using namespace nimbrel;

extern "C" {

// The jint goes to Steamworks as an ENotificationPosition unchanged; a rejected frame returns
// before any Steamworks call, so nothing changes.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUtils_SetOverlayNotificationPosition(JNIEnv* env, jobject self,
                                                                                        jint notificationPosition) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return;
  utils->SetOverlayNotificationPosition(static_cast<ENotificationPosition>(notificationPosition));
}

// A rejected frame reads as an overlay that is not enabled, since JNI_FALSE is returned.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUtils_IsOverlayEnabled(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(utils->IsOverlayEnabled());
}

}  // extern "C"
