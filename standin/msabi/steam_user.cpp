// ISteamUser: every method records its name and arguments (buffers by address
// and length) and answers what the host scripted.
#include <string.h>

#include "interface_calls.h"
#include "steamworks/isteamuser.h"

namespace msabi {
namespace {

// User keeps no state; blob, ticket and voice buffers are logged by address and left unwritten,
// and the folder buffer is the one buffer filled, from text[0].
class User final : public ISteamUser {
 public:
  CSteamID GetSteamID() override {
    record("GetSteamID()");
    return resultSteamID();
  }
  SteamBool BLoggedOn() override {
    record("BLoggedOn()");
    return resultByte();
  }
  SteamBool BIsBehindNAT() override {
    record("BIsBehindNAT()");
    return resultByte();
  }
  int InitiateGameConnection(void* blob, int maxBlob, CSteamID server, uint32 ip, uint16 port, bool secure) override {
    // port is a uint16 promoted to int through the variadic call, so %u prints it as its plain
    // number.
    record("InitiateGameConnection(0x%08I64x, %d, %I64u, %u, %u, %d)", address(blob), maxBlob, server.value, ip, port,
           secure);
    return resultInt();
  }
  void TerminateGameConnection(uint32 ip, uint16 port) override { record("TerminateGameConnection(%u, %u)", ip, port); }
  SteamBool GetUserDataFolder(char* buffer, int size) override {
    // Only the buffer's size is logged; the folder path the caller receives is text[0] cut to size
    // bytes and terminated by copyText.
    record("GetUserDataFolder(%d)", size);
    copyText(0, buffer, size);
    return resultByte();
  }
  HAuthTicket GetAuthSessionTicket(void* ticket, int maxTicket, uint32* length) override {
    // *length is logged on entry, so it must be non-null, then set from out[0] while the ticket
    // buffer keeps its contents; the handle is the scripted int cast to HAuthTicket.
    record("GetAuthSessionTicket(0x%08I64x, %d, %u)", address(ticket), maxTicket, *length);
    *length = static_cast<uint32>(answer.out[0]);
    return static_cast<HAuthTicket>(resultInt());
  }
  EBeginAuthSessionResult BeginAuthSession(const void* ticket, int length, CSteamID owner) override {
    record("BeginAuthSession(0x%08I64x, %d, %I64u)", address(ticket), length, owner.value);
    return resultInt();
  }
  void EndAuthSession(CSteamID id) override { record("EndAuthSession(%I64u)", id.value); }
  void CancelAuthTicket(HAuthTicket ticket) override { record("CancelAuthTicket(%u)", ticket); }
  void AdvertiseGame(CSteamID server, uint32 ip, uint16 port) override {
    record("AdvertiseGame(%I64u, %u, %u)", server.value, ip, port);
  }
  void StartVoiceRecording() override { record("StartVoiceRecording()"); }
  void StopVoiceRecording() override { record("StopVoiceRecording()"); }
  EVoiceResult GetAvailableVoice(uint32* compressed, uint32* uncompressed, uint32 rate) override {
    // Unlike most out-pointers here, these may be null: a null one is logged as 999 and not
    // written. With compressed set and uncompressed null, the log reads GetAvailableVoice(c, 999,
    // rate) and only *compressed gets out[0].
    record("GetAvailableVoice(%u, %u, %u)", compressed ? *compressed : 999, uncompressed ? *uncompressed : 999, rate);
    if (compressed) *compressed = static_cast<uint32>(answer.out[0]);
    if (uncompressed) *uncompressed = static_cast<uint32>(answer.out[1]);
    return resultInt();
  }
  EVoiceResult GetVoice(bool wantCompressed, void* compressed, uint32 compressedSize, uint32* compressedWritten,
                        bool wantUncompressed, void* uncompressed, uint32 uncompressedSize,
                        uint32* uncompressedWritten, uint32 rate) override {
    // Same 999 convention for null counts; compressedWritten takes out[0] and uncompressedWritten
    // out[1] whatever the want flags say, and neither audio buffer is filled.
    record("GetVoice(%d, 0x%08I64x, %u, %u, %d, 0x%08I64x, %u, %u, %u)", wantCompressed, address(compressed),
           compressedSize, compressedWritten ? *compressedWritten : 999, wantUncompressed, address(uncompressed),
           uncompressedSize, uncompressedWritten ? *uncompressedWritten : 999, rate);
    if (compressedWritten) *compressedWritten = static_cast<uint32>(answer.out[0]);
    if (uncompressedWritten) *uncompressedWritten = static_cast<uint32>(answer.out[1]);
    return resultInt();
  }
  EVoiceResult DecompressVoice(const void* compressed, uint32 compressedSize, void* destination,
                               uint32 destinationSize, uint32* written, uint32 rate) override {
    // written may be null (logged as 999, then skipped); otherwise it takes out[0] while
    // destination stays untouched.
    record("DecompressVoice(0x%08I64x, %u, 0x%08I64x, %u, %u, %u)", address(compressed), compressedSize,
           address(destination), destinationSize, written ? *written : 999, rate);
    if (written) *written = static_cast<uint32>(answer.out[0]);
    return resultInt();
  }
  uint32 GetVoiceOptimalSampleRate() override {
    record("GetVoiceOptimalSampleRate()");
    // A negative scripted int becomes a large unsigned rate through this cast.
    return static_cast<uint32>(resultInt());
  }
};

User object;

}  // namespace

ISteamUser* const user = &object;

}  // namespace msabi
