// ISteamRemoteStorage: every method records its name and arguments (buffers
// by address and length) and answers what the host scripted.
#include <string.h>

#include "interface_calls.h"
#include "steamworks/isteamremotestorage.h"

namespace msabi {
namespace {

// RemoteStorage keeps no state; file names are logged in quotes and data buffers by address and
// length only, since their contents are not read.
class RemoteStorage final : public ISteamRemoteStorage {
 public:
  SteamBool FileWrite(const char* name, const void* data, int32 bytes) override {
    record("FileWrite(\"%s\", 0x%08I64x, %d)", name, address(data), bytes);
    return resultByte();
  }
  int32 FileRead(const char* name, void* data, int32 bytes) override {
    record("FileRead(\"%s\", 0x%08I64x, %d)", name, address(data), bytes);
    // The bytes the caller reads are text[0] cut to fit bytes and terminated, while the return
    // value comes separately from resultInt, so the host can report a count that differs from what
    // was copied.
    copyText(0, static_cast<char*>(data), bytes);
    return resultInt();
  }
  SteamBool FileForget(const char* name) override {
    record("FileForget(\"%s\")", name);
    return resultByte();
  }
  SteamBool FileDelete(const char* name) override {
    record("FileDelete(\"%s\")", name);
    return resultByte();
  }
  SteamBool FileExists(const char* name) override {
    record("FileExists(\"%s\")", name);
    return resultByte();
  }
  SteamBool FilePersisted(const char* name) override {
    record("FilePersisted(\"%s\")", name);
    return resultByte();
  }
  int32 GetFileSize(const char* name) override {
    record("GetFileSize(\"%s\")", name);
    return resultInt();
  }
  int64 GetFileTimestamp(const char* name) override {
    record("GetFileTimestamp(\"%s\")", name);
    // The 64-bit result is reinterpreted as signed, so result bits 0xFFFFFFFFFFFFFFFF return -1.
    return static_cast<int64>(resultU64());
  }
  SteamBool SetSyncPlatforms(const char* name, ERemoteStoragePlatform platforms) override {
    record("SetSyncPlatforms(\"%s\", %u)", name, platforms);
    return resultByte();
  }
  ERemoteStoragePlatform GetSyncPlatforms(const char* name) override {
    record("GetSyncPlatforms(\"%s\")", name);
    return static_cast<ERemoteStoragePlatform>(resultInt());
  }
  int32 GetFileCount() override {
    record("GetFileCount()");
    return resultInt();
  }
  const char* GetFileNameAndSize(int index, int32* size) override {
    // *size is logged on entry and then replaced by out[0], so size must be non-null; the name
    // itself comes back through resultText.
    record("GetFileNameAndSize(%d, %d)", index, *size);
    *size = static_cast<int32>(answer.out[0]);
    return resultText();
  }
  SteamBool GetQuota(int32* total, int32* available) override {
    // Both quota values are logged as passed in, then overwritten from out[0] and out[1].
    record("GetQuota(%d, %d)", *total, *available);
    *total = static_cast<int32>(answer.out[0]);
    *available = static_cast<int32>(answer.out[1]);
    return resultByte();
  }
  SteamBool IsCloudEnabledForAccount() override {
    record("IsCloudEnabledForAccount()");
    return resultByte();
  }
  SteamBool IsCloudEnabledForApp() override {
    record("IsCloudEnabledForApp()");
    return resultByte();
  }
  void SetCloudEnabledForApp(bool enabled) override { record("SetCloudEnabledForApp(%d)", enabled); }
  SteamAPICall_t FileShare(const char* name) override {
    record("FileShare(\"%s\")", name);
    return resultU64();
  }
  SteamAPICall_t UGCDownload(UGCHandle_t content, uint32 priority) override {
    record("UGCDownload(%I64u, %u)", content, priority);
    return resultU64();
  }
  SteamBool GetUGCDetails(UGCHandle_t content, AppId_t* app, char** name, int32* size, CSteamID* owner) override {
    // name is set to point at answer.text[0] itself, not a copy, so the string the caller holds
    // changes when the host scripts new text; out[0] gives the app, out[1] the size and out[2] the
    // owner's whole ID.
    record("GetUGCDetails(%I64u, %u, %d, %I64u)", content, *app, *size, owner->value);
    *app = static_cast<AppId_t>(answer.out[0]);
    *name = answer.text[0];
    *size = static_cast<int32>(answer.out[1]);
    owner->value = answer.out[2];
    return resultByte();
  }
  int32 UGCRead(UGCHandle_t content, void* data, int32 count, uint32 offset) override {
    // UGCRead leaves data unwritten: it only logs the destination's address, the count and the
    // offset and returns the scripted int.
    record("UGCRead(%I64u, 0x%08I64x, %d, %u)", content, address(data), count, offset);
    return resultInt();
  }
  int32 GetCachedUGCCount() override {
    record("GetCachedUGCCount()");
    return resultInt();
  }
  UGCHandle_t GetCachedUGCHandle(int32 index) override {
    record("GetCachedUGCHandle(%d)", index);
    // The handle uses the full 64-bit result.
    return resultU64();
  }
};

RemoteStorage object;

}  // namespace

ISteamRemoteStorage* const remoteStorage = &object;

}  // namespace msabi
