// The natives of SteamUser for auth sessions: the player's own tickets, and the
// validation of other players' tickets (reported to the listener).
#include "net_quorlen_steam_SteamUser.h"

#include "frame.h"
#include "jni/direct_region.h"
#include "jni/out_array.h"
#include "steamworks/isteamuser.h"
#include "jni/steam_id.h"

using namespace nimbrel;

extern "C" {

// The ticket is written straight into the direct buffer between position and limit, so the region
// is opened for writing. The handle is the return value, and the ticket's length goes out through
// ticketLength.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUser_GetAuthSessionTicket(JNIEnv* env, jobject self,
                                                                            jobject ticket, jint position,
                                                                            jint limit, jintArray ticketLength) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  DirectRegion region(guard, ticket, position, limit, Access::write);
  OutArray<jint> lengthOut(guard, ticketLength);
  // All helpers are built before this single check, so a bad buffer or array stops the call before
  // Steamworks is asked for a ticket, and Java gets 0.
  if (guard.rejected()) return 0;
  uint32 length = 0;
  // The region's size in bytes is all Steamworks may fill. length starts at 0, so 0 is what
  // reaches Java if Steamworks leaves it unset.
  HAuthTicket handle = user->GetAuthSessionTicket(region.begin(), static_cast<int>(region.bytes()), &length);
  // Also for handle 0, so Java never reads a length left from an earlier ticket.
  lengthOut.set(static_cast<jint>(length));
  return static_cast<jint>(handle);
}

// The ticket is only read here, so the region is opened for reading. The result code comes back as
// an int, and the validation's outcome arrives later as a ValidateAuthTicketResponse event on the
// listener.
JNIEXPORT jint JNICALL Java_net_quorlen_steam_SteamUser_BeginAuthSession(JNIEnv* env, jobject self, jobject ticket,
                                                                        jint position, jint limit,
                                                                        jlong steamIdTicketOwner) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  DirectRegion region(guard, ticket, position, limit, Access::read);
  if (guard.rejected()) return 0;
  return static_cast<jint>(user->BeginAuthSession(region.begin(), static_cast<int>(region.bytes()),
                                                  steamId(steamIdTicketOwner)));
}

// steamId builds the CSteamID from the Java long form of the id.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUser_EndAuthSession(JNIEnv* env, jobject self,
                                                                      jlong steamIdUser) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return;
  user->EndAuthSession(steamId(steamIdUser));
}

// The int is the handle that GetAuthSessionTicket gave Java, cast back to HAuthTicket.
JNIEXPORT void JNICALL Java_net_quorlen_steam_SteamUser_CancelAuthTicket(JNIEnv* env, jobject self,
                                                                        jint authTicket) {
  Guard guard(env);
  auto* user = pointerOf<ISteamUser>(guard, self);
  if (guard.rejected()) return;
  user->CancelAuthTicket(static_cast<HAuthTicket>(authTicket));
}

}  // extern "C"
