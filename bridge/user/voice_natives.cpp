// The natives of SteamUser for voice chat. Voice moves through the direct
// buffers' own memory; the byte counts are written on every call, so Java never
// reads a count left from an earlier one.
#include "net_quorlen_steam_SteamUser.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/direct_region.h"
#include "jni/out_array.h"
#include "steamworks/isteamuser.h"
#include "voice_region.h"

using namespace nimbrel;

extern "C" {

// Start and stop take no buffers, so the pointer lookup is the only step that can reject the call.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUser_StartVoiceRecording(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return;
  user->StartVoiceRecording();
}

JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUser_StopVoiceRecording(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return;
  user->StopVoiceRecording();
}

// Both counts start at 0 and are written after the call whatever the result. After a failing call,
// Java therefore reads 0 unless Steamworks set a count.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUser_GetAvailableVoice(JNIEnv* env, jobject self,
                                                                         jintArray compressedBytes,
                                                                         jintArray uncompressedBytes,
                                                                         jint desiredSampleRate) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  OutArray<jint> compressedOut(guard, compressedBytes);
  OutArray<jint> uncompressedOut(guard, uncompressedBytes);
  if (guard.rejected()) return 0;
  // These start at zero so that a count Steamworks does not set still reaches Java as 0 rather
  // than stack contents.
  uint32 compressed = 0;
  uint32 uncompressed = 0;
  EVoiceResult result = user->GetAvailableVoice(&compressed, &uncompressed, static_cast<uint32>(desiredSampleRate));
  compressedOut.set(static_cast<jint>(compressed));
  uncompressedOut.set(static_cast<jint>(uncompressed));
  return static_cast<jint>(result);
}

// Each region is built before its count array, and all four come before the single rejected check.
// A bad buffer or array on either side stops the call before Steamworks writes into any memory.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUser_GetVoice(
    JNIEnv* env, jobject self, jboolean wantCompressed, jobject compressed, jint compressedPosition,
    jint compressedLimit, jintArray compressedBytesWritten, jboolean wantUncompressed, jobject uncompressed,
    jint uncompressedPosition, jint uncompressedLimit, jintArray uncompressedBytesWritten, jint desiredSampleRate) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  // Each flag is converted once and then used both to decide whether its region is checked and to
  // tell Steamworks which kinds to produce, so the two can never disagree.
  bool wantsCompressed = fromJBoolean(wantCompressed);
  bool wantsUncompressed = fromJBoolean(wantUncompressed);
  // With wantsCompressed false and a null buffer, begin() is null and bytes() is 0, and that pair
  // is what Steamworks gets for that kind.
  VoiceRegion compressedRegion(guard, wantsCompressed, compressed, compressedPosition, compressedLimit);
  OutArray<jint> compressedOut(guard, compressedBytesWritten);
  VoiceRegion uncompressedRegion(guard, wantsUncompressed, uncompressed, uncompressedPosition, uncompressedLimit);
  OutArray<jint> uncompressedOut(guard, uncompressedBytesWritten);
  if (guard.rejected()) return 0;
  uint32 compressedWritten = 0;
  uint32 uncompressedWritten = 0;
  // The sizes are the regions' byte spans, so in each buffer Steamworks can fill at most the
  // stretch from position to limit.
  EVoiceResult result = user->GetVoice(wantsCompressed, compressedRegion.begin(), compressedRegion.bytes(),
                                       &compressedWritten, wantsUncompressed, uncompressedRegion.begin(),
                                       uncompressedRegion.bytes(), &uncompressedWritten,
                                       static_cast<uint32>(desiredSampleRate));
  compressedOut.set(static_cast<jint>(compressedWritten));
  uncompressedOut.set(static_cast<jint>(uncompressedWritten));
  return static_cast<jint>(result);
}

// The compressed voice is only read and the target only written, so the two regions are opened
// with different access.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUser_DecompressVoice(JNIEnv* env, jobject self,
                                                                       jobject compressed, jint compressedPosition,
                                                                       jint compressedLimit, jobject destination,
                                                                       jint destinationPosition,
                                                                       jint destinationLimit, jintArray bytesWritten,
                                                                       jint desiredSampleRate) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  DirectRegion source(guard, compressed, compressedPosition, compressedLimit, Access::read);
  DirectRegion target(guard, destination, destinationPosition, destinationLimit, Access::write);
  OutArray<jint> writtenOut(guard, bytesWritten);
  if (guard.rejected()) return 0;
  // This starts at 0 and is reported after the call whatever the result, so a failure leaves Java
  // reading 0 unless Steamworks set it.
  uint32 written = 0;
  EVoiceResult result = user->DecompressVoice(source.begin(), static_cast<uint32>(source.bytes()), target.begin(),
                                              static_cast<uint32>(target.bytes()), &written,
                                              static_cast<uint32>(desiredSampleRate));
  writtenOut.set(static_cast<jint>(written));
  return static_cast<jint>(result);
}

// Only the pointer lookup can reject this call, and then 0 is returned. The rate returned can be
// passed as desiredSampleRate to the calls above.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUser_GetVoiceOptimalSampleRate(JNIEnv* env, jobject self) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return 0;
  return static_cast<jint>(user->GetVoiceOptimalSampleRate());
}

}  // extern "C"
