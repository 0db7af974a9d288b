// The natives with which each binding class makes and removes its listener adapter, one pair per
// row of the table below. A row is built when its interface is (ZENTROBE_SUBSYSTEM_<NAME>, defined
// per built interface), so that a build of some interfaces exports only their classes' natives.
#include "adapter_natives.h"

// Java_net_quorlen_steam_<JavaClass>_createNativeCallbackAdapter and ..._removeNativeCallbackAdapter,
// checked against the declarations the Java compiler wrote for the class.
#define NIMBREL_ADAPTER_NATIVES(JavaClass, Adapter)                                                   \
  extern "C" JNIEXPORT jlong JNICALL Java_net_quorlen_steam_##JavaClass##_createNativeCallbackAdapter( \
      JNIEnv* env, jobject, jobject listener) {                                                       \
    return nimbrel::createAdapter<nimbrel::Adapter>(env, listener);                                   \
  }                                                                                                   \
  extern "C" JNIEXPORT void JNICALL Java_net_quorlen_steam_##JavaClass##_removeNativeCallbackAdapter(  \
      JNIEnv*, jobject, jlong handle) {                                                               \
    nimbrel::removeAdapter<nimbrel::Adapter>(handle);                                                 \
  }

#if defined(ZENTROBE_SUBSYSTEM_USERSTATS)
#include "net_quorlen_steam_SteamUserStats.h"
#include "userstats/userstats_callback_handler.h"
NIMBREL_ADAPTER_NATIVES(SteamUserStats, UserStatsCallbackHandler)
#endif

#if defined(ZENTROBE_SUBSYSTEM_FRIENDS)
#include "friends/friends_callback_handler.h"
#include "net_quorlen_steam_SteamFriends.h"
NIMBREL_ADAPTER_NATIVES(SteamFriends, FriendsCallbackHandler)
#endif

#if defined(ZENTROBE_SUBSYSTEM_REMOTESTORAGE)
#include "net_quorlen_steam_SteamRemoteStorage.h"
#include "remotestorage/remotestorage_callback_handler.h"
NIMBREL_ADAPTER_NATIVES(SteamRemoteStorage, RemoteStorageCallbackHandler)
#endif

#if defined(ZENTROBE_SUBSYSTEM_USER)
#include "net_quorlen_steam_SteamUser.h"
#include "user/user_callback_handler.h"
NIMBREL_ADAPTER_NATIVES(SteamUser, UserCallbackHandler)
#endif

#if defined(ZENTROBE_SUBSYSTEM_APPS)
#include "apps/apps_callback_handler.h"
#include "apps/utils_callback_handler.h"
#include "net_quorlen_steam_SteamApps.h"
#include "net_quorlen_steam_SteamUtils.h"
NIMBREL_ADAPTER_NATIVES(SteamApps, AppsCallbackHandler)
NIMBREL_ADAPTER_NATIVES(SteamUtils, UtilsCallbackHandler)
#endif
