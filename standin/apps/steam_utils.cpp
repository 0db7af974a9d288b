// The stand-in's ISteamUtils: logs each call as it arrives and answers from the
// test's script (result under the method's name, out-values and pixels under
// "Method.parameter"), else from the built-in world while it is on, else with
// an idle client that knows no image.
#include <algorithm>
#include <cstring>
#include <string>

#include "../core/answers.h"
#include "../core/events.h"
#include "../core/interfaces.h"
#include "../core/recorder.h"
#include "../core/script.h"
#include "../world/world.h"
#include "../world/world_data.h"
#include "steamworks/isteamutils.h"

namespace {

using standin::at;
using standin::copyBytes;
using standin::out;
using standin::record;
using standin::scripted;
using standin::scriptedBool;
using standin::scriptedBytes;
using standin::scriptedInt;
using standin::scriptedText;
using standin::writeScripted;

// Passes any integral or enum answer through scriptedInt's 64-bit value and casts it back to T, so
// an unscripted key yields the fallback (0 unless given); the cast wraps for narrow types, e.g. a
// scripted 300 read as uint8 comes back as 44.
template <class T>
T scriptedNumber(const char* key, T fallback = 0) {
  return static_cast<T>(scriptedInt(key, static_cast<std::int64_t>(fallback)));
}

// Every method first records its call with its arguments, then answers; a scripted answer
// generally wins, and the built-in world only supplies defaults or takes over the image methods.
class StandInUtils final : public ISteamUtils {
 public:
  uint32 GetSecondsSinceAppActive() override {
    record("GetSecondsSinceAppActive");
    // No fallback is passed, so an unscripted call reports 0 seconds.
    return scriptedNumber<uint32>("GetSecondsSinceAppActive");
  }

  uint32 GetSecondsSinceComputerActive() override {
    record("GetSecondsSinceComputerActive");
    return scriptedNumber<uint32>("GetSecondsSinceComputerActive");
  }

  EUniverse GetConnectedUniverse() override {
    record("GetConnectedUniverse");
    // Unscripted, this is the universe numbered 0.
    return scriptedNumber<EUniverse>("GetConnectedUniverse");
  }

  uint32 GetServerRealTime() override {
    record("GetServerRealTime");
    return scriptedNumber<uint32>("GetServerRealTime");
  }

  const char* GetIPCountry() override {
    record("GetIPCountry");
    // Unscripted, the country is the empty string rather than null.
    return scriptedText("GetIPCountry", "");
  }

  // Out-values are written whenever a test scripted them, whatever the
  // result, so that a test can see the bridge ignore them on false.
  SteamBool GetImageSize(int image, uint32* width, uint32* height) override {
    record("GetImageSize", image, out(width), out(height));
    // While the world answers, the script is not read at all: an unknown image returns false and
    // leaves both out-values untouched.
    if (standin::world::answers("GetImageSize")) {
      const standin::world::Image* known = standin::world::image(image);
      if (known == nullptr) return false;
      *width = known->width;
      *height = known->height;
      return true;
    }
    // Each out-value is written only if scripted, and the result separately defaults to false, so
    // a scripted width alone yields a written width with false.
    writeScripted("GetImageSize.width", width);
    writeScripted("GetImageSize.height", height);
    return scriptedBool("GetImageSize", false);
  }

  // Writes the scripted pixels from the destination on, never more than its size.
  SteamBool GetImageRGBA(int image, uint8* destination, int destinationSize) override {
    record("GetImageRGBA", image, at(destination), destinationSize);
    // The world's image is looked up only while the world answers this method; otherwise the null
    // sends the call down the scripted path.
    const standin::world::Image* known =
        standin::world::answers("GetImageRGBA") ? standin::world::image(image) : nullptr;
    if (known != nullptr) {
      std::string pixels = standin::world::imagePixels(*known);
      // A buffer too small for the whole image gets nothing: 63 bytes of room for 64 bytes of
      // pixels returns false with the destination untouched.
      if (destinationSize < static_cast<int>(pixels.size())) return false;
      std::memcpy(destination, pixels.data(), pixels.size());
      return true;
    }
    std::string pixels = scriptedBytes("GetImageRGBA.destination");
    // A negative size is clamped to 0 before the cast, so -1 copies nothing instead of becoming a
    // huge size_t.
    copyBytes(destination, static_cast<std::size_t>(std::max(destinationSize, 0)), pixels);
    return scriptedBool("GetImageRGBA", false);
  }

  uint8 GetCurrentBatteryPower() override {
    record("GetCurrentBatteryPower");
    return scriptedNumber<uint8>("GetCurrentBatteryPower");
  }

  uint32 GetAppID() override {
    record("GetAppID");
    bool world = standin::world::answers("GetAppID");
    // The world only changes the fallback: with the world on and nothing scripted this is kAppId,
    // but a scripted id wins even then.
    return scriptedNumber<uint32>("GetAppID", world ? standin::world::kAppId : 0);
  }

  void SetOverlayNotificationPosition(ENotificationPosition position) override {
    // Only recorded; the position is not kept, so nothing later reflects it.
    record("SetOverlayNotificationPosition", position);
  }

  SteamBool IsOverlayEnabled() override {
    record("IsOverlayEnabled");
    // Unscripted, the overlay counts as enabled exactly while the world answers this method.
    return scriptedBool("IsOverlayEnabled", standin::world::answers("IsOverlayEnabled"));
  }

  uint32 GetIPCCallCount() override {
    record("GetIPCCallCount");
    return scriptedNumber<uint32>("GetIPCCallCount");
  }
};

// Runs during static initialization, so the interface is offered under "SteamUtils" before any
// test calls in; placeInterface<StandInUtils> is the factory handed over.
const bool provided = standin::provideInterface("SteamUtils", &standin::placeInterface<StandInUtils>);

// Describes the callback structures of this interface by field name, also at static
// initialization; IPCountry_t and SteamShutdown_t list no fields.
const bool known = standin::describeEvents({
    STANDIN_EVENT(IPCountry_t, ),
    STANDIN_EVENT(LowBatteryPower_t, STANDIN_FIELD(LowBatteryPower_t, m_nMinutesBatteryLeft)),
    STANDIN_EVENT(SteamAPICallCompleted_t, STANDIN_FIELD(SteamAPICallCompleted_t, m_hAsyncCall)),
    STANDIN_EVENT(SteamShutdown_t, ),
    STANDIN_EVENT(CheckFileSignature_t, STANDIN_FIELD(CheckFileSignature_t, m_eCheckFileSignature)),
});

}  // namespace
