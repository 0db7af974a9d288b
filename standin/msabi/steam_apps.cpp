// ISteamApps and ISteamUtils: every method records its name and arguments and
// answers what the host scripted.
#include <string.h>

#include "standin.h"
#include "steamworks/isteamapps.h"
#include "steamworks/isteamutils.h"

namespace msabi {
namespace {

class Apps final : public ISteamApps {
 public:
  SteamBool BIsLowViolence() override {
    record("BIsLowViolence()");
    return resultByte();
  }
  SteamBool BIsVACBanned() override {
    record("BIsVACBanned()");
    return resultByte();
  }
  const char* GetCurrentGameLanguage() override {
    record("GetCurrentGameLanguage()");
    return resultText();
  }
  const char* GetAvailableGameLanguages() override {
    record("GetAvailableGameLanguages()");
    return resultText();
  }
  int GetDLCCount() override {
    record("GetDLCCount()");
    return resultInt();
  }
  SteamBool BGetDLCDataByIndex(int index, AppId_t* app, SteamBool* available, char* name, int size) override {
    record("BGetDLCDataByIndex(%d, %u, %d, %d)", index, *app, *reinterpret_cast<unsigned char*>(available), size);
    *app = static_cast<AppId_t>(answer.out[0]);
    *reinterpret_cast<unsigned char*>(available) = static_cast<unsigned char>(answer.out[1]);
    copyText(0, name, size);
    return resultByte();
  }
  void InstallDLC(AppId_t app) override { record("InstallDLC(%u)", app); }
  void UninstallDLC(AppId_t app) override { record("UninstallDLC(%u)", app); }
};

class Utils final : public ISteamUtils {
 public:
  uint32 GetSecondsSinceAppActive() override {
    record("GetSecondsSinceAppActive()");
    return static_cast<uint32>(resultInt());
  }
  uint32 GetSecondsSinceComputerActive() override {
    record("GetSecondsSinceComputerActive()");
    return static_cast<uint32>(resultInt());
  }
  EUniverse GetConnectedUniverse() override {
    record("GetConnectedUniverse()");
    return resultInt();
  }
  uint32 GetServerRealTime() override {
    record("GetServerRealTime()");
    return static_cast<uint32>(resultInt());
  }
  const char* GetIPCountry() override {
    record("GetIPCountry()");
    return resultText();
  }
  SteamBool GetImageSize(int image, uint32* width, uint32* height) override {
    record("GetImageSize(%d, %u, %u)", image, *width, *height);
    *width = static_cast<uint32>(answer.out[0]);
    *height = static_cast<uint32>(answer.out[1]);
    return resultByte();
  }
  SteamBool GetImageRGBA(int image, uint8* destination, int size) override {
    record("GetImageRGBA(%d, 0x%08I64x, %d)", image, address(destination),
           size);
    return resultByte();
  }
  uint8 GetCurrentBatteryPower() override {
    record("GetCurrentBatteryPower()");
    return static_cast<uint8>(resultInt());
  }
  uint32 GetAppID() override {
    record("GetAppID()");
    return static_cast<uint32>(resultInt());
  }
  void SetOverlayNotificationPosition(ENotificationPosition position) override {
    record("SetOverlayNotificationPosition(%d)", position);
  }
  SteamBool IsOverlayEnabled() override {
    record("IsOverlayEnabled()");
    return resultByte();
  }
  uint32 GetIPCCallCount() override {
    record("GetIPCCallCount()");
    return static_cast<uint32>(resultInt());
  }
};

Apps appsObject;
Utils utilsObject;

}  // namespace

ISteamApps* const apps = &appsObject;
ISteamUtils* const utils = &utilsObject;

}  // namespace msabi
