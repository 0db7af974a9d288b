// ISteamFriends: every method records its name and arguments and answers what
// the host scripted.
#include <string.h>

#include "interface_calls.h"
#include "steamworks/isteamfriends.h"

namespace msabi {
namespace {

// Friends keeps no state: each method logs one line through record, writes any out-pointers from
// answer.out in argument order, copies any text from answer.text[0], and returns through the
// result helper matching its return type, so Steam IDs, call handles, bytes and ints all come from
// the same scripted answer.
class Friends final : public ISteamFriends {
 public:
  const char* GetPersonaName() override {
    record("GetPersonaName()");
    return resultText();
  }
  SteamAPICall_t SetPersonaName(const char* name) override {
    record("SetPersonaName(\"%s\")", name);
    // SetPersonaName, like each method here returning SteamAPICall_t, hands back the scripted
    // result through resultU64, so the host can script a full 64-bit call handle.
    return resultU64();
  }
  EPersonaState GetPersonaState() override {
    record("GetPersonaState()");
    // Enum-valued getters such as this one return resultInt directly, so the scripted number
    // reaches the caller as the enum's value with no range check.
    return resultInt();
  }
  int GetFriendCount(int flags) override {
    record("GetFriendCount(%d)", flags);
    return resultInt();
  }
  CSteamID GetFriendByIndex(int index, int flags) override {
    record("GetFriendByIndex(%d, %d)", index, flags);
    // The index and flags only reach the log; they do not select which ID comes back, which is
    // always the one resultSteamID builds from the scripted answer.
    return resultSteamID();
  }
  EFriendRelationship GetFriendRelationship(CSteamID id) override {
    // Steam IDs go into the log as their whole 64-bit value with %I64u rather than by their parts.
    record("GetFriendRelationship(%I64u)", id.value);
    return resultInt();
  }
  EPersonaState GetFriendPersonaState(CSteamID id) override {
    record("GetFriendPersonaState(%I64u)", id.value);
    return resultInt();
  }
  const char* GetFriendPersonaName(CSteamID id) override {
    record("GetFriendPersonaName(%I64u)", id.value);
    return resultText();
  }
  SteamBool GetFriendGamePlayed(CSteamID id, FriendGameInfo_t* info) override {
    // The FriendGameInfo_t is filled by byte offset with memcpy instead of through its members, so
    // the bytes land at those offsets whatever padding the struct is declared with here; info must
    // point at at least 24 writable bytes, as it is not null-checked.
    record("GetFriendGamePlayed(%I64u)", id.value);
    // As the library lays it out: game ID 0, IP 8, game port 12, query port 14, lobby 16.
    unsigned char* at = reinterpret_cast<unsigned char*>(info);
    // out[3] carries the lobby because out[2] is taken by both ports; out[0] is the game ID.
    uint64 game = answer.out[0], lobby = answer.out[3];
    uint32 ip = static_cast<uint32>(answer.out[1]);
    // out[2] packs the two ports: its low 16 bits are the game port and the next 16 the query
    // port, so out[2] = 27015 + (27016 << 16) yields game port 27015 and query port 27016; the IP
    // above is the low 32 bits of out[1].
    uint16 gamePort = static_cast<uint16>(answer.out[2]), queryPort = static_cast<uint16>(answer.out[2] >> 16);
    memcpy(at + 0, &game, 8);
    memcpy(at + 8, &ip, 4);
    memcpy(at + 12, &gamePort, 2);
    memcpy(at + 14, &queryPort, 2);
    memcpy(at + 16, &lobby, 8);
    return resultByte();
  }
  const char* GetFriendPersonaNameHistory(CSteamID id, int index) override {
    record("GetFriendPersonaNameHistory(%I64u, %d)", id.value, index);
    return resultText();
  }
  SteamBool HasFriend(CSteamID id, int flags) override {
    record("HasFriend(%I64u, %d)", id.value, flags);
    return resultByte();
  }
  int GetSmallFriendAvatar(CSteamID id) override {
    record("GetSmallFriendAvatar(%I64u)", id.value);
    return resultInt();
  }
  int GetMediumFriendAvatar(CSteamID id) override {
    record("GetMediumFriendAvatar(%I64u)", id.value);
    return resultInt();
  }
  int GetLargeFriendAvatar(CSteamID id) override {
    record("GetLargeFriendAvatar(%I64u)", id.value);
    return resultInt();
  }
  SteamBool RequestUserInformation(CSteamID id, bool nameOnly) override {
    // bool arguments are promoted to int when passed through record's variadic list, so %d logs
    // them as 0 or 1.
    record("RequestUserInformation(%I64u, %d)", id.value, nameOnly);
    return resultByte();
  }
  uint32 GetUserRestrictions() override {
    record("GetUserRestrictions()");
    // If resultInt yields -1, this unsigned cast hands the caller 4294967295.
    return static_cast<uint32>(resultInt());
  }
  int GetCoplayFriendCount() override {
    record("GetCoplayFriendCount()");
    return resultInt();
  }
  CSteamID GetCoplayFriend(int index) override {
    record("GetCoplayFriend(%d)", index);
    return resultSteamID();
  }
  int GetFriendCoplayTime(CSteamID id) override {
    record("GetFriendCoplayTime(%I64u)", id.value);
    return resultInt();
  }
  AppId_t GetFriendCoplayGame(CSteamID id) override {
    record("GetFriendCoplayGame(%I64u)", id.value);
    return static_cast<AppId_t>(resultInt());
  }
  int GetFriendCountFromSource(CSteamID source) override {
    record("GetFriendCountFromSource(%I64u)", source.value);
    return resultInt();
  }
  CSteamID GetFriendFromSourceByIndex(CSteamID source, int index) override {
    record("GetFriendFromSourceByIndex(%I64u, %d)", source.value, index);
    return resultSteamID();
  }
  SteamBool IsUserInSource(CSteamID id, CSteamID source) override {
    record("IsUserInSource(%I64u, %I64u)", id.value, source.value);
    return resultByte();
  }
  void SetInGameVoiceSpeaking(CSteamID id, bool speaking) override {
    record("SetInGameVoiceSpeaking(%I64u, %d)", id.value, speaking);
  }
  void SetPlayedWith(CSteamID id) override { record("SetPlayedWith(%I64u)", id.value); }
  int GetClanCount() override {
    record("GetClanCount()");
    return resultInt();
  }
  CSteamID GetClanByIndex(int index) override {
    record("GetClanByIndex(%d)", index);
    return resultSteamID();
  }
  const char* GetClanName(CSteamID clan) override {
    record("GetClanName(%I64u)", clan.value);
    return resultText();
  }
  const char* GetClanTag(CSteamID clan) override {
    record("GetClanTag(%I64u)", clan.value);
    return resultText();
  }
  SteamBool GetClanActivityCounts(CSteamID clan, int* online, int* inGame, int* chatting) override {
    // The three counts are logged as the caller held them on entry and only then overwritten from
    // out[0], out[1] and out[2]; none of the pointers may be null.
    record("GetClanActivityCounts(%I64u, %d, %d, %d)", clan.value, *online, *inGame, *chatting);
    *online = static_cast<int>(answer.out[0]);
    *inGame = static_cast<int>(answer.out[1]);
    *chatting = static_cast<int>(answer.out[2]);
    return resultByte();
  }
  SteamAPICall_t DownloadClanActivityCounts(CSteamID* clans, int count) override {
    // Only the first two IDs reach the log; an index at or past count is printed as 0 instead of
    // being read, so count 1 logs [id, 0] and count 0 never touches clans.
    record("DownloadClanActivityCounts([%I64u, %I64u], %d)", count > 0 ? clans[0].value : 0,
           count > 1 ? clans[1].value : 0, count);
    return resultU64();
  }
  SteamAPICall_t RequestClanOfficerList(CSteamID clan) override {
    record("RequestClanOfficerList(%I64u)", clan.value);
    return resultU64();
  }
  CSteamID GetClanOwner(CSteamID clan) override {
    record("GetClanOwner(%I64u)", clan.value);
    return resultSteamID();
  }
  int GetClanOfficerCount(CSteamID clan) override {
    record("GetClanOfficerCount(%I64u)", clan.value);
    return resultInt();
  }
  CSteamID GetClanOfficerByIndex(CSteamID clan, int officer) override {
    record("GetClanOfficerByIndex(%I64u, %d)", clan.value, officer);
    return resultSteamID();
  }
  SteamAPICall_t JoinClanChatRoom(CSteamID clan) override {
    record("JoinClanChatRoom(%I64u)", clan.value);
    return resultU64();
  }
  SteamBool LeaveClanChatRoom(CSteamID clan) override {
    record("LeaveClanChatRoom(%I64u)", clan.value);
    return resultByte();
  }
  int GetClanChatMemberCount(CSteamID clan) override {
    record("GetClanChatMemberCount(%I64u)", clan.value);
    return resultInt();
  }
  CSteamID GetChatMemberByIndex(CSteamID clan, int index) override {
    record("GetChatMemberByIndex(%I64u, %d)", clan.value, index);
    return resultSteamID();
  }
  SteamBool SendClanChatMessage(CSteamID chat, const char* text) override {
    record("SendClanChatMessage(%I64u, \"%s\")", chat.value, text);
    return resultByte();
  }
  int GetClanChatMessage(CSteamID chat, int message, void* text, int textMax, EChatEntryType* type,
                         CSteamID* chatter) override {
    // type and the chatter ID are logged as passed in, then overwritten after the text: the
    // message comes from text[0] cut to textMax bytes, the entry type from out[0] and the
    // chatter's ID from the whole of out[1].
    record("GetClanChatMessage(%I64u, %d, %d, %d, %I64u)", chat.value, message, textMax, *type, chatter->value);
    copyText(0, static_cast<char*>(text), textMax);
    *type = static_cast<EChatEntryType>(answer.out[0]);
    chatter->value = answer.out[1];
    return resultInt();
  }
  SteamBool IsClanChatAdmin(CSteamID chat, CSteamID id) override {
    record("IsClanChatAdmin(%I64u, %I64u)", chat.value, id.value);
    return resultByte();
  }
  SteamBool IsClanChatWindowOpenInSteam(CSteamID chat) override {
    record("IsClanChatWindowOpenInSteam(%I64u)", chat.value);
    return resultByte();
  }
  SteamBool OpenClanChatWindowInSteam(CSteamID chat) override {
    record("OpenClanChatWindowInSteam(%I64u)", chat.value);
    return resultByte();
  }
  SteamBool CloseClanChatWindowInSteam(CSteamID chat) override {
    record("CloseClanChatWindowInSteam(%I64u)", chat.value);
    return resultByte();
  }
  // Overlay calls return nothing; their only effect here is a log line carrying their arguments.
  void ActivateGameOverlay(const char* dialog) override { record("ActivateGameOverlay(\"%s\")", dialog); }
  void ActivateGameOverlayToUser(const char* dialog, CSteamID id) override {
    record("ActivateGameOverlayToUser(\"%s\", %I64u)", dialog, id.value);
  }
  void ActivateGameOverlayToWebPage(const char* url) override { record("ActivateGameOverlayToWebPage(\"%s\")", url); }
  void ActivateGameOverlayToStore(AppId_t app, EOverlayToStoreFlag flag) override {
    record("ActivateGameOverlayToStore(%u, %d)", app, flag);
  }
  void ActivateGameOverlayInviteDialog(CSteamID lobby) override {
    record("ActivateGameOverlayInviteDialog(%I64u)", lobby.value);
  }
  SteamBool SetRichPresence(const char* key, const char* value) override {
    record("SetRichPresence(\"%s\", \"%s\")", key, value);
    return resultByte();
  }
  void ClearRichPresence() override { record("ClearRichPresence()"); }
  const char* GetFriendRichPresence(CSteamID id, const char* key) override {
    // The returned text comes from resultText, not from any per-friend store, so every ID and key
    // get the same scripted answer.
    record("GetFriendRichPresence(%I64u, \"%s\")", id.value, key);
    return resultText();
  }
  int GetFriendRichPresenceKeyCount(CSteamID id) override {
    record("GetFriendRichPresenceKeyCount(%I64u)", id.value);
    return resultInt();
  }
  const char* GetFriendRichPresenceKeyByIndex(CSteamID id, int key) override {
    record("GetFriendRichPresenceKeyByIndex(%I64u, %d)", id.value, key);
    return resultText();
  }
  void RequestFriendRichPresence(CSteamID id) override { record("RequestFriendRichPresence(%I64u)", id.value); }
  SteamBool InviteUserToGame(CSteamID id, const char* connect) override {
    record("InviteUserToGame(%I64u, \"%s\")", id.value, connect);
    return resultByte();
  }
  SteamBool SetListenForFriendsMessages(bool enabled) override {
    record("SetListenForFriendsMessages(%d)", enabled);
    return resultByte();
  }
  SteamBool ReplyToFriendMessage(CSteamID id, const char* message) override {
    record("ReplyToFriendMessage(%I64u, \"%s\")", id.value, message);
    return resultByte();
  }
  int GetFriendMessage(CSteamID id, int messageID, void* data, int dataMax, EChatEntryType* type) override {
    // Same pattern as GetClanChatMessage without the chatter: *type is logged on entry, data
    // receives text[0] cut to dataMax bytes, and type is then replaced by out[0].
    record("GetFriendMessage(%I64u, %d, %d, %d)", id.value, messageID, dataMax, *type);
    copyText(0, static_cast<char*>(data), dataMax);
    *type = static_cast<EChatEntryType>(answer.out[0]);
    return resultInt();
  }
  SteamAPICall_t GetFollowerCount(CSteamID id) override {
    record("GetFollowerCount(%I64u)", id.value);
    return resultU64();
  }
  SteamAPICall_t IsFollowing(CSteamID id) override {
    record("IsFollowing(%I64u)", id.value);
    return resultU64();
  }
  SteamAPICall_t EnumerateFollowingList(uint32 start) override {
    record("EnumerateFollowingList(%u)", start);
    return resultU64();
  }
};

// The single Friends instance; msabi::friends below is a const pointer to it, so all callers share
// this one object and the one scripted answer.
Friends object;

}  // namespace

ISteamFriends* const friends = &object;

}  // namespace msabi
