// The natives of SteamRemoteStorage for shared content: sharing a cloud file,
// downloading shared content and reading what was downloaded.
#include "net_quorlen_steam_SteamRemoteStorage.h"

#include "adapter_natives.h"
#include "frame.h"
#include "jni/booleans.h"
#include "jni/direct_region.h"
#include "jni/java_string.h"
#include "jni/local_ref.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "remotestorage_callback_handler.h"
#include "steamworks/isteamremotestorage.h"
#include "jni/steam_id.h"

using namespace nimbrel;

extern "C" {

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamRemoteStorage_FileShare(JNIEnv* env, jobject self,
                                                                          jstring fileName) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return;
  arm(guard, self, &RemoteStorageCallbackHandler::fileShareResult, storage->FileShare(name));
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamRemoteStorage_UGCDownload(JNIEnv* env, jobject self,
                                                                            jlong content, jint priority) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  if (guard.rejected()) return;
  arm(guard, self, &RemoteStorageCallbackHandler::downloadUGCResult,
      storage->UGCDownload(static_cast<UGCHandle_t>(content), static_cast<uint32>(priority)));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetUGCDetails(
    JNIEnv* env, jobject self, jlong content, jlongArray appId, jobjectArray fileName, jintArray sizeInBytes,
    jlongArray steamIdOwner) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  OutArray<jlong> appIdOut(guard, appId);
  OutObjectArray fileNameOut(guard, fileName);
  OutArray<jint> sizeOut(guard, sizeInBytes);
  OutArray<jlong> ownerOut(guard, steamIdOwner);
  if (guard.rejected()) return JNI_FALSE;
  AppId_t app = 0;
  char* name = nullptr;
  int32 size = 0;
  CSteamID owner{0};
  if (!storage->GetUGCDetails(static_cast<UGCHandle_t>(content), &app, &name, &size, &owner)) return JNI_FALSE;
  // The name first: a name that cannot be made leaves every array unwritten.
  LocalRef<jstring> text(env, newJavaString(guard, name));
  if (guard.rejected()) return JNI_FALSE;
  appIdOut.set(static_cast<jlong>(app));  // an app id is unsigned: never a negative long
  fileNameOut.set(text.get());
  sizeOut.set(size);
  ownerOut.set(javaId(owner));
  return JNI_TRUE;
}

// Unlike FileRead, the position is where in the content reading starts and
// the bytes land at the start of the buffer, so content larger than the buffer
// is read chunk by chunk into the same buffer; what is checked is the stretch
// written from element 0.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamRemoteStorage_UGCRead(JNIEnv* env, jobject self, jlong content,
                                                                        jobject data, jint position, jint limit) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  DirectRegion region = DirectRegion::fromStart(guard, data, position, limit);
  if (guard.rejected()) return 0;
  return storage->UGCRead(static_cast<UGCHandle_t>(content), region.begin(), static_cast<int32>(region.bytes()),
                          static_cast<uint32>(position));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetCachedUGCCount(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  if (guard.rejected()) return 0;
  return storage->GetCachedUGCCount();
}

JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetCachedUGCHandle(JNIEnv* env, jobject self,
                                                                                    jint index) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jlong>(storage->GetCachedUGCHandle(index));
}

}  // extern "C"
