package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicReference;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.Test;

/**
 * A game that attaches its listeners on a loader thread and pumps and detaches them on its game
 * loop: every event reaches the listener on the pumping thread, and the adapter is removed from
 * there without a trace. The VM runs with -Xcheck:jni, so any use of the loader's JNIEnv on the
 * game loop stops it.
 */
class CrossThreadListenerTest extends NativeTest {
    private static final long STATS_GAME = 0x7000000000000011L;
    private static final long ACHIEVEMENT_GAME = 0x7000000000000022L;
    private static final long BOARD = 0x5A0000000000BEEFL;

    @Test
    void eventsPumpedAndAdapterRemovedOnAnotherThreadThanTheOneThatAttached() throws Exception {
        SteamUserStats stats = new SteamUserStats(SteamAPI.SteamUserStats());
        ListenerRecorder<NativeUserStatsListener> recorder = ListenerRecorder.of(NativeUserStatsListener.class);
        List<String> deliveredOn = new ArrayList<>();
        recorder.onEvent(() -> deliveredOn.add(Thread.currentThread().getName()));
        StandIn.set("FindLeaderboard", 0x4101);
        StandIn.set("GetNumberOfCurrentPlayers", 0x4102);

        onThread("loader", () -> {
            stats.setListener(recorder.listener());
            stats.FindLeaderboard("Fastest Descent");
            stats.GetNumberOfCurrentPlayers();
        });
        int attached = StandIn.liveRegistrations();

        StandIn.event(1102).set("m_nGameID", STATS_GAME).set("m_eResult", 1).post();
        StandIn.event(1103).set("m_nGameID", ACHIEVEMENT_GAME).set("m_bGroupAchievement", 1)
                .setText("m_rgchAchievementName", "MARATHON").set("m_nCurProgress", 3).set("m_nMaxProgress", 9).post();
        StandIn.event(1104).set("m_hSteamLeaderboard", BOARD).set("m_bLeaderboardFound", 1).complete(0x4101);
        StandIn.event(1107).fail(0x4102);
        StandIn.event(1102).set("m_nGameID", STATS_GAME).set("m_eResult", 8).post();
        calls();

        onThread("game loop", () -> {
            SteamAPI.SteamAPI_RunCallbacks();
            stats.setListener(null);
        });

        assertEquals(List.of(
                "onUserStatsStored(" + STATS_GAME + ", 1)",
                "onUserAchievementStored(" + ACHIEVEMENT_GAME + ", true, \"MARATHON\", 3, 9)",
                "onLeaderboardFindResult(" + BOARD + ", true)",
                "ioError(\"onNumberOfCurrentPlayers\")",
                "onUserStatsStored(" + STATS_GAME + ", 8)"), recorder.take());
        assertEquals(List.of("game loop", "game loop", "game loop", "game loop", "game loop"), deliveredOn);
        assertEquals(6, attached, "four callbacks and two armed call results, registered on the loader");
        assertEquals(4, calls().stream().filter(line -> line.startsWith("UnregisterCallback(")).count());
        assertEquals(0, StandIn.liveRegistrations(), "registrations left after removal on the game loop");
    }

    /**
     * A pump on one thread while another thread's pump waits inside a listener: each delivery
     * calls Java with its own thread's JNIEnv, and the first pump goes on where it stopped.
     */
    @Test
    void twoThreadsPumpingAtOnceEachDeliverWithTheirOwnEnv() throws Exception {
        SteamUserStats stats = new SteamUserStats(SteamAPI.SteamUserStats());
        ListenerRecorder<NativeUserStatsListener> recorder = ListenerRecorder.of(NativeUserStatsListener.class);
        List<String> deliveredOn = new ArrayList<>();
        CountDownLatch secondMayPump = new CountDownLatch(1);
        CountDownLatch secondPumped = new CountDownLatch(1);
        AtomicBoolean held = new AtomicBoolean();
        recorder.onEvent(() -> {
            deliveredOn.add(Thread.currentThread().getName());
            if (held.compareAndSet(false, true)) {
                // Queued now, so it waits for the next pump: the second thread's.
                StandIn.event(1102).set("m_nGameID", STATS_GAME).set("m_eResult", 3).post();
                secondMayPump.countDown();
                try {
                    assertTrue(secondPumped.await(60, TimeUnit.SECONDS), "the second pump never ended");
                } catch (InterruptedException e) {
                    throw new AssertionError(e);
                }
            }
        });
        stats.setListener(recorder.listener());
        StandIn.event(1102).set("m_nGameID", STATS_GAME).set("m_eResult", 1).post();
        StandIn.event(1102).set("m_nGameID", STATS_GAME).set("m_eResult", 2).post();

        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread first = new Thread(SteamAPI::SteamAPI_RunCallbacks, "first pump");
        Thread second = new Thread(() -> {
            try {
                assertTrue(secondMayPump.await(60, TimeUnit.SECONDS), "the first pump never delivered");
                SteamAPI.SteamAPI_RunCallbacks();
            } catch (InterruptedException e) {
                throw new AssertionError(e);
            } finally {
                secondPumped.countDown();
            }
        }, "second pump");
        for (Thread thread : List.of(first, second)) {
            thread.setUncaughtExceptionHandler((t, e) -> failure.compareAndSet(null, e));
            thread.start();
        }
        first.join();
        second.join();
        stats.setListener(null);

        assertEquals(null, failure.get());
        assertEquals(List.of(
                "onUserStatsStored(" + STATS_GAME + ", 1)",
                "onUserStatsStored(" + STATS_GAME + ", 3)",
                "onUserStatsStored(" + STATS_GAME + ", 2)"), recorder.take());
        assertEquals(List.of("first pump", "second pump", "first pump"), deliveredOn);
    }

    /**
     * Pumps on threads that each end before the next begins (a system may give a new thread the
     * identity of one that ended): no pump's JNIEnv outlives it.
     */
    @Test
    void pumpsOnThreadsThatComeAndGoEachDeliverWithTheirOwnEnv() throws Exception {
        SteamUserStats stats = new SteamUserStats(SteamAPI.SteamUserStats());
        ListenerRecorder<NativeUserStatsListener> recorder = ListenerRecorder.of(NativeUserStatsListener.class);
        List<String> deliveredOn = new ArrayList<>();
        recorder.onEvent(() -> deliveredOn.add(Thread.currentThread().getName()));
        stats.setListener(recorder.listener());
        List<String> expected = new ArrayList<>();
        List<String> threads = new ArrayList<>();
        for (int i = 0; i < 20; i++) {
            StandIn.event(1102).set("m_nGameID", STATS_GAME + i).set("m_eResult", i).post();
            onThread("pump " + i, SteamAPI::SteamAPI_RunCallbacks);
            expected.add("onUserStatsStored(" + (STATS_GAME + i) + ", " + i + ")");
            threads.add("pump " + i);
        }
        stats.setListener(null);

        assertEquals(expected, recorder.take());
        assertEquals(threads, deliveredOn);
    }

    /** Runs `action` on a new thread of that name and waits for it; what it throws is thrown here. */
    private static void onThread(String name, Runnable action) throws Exception {
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread thread = new Thread(action, name);
        thread.setUncaughtExceptionHandler((t, e) -> failure.set(e));
        thread.start();
        thread.join();
        if (failure.get() instanceof Error error) {
            throw error;
        }
        if (failure.get() != null) {
            throw new AssertionError("thread " + name + " failed", failure.get());
        }
    }
}
