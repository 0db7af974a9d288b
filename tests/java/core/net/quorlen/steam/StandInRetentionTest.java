package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.concurrent.atomic.AtomicInteger;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.Test;

/**
 * The stand-in keeps a bounded amount per call, however long a session runs: of the call results
 * it delivered, a fixed window; of the scripted texts it handed out, the latest of each method on
 * each thread. A soak of nimbrel over it is only as good as that.
 */
class StandInRetentionTest extends NativeTest {
    // More than the stand-in keeps, so that a second run of as many shows whether it still grows.
    private static final int DELIVERIES = 1500;

    @Test
    void deliveredCallResultsAreKeptInABoundedWindowThatAResetEmpties() {
        SteamUserStats stats = new SteamUserStats(SteamAPI.SteamUserStats());
        AtomicInteger found = new AtomicInteger();
        ListenerRecorder<NativeUserStatsListener> recorder = ListenerRecorder.of(NativeUserStatsListener.class);
        recorder.onEvent(found::incrementAndGet);
        stats.setListener(recorder.listener());
        afterTest(() -> stats.setListener(null));
        assertEquals(0, StandIn.deliveriesKept(), "kept after a reset");

        deliver(stats, 10);
        assertEquals(10, StandIn.deliveriesKept(), "each delivery is kept while the window has room");
        deliver(stats, DELIVERIES - 10);
        int kept = StandIn.deliveriesKept();
        assertTrue(kept < DELIVERIES, kept + " of " + DELIVERIES + " deliveries kept");
        deliver(stats, DELIVERIES);
        assertEquals(kept, StandIn.deliveriesKept(), "kept after as many deliveries again");
        assertEquals(2 * DELIVERIES, found.get(), "call results delivered");

        StandIn.reset();
        assertEquals(0, StandIn.deliveriesKept(), "kept after a reset");
    }

    /** Searches for a leaderboard `count` times, each search completed and pumped on its own. */
    private static void deliver(SteamUserStats stats, int count) {
        for (int i = 0; i < count; i++) {
            stats.FindLeaderboard("Longest Session");
            StandIn.event(1104).set("m_hSteamLeaderboard", 0x5100 + i).set("m_bLeaderboardFound", 1)
                    .complete(StandIn.lastCall());
            SteamAPI.SteamAPI_RunCallbacks();
        }
    }

    @Test
    void scriptedTextsAreKeptOneAMethodOnEachThread() throws Exception {
        SteamFriends friends = new SteamFriends(SteamAPI.SteamFriends());
        SteamUtils utils = new SteamUtils(SteamAPI.SteamUtils());
        StandIn.setText("GetPersonaName", "Ilse Marrow", "Tobin Kael");
        StandIn.setText("GetIPCountry", "IS");
        assertEquals(0, StandIn.textsKept(), "kept after a reset");

        assertEquals("Ilse Marrow", friends.GetPersonaName());
        for (int i = 0; i < 2000; i++) {
            assertEquals("Tobin Kael", friends.GetPersonaName());
        }
        assertEquals(1, StandIn.textsKept(), "texts kept after one method's calls");
        assertEquals("IS", utils.GetIPCountry());
        assertEquals("Tobin Kael", friends.GetPersonaName());
        assertEquals(2, StandIn.textsKept(), "texts kept after two methods' calls");

        // Another thread's texts are its own: it keeps one, and this thread's stay as they were.
        int[] keptThere = {-1};
        Thread other = new Thread(() -> {
            friends.GetPersonaName();
            friends.GetPersonaName();
            keptThere[0] = StandIn.textsKept();
        });
        other.start();
        other.join();
        assertEquals(1, keptThere[0], "texts kept by the other thread");
        assertEquals(2, StandIn.textsKept(), "texts kept by this thread");

        StandIn.reset();
        assertEquals(0, StandIn.textsKept(), "kept after a reset");
    }
}
