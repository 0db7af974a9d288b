// The natives of net.quorlen.steam.SteamUtils that read the images Steamworks
// holds (avatars and the like): their size and their RGBA pixels.
#include "net_quorlen_steam_SteamUtils.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/direct_region.h"
#include "jni/out_array.h"
#include "steamworks/isteamutils.h"

using namespace nimbrel;

extern "C" {

JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUtils_GetImageSize(JNIEnv* env, jobject self, jint image,
                                                                          jintArray width, jintArray height) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  OutArray<jint> widthOut(guard, width);
  OutArray<jint> heightOut(guard, height);
  if (guard.rejected()) return JNI_FALSE;
  uint32 imageWidth = 0;
  uint32 imageHeight = 0;
  bool known = utils->GetImageSize(image, &imageWidth, &imageHeight);
  if (!known) return JNI_FALSE;
  widthOut.set(imageWidth);
  heightOut.set(imageHeight);
  return JNI_TRUE;
}

// The pixels go straight into the buffer's memory, from its position up to its limit.
JNIEXPORT jboolean JNICALL Java_net_quorlen_steam_SteamUtils_GetImageRGBA(JNIEnv* env, jobject self, jint image,
                                                                          jobject destination, jint position,
                                                                          jint limit) {
  Guard guard(env);
  auto* utils = pointerOf<ISteamUtils>(guard, self);
  DirectRegion pixels(guard, destination, position, limit, Access::write);
  if (guard.rejected()) return JNI_FALSE;
  return toJBoolean(
      utils->GetImageRGBA(image, static_cast<uint8*>(pixels.begin()), static_cast<int>(pixels.bytes())));
}

}  // extern "C"
