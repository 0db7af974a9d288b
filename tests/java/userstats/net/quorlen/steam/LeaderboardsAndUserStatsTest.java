package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertTrue;

import net.quorlen.standin.StandIn;
import net.quorlen.steam.userstats.LeaderboardEntry;
import org.junit.jupiter.api.Test;

class LeaderboardsAndUserStatsTest extends UserStatsFixture {
    private static final String USER = TOP_UNSIGNED;

    @Test
    void userGettersWriteTheirArraysWhateverSteamworksAnswers() {
        int[] value = {-1};
        float[] real = {-1};
        boolean[] achieved = {true};
        int[] unlockTime = {-1};
        // Unknown user: Steamworks answers false and writes nothing; Java reads zeros, never a stale value.
        StandIn.set("GetUserStat", false);
        StandIn.set("GetUserAchievement", false);
        StandIn.set("GetUserAchievementAndUnlockTime", false);
        assertFalse(stats.GetUserStat(TOP, "kills", value));
        assertFalse(stats.GetUserStat(TOP, "accuracy", real));
        assertFalse(stats.GetUserAchievement(TOP, "ACH_WIN", achieved));
        assertEquals(0, value[0]);
        assertEquals(0f, real[0]);
        assertFalse(achieved[0]);
        achieved[0] = true;
        assertFalse(stats.GetUserAchievementAndUnlockTime(TOP, "ACH_WIN", achieved, unlockTime));
        assertFalse(achieved[0]);
        assertEquals(0, unlockTime[0]);
        assertCalls("GetUserStat(" + USER + ", \"kills\", &int32)", "GetUserStat(" + USER + ", \"accuracy\", &float)",
                "GetUserAchievement(" + USER + ", \"ACH_WIN\", &)",
                "GetUserAchievementAndUnlockTime(" + USER + ", \"ACH_WIN\", &, &)");
    }

    @Test
    void userGettersPassOnWhatSteamworksReports() {
        StandIn.setReal("GetUserStat.data", 12.5);
        // Each result differs from the flag written beside it, so that the one cannot stand in for the other.
        StandIn.set("GetUserAchievement.achieved", false);
        StandIn.set("GetUserAchievementAndUnlockTime", false);
        StandIn.set("GetUserAchievementAndUnlockTime.achieved", true);
        StandIn.set("GetUserAchievementAndUnlockTime.unlockTime", 0xFFFFFFF0L);
        int[] value = {-1};
        float[] real = {-1};
        boolean[] achieved = {true};
        boolean[] achievedToo = {false};
        int[] unlockTime = {0};
        assertTrue(stats.GetUserStat(1, "kills", value));
        assertTrue(stats.GetUserStat(2, "accuracy", real));
        assertTrue(stats.GetUserAchievement(3, "ACH_WIN", achieved));
        assertFalse(stats.GetUserAchievementAndUnlockTime(4, "ACH_RUN", achievedToo, unlockTime));
        // The int overload reads the scripted 12.5 as an int32, the float overload as a float.
        assertEquals(12, value[0]);
        assertEquals(12.5f, real[0]);
        assertFalse(achieved[0]);
        assertTrue(achievedToo[0]);
        assertEquals(-16, unlockTime[0]);
        assertCalls("GetUserStat(1, \"kills\", &int32)", "GetUserStat(2, \"accuracy\", &float)",
                "GetUserAchievement(3, \"ACH_WIN\", &)", "GetUserAchievementAndUnlockTime(4, \"ACH_RUN\", &, &)");
    }

    @Test
    void leaderboardAttributesComeBackUnchanged() {
        StandIn.setText("GetLeaderboardName", "Fastest \uD83D\uDE00", null);
        StandIn.set("GetLeaderboardEntryCount", -1);
        StandIn.set("GetLeaderboardSortMethod", 2);
        StandIn.set("GetLeaderboardDisplayType", 0x7FFFFFFF);
        assertEquals("Fastest \uD83D\uDE00", stats.GetLeaderboardName(BOARD));
        assertNull(stats.GetLeaderboardName(BOARD));
        assertEquals(-1, stats.GetLeaderboardEntryCount(BOARD));
        assertEquals(2, stats.GetLeaderboardSortMethod(BOARD));
        assertEquals(0x7FFFFFFF, stats.GetLeaderboardDisplayType(BOARD));
        String board = "(" + BOARD_UNSIGNED + ")";
        assertCalls("GetLeaderboardName" + board, "GetLeaderboardName" + board, "GetLeaderboardEntryCount" + board,
                "GetLeaderboardSortMethod" + board, "GetLeaderboardDisplayType" + board);
    }

    @Test
    void aLeaderboardNameWithAnEmojiReachesSteamworksAsStandardUtf8() {
        stats.FindLeaderboard("Board \uD83D\uDE00");
        assertCalls("FindLeaderboard(\"Board \\xf0\\x9f\\x98\\x80\")");
    }

    @Test
    void uploadingWithoutDetailsPassesTheArrayAndZero() {
        stats.UploadLeaderboardScore(3, 1, 10, new int[0], 0);
        stats.UploadLeaderboardScore(3, 2, 11, new int[] {4, 5}, 0);
        assertCalls("UploadLeaderboardScore(3, 1, 10, [], 0)", "UploadLeaderboardScore(3, 2, 11, [], 0)");
    }

    private void scriptEntry(int detailCount) {
        StandIn.set("GetDownloadedLeaderboardEntry.steamIDUser", TOP);
        StandIn.set("GetDownloadedLeaderboardEntry.globalRank", 3);
        StandIn.set("GetDownloadedLeaderboardEntry.score", -250);
        StandIn.set("GetDownloadedLeaderboardEntry.details", detailCount);
        StandIn.set("GetDownloadedLeaderboardEntry.ugc", BOARD);
        StandIn.set("GetDownloadedLeaderboardEntry.detail", 7, 8, 9);
    }

    @Test
    void aDownloadedEntryBecomesALeaderboardEntryAndItsDetails() {
        scriptEntry(2);
        LeaderboardEntry[] entry = {null};
        int[] details = {-1, -1, -1, -1, -1};
        // The index and the detail count differ, so a mix-up of the two shows in the log.
        assertTrue(stats.GetDownloadedLeaderboardEntry(TOP, 6, entry, details, 4));
        assertCalls("GetDownloadedLeaderboardEntry(" + TOP_UNSIGNED + ", 6, &, &, 4)");
        assertEquals(TOP, entry[0].steamIdUser);
        assertEquals(3, entry[0].globalRank);
        assertEquals(-250, entry[0].score);
        assertEquals(2, entry[0].details);
        assertEquals(BOARD, entry[0].ugc);
        // The requested four are written: the entry's two, then the cleared rest.
        assertArrayEquals(new int[] {7, 8, 0, 0, -1}, details);
    }

    @Test
    void askingForNoDetailsStillBuildsTheEntry() {
        scriptEntry(3);
        LeaderboardEntry[] entry = {null};
        int[] details = {-1};
        assertTrue(stats.GetDownloadedLeaderboardEntry(1, 5, entry, details, 0));
        assertCalls("GetDownloadedLeaderboardEntry(1, 5, &, &, 0)");
        assertEquals(3, entry[0].details);
        assertArrayEquals(new int[] {-1}, details);
    }

    @Test
    void aRejectedIndexWritesNothing() {
        scriptEntry(2);
        StandIn.set("GetDownloadedLeaderboardEntry", false);
        LeaderboardEntry kept = new LeaderboardEntry(1, 1, 1, 1, 1);
        LeaderboardEntry[] entry = {kept};
        int[] details = {-1, -1};
        assertFalse(stats.GetDownloadedLeaderboardEntry(1, 99, entry, details, 2));
        assertSame(kept, entry[0]);
        assertArrayEquals(new int[] {-1, -1}, details);
    }

    @Test
    void invalidInputMakesNoSteamworksCallAndArmsNothing() {
        listen(stats);
        assertRejected(
                new Rejection("user list null", NullPointerException.class,
                        () -> stats.DownloadLeaderboardEntriesForUsers(1, null, 0)),
                new Rejection("user count beyond the list", ArrayIndexOutOfBoundsException.class,
                        () -> stats.DownloadLeaderboardEntriesForUsers(1, new long[2], 3)),
                new Rejection("negative user count", ArrayIndexOutOfBoundsException.class,
                        () -> stats.DownloadLeaderboardEntriesForUsers(1, new long[2], -1)),
                new Rejection("detail count beyond the details", ArrayIndexOutOfBoundsException.class,
                        () -> stats.UploadLeaderboardScore(1, 1, 1, new int[1], 2)),
                new Rejection("details null", NullPointerException.class,
                        () -> stats.UploadLeaderboardScore(1, 1, 1, null, 0)),
                new Rejection("leaderboard name null", NullPointerException.class, () -> stats.FindLeaderboard(null)),
                new Rejection("entry array null", NullPointerException.class,
                        () -> stats.GetDownloadedLeaderboardEntry(1, 0, null, new int[1], 1)),
                new Rejection("entry array empty", ArrayIndexOutOfBoundsException.class,
                        () -> stats.GetDownloadedLeaderboardEntry(1, 0, new LeaderboardEntry[0], new int[1], 1)),
                new Rejection("details max beyond the details", ArrayIndexOutOfBoundsException.class,
                        () -> stats.GetDownloadedLeaderboardEntry(1, 0, new LeaderboardEntry[1], new int[1], 2)),
                new Rejection("user getter out-array empty", ArrayIndexOutOfBoundsException.class,
                        () -> stats.GetUserAchievementAndUnlockTime(1, "A", new boolean[1], new int[0])),
                new Rejection("user getter name null", NullPointerException.class,
                        () -> stats.GetUserStat(1, null, new int[1])));
    }
}
