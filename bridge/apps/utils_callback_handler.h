// The listener adapter of SteamUtils: five callback slots, registered in this
// order as the members are built and unregistered in reverse as they go.
#pragma once

#include <jni.h>

#include "adapter/adapter_record.h"
#include "adapter/slots.h"
#include "steamworks/isteamutils.h"

namespace nimbrel {

// Each slot member pairs a listener method's name and JNI descriptor with the handler that
// supplies its arguments; the descriptor must match the types that handler passes to call.
class UtilsCallbackHandler final : public AdapterRecord {
 public:
  // The base takes the listener's global reference before any slot member is built, and the class
  // path is what callListener prints when a class or method cannot be found.
  UtilsCallbackHandler(JNIEnv* env, jobject listener)
      : AdapterRecord(env, listener, "net/quorlen/steam/NativeUtilsListener") {}

  CCallback<UtilsCallbackHandler, IPCountry_t> ipCountry{
      this, {"onIPCountry", "()V"}, &UtilsCallbackHandler::onIPCountry};
  CCallback<UtilsCallbackHandler, LowBatteryPower_t> lowBatteryPower{
      this, {"onLowBatteryPower", "(I)V"}, &UtilsCallbackHandler::onLowBatteryPower};
  CCallback<UtilsCallbackHandler, SteamAPICallCompleted_t> steamAPICallCompleted{
      this, {"onSteamAPICallCompleted", "(J)V"}, &UtilsCallbackHandler::onSteamAPICallCompleted};
  // A descriptor without arguments pairs with a handler that calls with the method alone.
  CCallback<UtilsCallbackHandler, SteamShutdown_t> steamShutdown{
      this, {"onSteamShutdown", "()V"}, &UtilsCallbackHandler::onSteamShutdown};
  CCallback<UtilsCallbackHandler, CheckFileSignature_t> checkFileSignature{
      this, {"onCheckFileSignature", "(I)V"}, &UtilsCallbackHandler::onCheckFileSignature};

 private:
  // Reached only through the slots' member pointers; a delivery that fails in the VM is cleared
  // inside call, so these return nothing.
  void onIPCountry(JNIEnv* env, const IPCountry_t& event, const ListenerMethod& method);
  void onLowBatteryPower(JNIEnv* env, const LowBatteryPower_t& event, const ListenerMethod& method);
  void onSteamAPICallCompleted(JNIEnv* env, const SteamAPICallCompleted_t& event, const ListenerMethod& method);
  void onSteamShutdown(JNIEnv* env, const SteamShutdown_t& event, const ListenerMethod& method);
  void onCheckFileSignature(JNIEnv* env, const CheckFileSignature_t& event, const ListenerMethod& method);
};

}  // namespace nimbrel
