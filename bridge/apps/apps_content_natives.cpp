// The natives of net.quorlen.steam.SteamApps that read the game's content
// settings and languages.
#include "net_quorlen_steam_SteamApps.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/java_string.h"
#include "steamworks/isteamapps.h"

using namespace nimbrel;

extern "C" {

// Each native here builds its Guard first, reads the ISteamApps pointer from self through it, and
// calls Steamworks only once the guard has not rejected; a rejected call returns JNI_FALSE.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamApps_BIsLowViolence(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* apps = pointerOf<ISteamApps>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(apps->BIsLowViolence());
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamApps_BIsVACBanned(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* apps = pointerOf<ISteamApps>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(apps->BIsVACBanned());
}

// A rejected call returns null; otherwise the language string Steamworks gives is made into a Java
// string through the same guard.
JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamApps_GetCurrentGameLanguage(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* apps = pointerOf<ISteamApps>(guard, self);
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, apps->GetCurrentGameLanguage());
}

// Same frame as GetCurrentGameLanguage, returning the string of available languages instead.
JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamApps_GetAvailableGameLanguages(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* apps = pointerOf<ISteamApps>(guard, self);
  if (guard.rejected()) return nullptr;
  return newJavaString(guard, apps->GetAvailableGameLanguages());
}

}  // extern "C"
