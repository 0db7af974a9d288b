// ISteamApps: every method records its name and arguments and answers what
// the host scripted.
#include <string.h>

#include "interface_calls.h"
#include "steamworks/isteamapps.h"

namespace msabi {
namespace {

// Apps keeps no state of its own: each override appends one log line through record and then
// answers from the shared msabi::answer, so whatever the host scripted last governs every call
// that follows.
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
    // The log shows *app and the byte at *available as they were on entry, before both are
    // overwritten from out[0] and out[1]; available is handled as a single raw byte, so any
    // scripted byte value passes through unchanged.
    record("BGetDLCDataByIndex(%d, %u, %d, %d)", index, *app, *reinterpret_cast<unsigned char*>(available), size);
    *app = static_cast<AppId_t>(answer.out[0]);
    *reinterpret_cast<unsigned char*>(available) = static_cast<unsigned char>(answer.out[1]);
    copyText(0, name, size);
    return resultByte();
  }
  void InstallDLC(AppId_t app) override { record("InstallDLC(%u)", app); }
  void UninstallDLC(AppId_t app) override { record("UninstallDLC(%u)", app); }
};

Apps appsObject;

}  // namespace

ISteamApps* const apps = &appsObject;

}  // namespace msabi
