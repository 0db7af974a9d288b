package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotSame;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.Arrays;
import java.util.function.BiPredicate;
import java.util.function.Predicate;
import java.util.stream.Stream;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

class StatsAndAchievementsTest extends UserStatsFixture {
    /** A native returning Steamworks' bool, and the call it makes. */
    record BoolCall(String method, Predicate<SteamUserStats> call, String steamworksCall) {
        @Override
        public String toString() {
            return steamworksCall;
        }
    }

    static Stream<BoolCall> boolCalls() {
        return Stream.of(
                new BoolCall("RequestCurrentStats", SteamUserStats::RequestCurrentStats, "RequestCurrentStats()"),
                // -16777217 has no float of its own, 0.75 no int: the log shows which overload was reached
                new BoolCall("SetStat", s -> s.SetStat("kills", -16777217), "SetStat(\"kills\", -16777217)"),
                new BoolCall("SetStat", s -> s.SetStat("accuracy", 0.75f), "SetStat(\"accuracy\", 0.75)"),
                // 0.1 has no exact float: the session length must arrive as the double it is
                new BoolCall("UpdateAvgRateStat", s -> s.UpdateAvgRateStat("speed", 1.5f, 0.1),
                        "UpdateAvgRateStat(\"speed\", 1.5, 0.10000000000000001)"),
                new BoolCall("SetAchievement", s -> s.SetAchievement("ACH_WIN"), "SetAchievement(\"ACH_WIN\")"),
                new BoolCall("ClearAchievement", s -> s.ClearAchievement("ACH_WIN"), "ClearAchievement(\"ACH_WIN\")"),
                new BoolCall("StoreStats", SteamUserStats::StoreStats, "StoreStats()"),
                new BoolCall("IndicateAchievementProgress", s -> s.IndicateAchievementProgress("ACH_RUN", -1, 5),
                        "IndicateAchievementProgress(\"ACH_RUN\", 4294967295, 5)"),
                new BoolCall("ResetAllStats", s -> s.ResetAllStats(true), "ResetAllStats(true)"),
                new BoolCall("ResetAllStats", s -> s.ResetAllStats(false), "ResetAllStats(false)"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("boolCalls")
    void passesItsArgumentsAndReturnsSteamworksAnswer(BoolCall call) {
        StandIn.set(call.method(), 1, 0);
        assertTrue(call.call().test(stats));
        assertFalse(call.call().test(stats));
        assertCalls(call.steamworksCall(), call.steamworksCall());
    }

    /**
     * A getter with out-arrays: the out-values Steamworks writes (scripted by `outValues`), the call, the
     * arrays it fills and what they hold after a successful call.
     */
    record Getter(String name, String method, Runnable outValues, BiPredicate<SteamUserStats, Object[]> call,
            Object[] arrays, String steamworksCall, Object[] onSuccess) {
        @Override
        public String toString() {
            return name;
        }
    }

    static Stream<Getter> getters() {
        BiPredicate<SteamUserStats, Object[]> getAchievement = (s, a) -> s.GetAchievement("ACH_WIN", (boolean[]) a[0]);
        BiPredicate<SteamUserStats, Object[]> getAchievementAndUnlockTime =
                (s, a) -> s.GetAchievementAndUnlockTime("ACH_WIN", (boolean[]) a[0], (int[]) a[1]);
        return Stream.of(
                new Getter("GetStat(int[])", "GetStat", () -> StandIn.setReal("GetStat.data", 42.5),
                        (s, a) -> s.GetStat("kills", (int[]) a[0]), new Object[] {new int[] {-1}},
                        "GetStat(\"kills\", &int32)", new Object[] {new int[] {42}}),
                new Getter("GetStat(float[])", "GetStat", () -> StandIn.setReal("GetStat.data", 42.5),
                        (s, a) -> s.GetStat("accuracy", (float[]) a[0]), new Object[] {new float[] {-1}},
                        "GetStat(\"accuracy\", &float)", new Object[] {new float[] {42.5f}}),
                new Getter("GetAchievement", "GetAchievement", () -> StandIn.set("GetAchievement.achieved", 0x40),
                        getAchievement, new Object[] {new boolean[] {false}}, "GetAchievement(\"ACH_WIN\", &)",
                        new Object[] {new boolean[] {true}}),
                // A flag false beside a true result: the one cannot stand in for the other.
                new Getter("GetAchievement, not achieved", "GetAchievement",
                        () -> StandIn.set("GetAchievement.achieved", false), getAchievement,
                        new Object[] {new boolean[] {true}}, "GetAchievement(\"ACH_WIN\", &)",
                        new Object[] {new boolean[] {false}}),
                new Getter("GetAchievementAndUnlockTime", "GetAchievementAndUnlockTime", () -> {
                    StandIn.set("GetAchievementAndUnlockTime.achieved", 0x40);
                    StandIn.set("GetAchievementAndUnlockTime.unlockTime", 0x80000010L);
                }, getAchievementAndUnlockTime, new Object[] {new boolean[] {false}, new int[] {-1}},
                        "GetAchievementAndUnlockTime(\"ACH_WIN\", &, &)",
                        // an unlock time from 2^31 seconds on reads as a negative int
                        new Object[] {new boolean[] {true}, new int[] {(int) 0x80000010L}}),
                new Getter("GetAchievementAndUnlockTime, not achieved", "GetAchievementAndUnlockTime", () -> {
                    StandIn.set("GetAchievementAndUnlockTime.achieved", false);
                    StandIn.set("GetAchievementAndUnlockTime.unlockTime", 77);
                }, getAchievementAndUnlockTime, new Object[] {new boolean[] {true}, new int[] {-1}},
                        "GetAchievementAndUnlockTime(\"ACH_WIN\", &, &)",
                        new Object[] {new boolean[] {false}, new int[] {77}}));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("getters")
    void aGetterWritesItsArraysOnlyWhenSteamworksHasTheValue(Getter getter) {
        // Steamworks writes the out-values in both cases; only the successful call may pass them on.
        getter.outValues().run();
        StandIn.set(getter.method(), 0, 1);
        Object[] arrays = Arrays.stream(getter.arrays()).map(StatsAndAchievementsTest::copy).toArray();
        assertFalse(getter.call().test(stats, arrays));
        assertArrayEquals(getter.arrays(), arrays, "untouched after false");
        assertTrue(getter.call().test(stats, arrays));
        assertArrayEquals(getter.onSuccess(), arrays, "written after true");
        assertCalls(getter.steamworksCall(), getter.steamworksCall());
    }

    private static Object copy(Object array) {
        if (array instanceof int[] ints) {
            return ints.clone();
        }
        if (array instanceof float[] floats) {
            return floats.clone();
        }
        return ((boolean[]) array).clone();
    }

    @Test
    void theAchievementIconHandleComesBackUnchanged() {
        StandIn.set("GetAchievementIcon", 0x80000001L);
        assertEquals(0x80000001, stats.GetAchievementIcon("ACH_WIN"));
        assertCalls("GetAchievementIcon(\"ACH_WIN\")");
    }

    @Test
    void aDisplayAttributeIsAFreshStringEachTimeAndNullWhenSteamworksHasNone() {
        StandIn.setText("GetAchievementDisplayAttribute", "", "", "Win a match", null);
        String first = stats.GetAchievementDisplayAttribute("ACH_WIN", "name");
        String second = stats.GetAchievementDisplayAttribute("ACH_WIN", "name");
        assertEquals("", first);
        assertEquals("", second);
        assertNotSame(first, second);
        assertEquals("Win a match", stats.GetAchievementDisplayAttribute("ACH_WIN", "desc"));
        assertNull(stats.GetAchievementDisplayAttribute("ACH_WIN", "hidden"));
        assertEquals(4, calls().size());
    }

    @Test
    void aNameWithAnEmojiReachesSteamworksAsStandardUtf8() {
        stats.SetAchievement("ACH_\uD83D\uDE00");
        stats.GetAchievementDisplayAttribute("ACH_\uD83D\uDE00", "name\uD83D\uDE00");
        assertCalls("SetAchievement(\"ACH_\\xf0\\x9f\\x98\\x80\")",
                "GetAchievementDisplayAttribute(\"ACH_\\xf0\\x9f\\x98\\x80\", \"name\\xf0\\x9f\\x98\\x80\")");
    }

    @Test
    void invalidInputMakesNoSteamworksCall() {
        assertRejected(
                new Rejection("null name", NullPointerException.class, () -> stats.SetStat(null, 1)),
                new Rejection("null key", NullPointerException.class,
                        () -> stats.GetAchievementDisplayAttribute("A", null)),
                new Rejection("null out-array", NullPointerException.class, () -> stats.GetStat("kills", (int[]) null)),
                new Rejection("empty out-array", ArrayIndexOutOfBoundsException.class,
                        () -> stats.GetStat("kills", new float[0])),
                new Rejection("second out-array empty", ArrayIndexOutOfBoundsException.class,
                        () -> stats.GetAchievementAndUnlockTime("A", new boolean[1], new int[0])),
                new Rejection("interface handle 0", NullPointerException.class,
                        () -> new SteamUserStats(0).StoreStats()));
    }
}
