// The natives of SteamRemoteStorage for the player's cloud files.
#include "net_quorlen_steam_SteamRemoteStorage.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/direct_region.h"
#include "jni/java_string.h"
#include "jni/local_ref.h"
#include "jni/out_array.h"
#include "jni/string_arg.h"
#include "steamworks/isteamremotestorage.h"

using namespace nimbrel;

extern "C" {

// Writes the bytes between position and limit of data as the file's content. The region is opened
// with Access::read because Steamworks only reads those bytes, and its length is cast to the int32
// that FileWrite takes.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_FileWrite(JNIEnv* env, jobject self,
                                                                              jstring fileName, jobject data,
                                                                              jint position, jint limit) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  DirectRegion region(guard, data, position, limit, Access::read);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(storage->FileWrite(name, region.begin(), static_cast<int32>(region.bytes())));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamRemoteStorage_FileRead(JNIEnv* env, jobject self,
                                                                         jstring fileName, jobject data,
                                                                         jint position, jint limit) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  // Access::write is used here because Steamworks fills the region. The native returns Steamworks'
  // int32 count of bytes read, and 0 on rejection.
  DirectRegion region(guard, data, position, limit, Access::write);
  if (guard.rejected()) return 0;
  return storage->FileRead(name, region.begin(), static_cast<int32>(region.bytes()));
}

// FileForget and the natives below share one shape: convert the name, check the guard once, then
// map Steamworks' result to the Java type.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_FileForget(JNIEnv* env, jobject self,
                                                                               jstring fileName) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(storage->FileForget(name));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_FileDelete(JNIEnv* env, jobject self,
                                                                               jstring fileName) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(storage->FileDelete(name));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_FileExists(JNIEnv* env, jobject self,
                                                                               jstring fileName) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(storage->FileExists(name));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_FilePersisted(JNIEnv* env, jobject self,
                                                                                  jstring fileName) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(storage->FilePersisted(name));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetFileSize(JNIEnv* env, jobject self,
                                                                            jstring fileName) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return 0;
  // The int32 size becomes a jint, and 0 on rejection.
  return static_cast<jint>(storage->GetFileSize(name));
}

JNIEXPORT jlong JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetFileTimestamp(JNIEnv* env, jobject self,
                                                                                  jstring fileName) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return 0;
  // The timestamp widens to a Java long.
  return static_cast<jlong>(storage->GetFileTimestamp(name));
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_SetSyncPlatforms(JNIEnv* env, jobject self,
                                                                                     jstring fileName,
                                                                                     jint platforms) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return JNI_FALSE;
  // platforms is cast straight to ERemoteStoragePlatform, so the Java int must already hold
  // Steamworks' bit values.
  return toJBoolean(storage->SetSyncPlatforms(name, static_cast<ERemoteStoragePlatform>(platforms)));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetSyncPlatforms(JNIEnv* env, jobject self,
                                                                                 jstring fileName) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  StringArg name(guard, fileName);
  if (guard.rejected()) return 0;
  // The platform bits come back as an int, the reverse of the cast in SetSyncPlatforms.
  return static_cast<jint>(storage->GetSyncPlatforms(name));
}

JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetFileCount(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  if (guard.rejected()) return 0;
  // This count bounds the index that GetFileNameAndSize accepts.
  return storage->GetFileCount();
}

JNIEXPORT jstring JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetFileNameAndSize(JNIEnv* env, jobject self,
                                                                                      jint index,
                                                                                      jintArray fileSize) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  // sizeOut is wrapped before the guard check. size starts at 0, so a value Steamworks leaves
  // unwritten crosses as 0.
  OutArray<jint> sizeOut(guard, fileSize);
  if (guard.rejected()) return nullptr;
  int32 size = 0;
  const char* name = storage->GetFileNameAndSize(index, &size);
  // The name first: a name that cannot be made leaves the size unwritten.
  LocalRef<jstring> text(env, newJavaString(guard, name));
  if (guard.rejected()) return nullptr;
  // The size is written only after the name exists. release() hands the string to the caller
  // instead of leaving it with the LocalRef.
  sizeOut.set(size);
  return text.release();
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_GetQuota(JNIEnv* env, jobject self,
                                                                             jintArray totalBytes,
                                                                             jintArray availableBytes) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  OutArray<jint> totalOut(guard, totalBytes);
  // Both out arrays are wrapped before the single guard check, so the quota is read only when both
  // are usable.
  OutArray<jint> availableOut(guard, availableBytes);
  if (guard.rejected()) return JNI_FALSE;
  int32 total = 0;
  int32 available = 0;
  bool known = storage->GetQuota(&total, &available);
  // Both arrays are written even when Steamworks returns false, with 0 unless Steamworks set a
  // value. Callers must check the returned boolean before using them.
  totalOut.set(total);
  availableOut.set(available);
  return toJBoolean(known);
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_IsCloudEnabledForAccount(JNIEnv* env,
                                                                                             jobject self) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(storage->IsCloudEnabledForAccount());
}

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamRemoteStorage_IsCloudEnabledForApp(JNIEnv* env,
                                                                                         jobject self) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(storage->IsCloudEnabledForApp());
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamRemoteStorage_SetCloudEnabledForApp(JNIEnv* env, jobject self,
                                                                                      jboolean enabled) {
  Guard guard(env);
  auto* storage = pointerOf<ISteamRemoteStorage>(guard, self);
  if (guard.rejected()) return;
  // fromJBoolean turns the Java flag into the bool that SetCloudEnabledForApp takes.
  storage->SetCloudEnabledForApp(fromJBoolean(enabled));
}

}  // extern "C"
