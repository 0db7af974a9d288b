package net.quorlen.steam;

import java.nio.ByteBuffer;
import net.quorlen.steam.friends.FriendGameInfo;
import net.quorlen.steam.userstats.LeaderboardEntry;

/**
 * Every native with a boolean result, declared again with an int result and
 * bound to nimbrel's own export (StandIn.bindToExport): the VM hands back
 * every bit of what the export returned, where it would turn a boolean result
 * into 0 or 1 itself. The interface handle is that of the class whose native
 * is called.
 */
final class RawBooleanResults implements ISteamObject {
    long pointer;

    @Override
    public long getPointer() {
        return pointer;
    }

    static native int SteamAPI_Init();
    static native int SteamAPI_IsSteamRunning();

    native int RequestCurrentStats();
    native int GetStat(String name, int[] value);
    native int GetStat(String name, float[] value);
    native int SetStat(String name, int value);
    native int SetStat(String name, float value);
    native int UpdateAvgRateStat(String name, float count, double length);
    native int GetAchievement(String name, boolean[] achieved);
    native int SetAchievement(String name);
    native int ClearAchievement(String name);
    native int GetAchievementAndUnlockTime(String name, boolean[] achieved, int[] time);
    native int StoreStats();
    native int IndicateAchievementProgress(String name, int current, int max);
    native int ResetAllStats(boolean achievementsToo);
    native int GetUserStat(long user, String name, int[] value);
    native int GetUserStat(long user, String name, float[] value);
    native int GetUserAchievement(long user, String name, boolean[] achieved);
    native int GetUserAchievementAndUnlockTime(long user, String name, boolean[] achieved, int[] time);
    native int GetDownloadedLeaderboardEntry(long entries, int index, LeaderboardEntry[] entry, int[] details, int count);
    native int GetAchievementAchievedPercent(String name, float[] percent);
    native int GetGlobalStat(String name, long[] value);
    native int GetGlobalStat(String name, double[] value);

    native int GetFriendGamePlayed(long user, FriendGameInfo[] info);
    native int HasFriend(long user, int flags);
    native int RequestUserInformation(long user, boolean nameOnly);
    native int IsUserInSource(long user, long source);
    native int GetClanActivityCounts(long clan, int[] online, int[] inGame, int[] chatting);
    native int LeaveClanChatRoom(long clan);
    native int SendClanChatMessage(long chat, String text);
    native int IsClanChatAdmin(long chat, long user);
    native int IsClanChatWindowOpenInSteam(long chat);
    native int OpenClanChatWindowInSteam(long chat);
    native int CloseClanChatWindowInSteam(long chat);
    native int SetRichPresence(String key, String value);
    native int InviteUserToGame(long user, String connect);
    native int SetListenForFriendsMessages(boolean intercept);
    native int ReplyToFriendMessage(long user, String text);

    native int FileWrite(String name, ByteBuffer data, int position, int limit);
    native int FileForget(String name);
    native int FileDelete(String name);
    native int FileExists(String name);
    native int FilePersisted(String name);
    native int SetSyncPlatforms(String name, int platforms);
    native int GetQuota(int[] total, int[] available);
    native int IsCloudEnabledForAccount();
    native int IsCloudEnabledForApp();
    native int GetUGCDetails(long content, long[] appId, String[] name, int[] size, long[] owner);

    native int BLoggedOn();
    native int BIsBehindNAT();
    native int GetUserDataFolder(String[] folder);

    native int BIsLowViolence();
    native int BIsVACBanned();
    native int BGetDLCDataByIndex(int index, int[] appId, boolean[] available, String[] name);

    native int GetImageSize(int image, int[] width, int[] height);
    native int GetImageRGBA(int image, ByteBuffer destination, int position, int limit);
    native int IsOverlayEnabled();
}
