/*
 * Each handler turns one Steamworks callback struct into the arguments of its listener method and
 * passes them to call, together with the method given by the slot that fired. The casts give each
 * field the Java type named in that method's descriptor in the header. The order of the arguments
 * here must therefore match those descriptor strings letter by letter.
 */
#include "user_callback_handler.h"

#include "jni/booleans.h"
#include "jni/steam_id.h"

namespace nimbrel {

void UserCallbackHandler::onSteamServersConnected(JNIEnv* env, const SteamServersConnected_t&,
                                                  const ListenerMethod& m) {
  // No field of the struct is read, because the descriptor ()V takes no arguments.
  call(env, m);
}

void UserCallbackHandler::onSteamServerConnectFailure(JNIEnv* env, const SteamServerConnectFailure_t& e,
                                                      const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_eResult));
}

void UserCallbackHandler::onSteamServersDisconnected(JNIEnv* env, const SteamServersDisconnected_t& e,
                                                     const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_eResult));
}

// The IP and port go out as plain ints, filling the first three I's of (IIIZI) together with the
// app id.
void UserCallbackHandler::onClientGameServerDeny(JNIEnv* env, const ClientGameServerDeny_t& e,
                                                 const ListenerMethod& m) {
  // The secure flag is a bool held in a 16-bit field: only its low byte counts.
  call(env, m, static_cast<jint>(e.m_uAppID), static_cast<jint>(e.m_unGameServerIP),
       static_cast<jint>(e.m_usGameServerPort), toJBoolean(static_cast<std::uint8_t>(e.m_bSecure)),
       static_cast<jint>(e.m_uReason));
}

void UserCallbackHandler::onIPCFailure(JNIEnv* env, const IPCFailure_t& e, const ListenerMethod& m) {
  call(env, m, static_cast<jint>(e.m_eFailureType));
}

void UserCallbackHandler::onValidateAuthTicketResponse(JNIEnv* env, const ValidateAuthTicketResponse_t& e,
                                                       const ListenerMethod& m) {
  // The id goes out as a Java long through javaId, matching the J of (JI), and the response code
  // follows as an int.
  call(env, m, javaId(e.m_SteamID), static_cast<jint>(e.m_eAuthSessionResponse));
}

}  // namespace nimbrel
