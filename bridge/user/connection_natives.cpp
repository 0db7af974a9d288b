// The natives of SteamUser for the handshake with game servers.
#include "net_quorlen_steam_SteamUser.h"

#include "frame.h"
#include "jni/booleans.h"
#include "jni/direct_region.h"
#include "steamworks/isteamuser.h"
#include "jni/steam_id.h"

using namespace nimbrel;

namespace {

// Java has no unsigned short: Steamworks gets the low 16 bits of the int.
uint16 portOf(jint port) {
  // Converting to uint32 first gives a defined result for negative ints before the mask: 27015
  // stays 27015, 70000 becomes 4464, and -1 becomes 65535.
  return static_cast<uint16>(static_cast<uint32>(port) & 0xFFFFu);
}

}  // namespace

extern "C" {

// Steamworks writes the auth blob into the direct buffer, so the region is opened for writing, and
// the int Steamworks returns goes back to Java unchanged.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUser_InitiateGameConnection(JNIEnv* env, jobject self,
                                                                              jobject authBlob, jint position,
                                                                              jint limit, jlong steamIdGameServer,
                                                                              jint serverIp, jint serverPort,
                                                                              jboolean secure) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  DirectRegion region(guard, authBlob, position, limit, Access::write);
  if (guard.rejected()) return 0;
  // The IP's 32 bits pass through as a uint32, so a negative Java int is just an address with its
  // top bit set. secure is turned into a C++ bool by fromJBoolean.
  return user->InitiateGameConnection(region.begin(), static_cast<int>(region.bytes()),
                                      steamId(steamIdGameServer),
                                      static_cast<uint32>(serverIp), portOf(serverPort), fromJBoolean(secure));
}

// This uses the same IP and port conversions as InitiateGameConnection, so equal Java arguments
// reach Steamworks as equal values.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUser_TerminateGameConnection(JNIEnv* env, jobject self,
                                                                               jint serverIp, jint serverPort) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return;
  user->TerminateGameConnection(static_cast<uint32>(serverIp), portOf(serverPort));
}

// The same conversions again: steamId for the server's id, the int's bits for the IP and portOf
// for the port.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUser_AdvertiseGame(JNIEnv* env, jobject self,
                                                                     jlong steamIdGameServer, jint serverIp,
                                                                     jint serverPort) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return;
  user->AdvertiseGame(steamId(steamIdGameServer), static_cast<uint32>(serverIp),
                      portOf(serverPort));
}

}  // extern "C"
