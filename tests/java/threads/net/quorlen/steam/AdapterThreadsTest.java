package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.atomic.AtomicBoolean;
import net.quorlen.standin.StandIn;
import java.util.function.Consumer;
import org.junit.jupiter.api.Test;

/**
 * Six game threads attach, arm and remove listener adapters at once, each on a
 * wrapper of its own. The bridge's record of the live adapters stays whole:
 * every adapter made is found when it is armed and when it is removed, so
 * every call armed is unregistered again and nothing is left behind (which
 * the end of every test checks).
 */
class AdapterThreadsTest extends NativeTest {
    private static final int ROUNDS = Math.max(20, Integer.getInteger("zentrobe.concurrency.rounds", 20_000) / 4);

    /** A wrapper of its own for one thread, with a listener to attach and a native that arms a slot. */
    record Player(Runnable attach, Runnable arm, Runnable detach) {
    }

    private static Player userStats() {
        SteamUserStats w = new SteamUserStats(SteamAPI.SteamUserStats());
        NativeUserStatsListener listener = ListenerRecorder.of(NativeUserStatsListener.class).listener();
        return new Player(() -> w.setListener(listener), w::GetNumberOfCurrentPlayers, () -> w.setListener(null));
    }

    private static Player friends() {
        SteamFriends w = new SteamFriends(SteamAPI.SteamFriends());
        NativeFriendsListener listener = ListenerRecorder.of(NativeFriendsListener.class).listener();
        return new Player(() -> w.setListener(listener), () -> w.GetFollowerCount(5), () -> w.setListener(null));
    }

    private static Player remoteStorage() {
        SteamRemoteStorage w = new SteamRemoteStorage(SteamAPI.SteamRemoteStorage());
        NativeRemoteStorageListener listener = ListenerRecorder.of(NativeRemoteStorageListener.class).listener();
        return new Player(() -> w.setListener(listener), () -> w.FileShare("t.sav"), () -> w.setListener(null));
    }

    @Test
    void adaptersMadeArmedAndRemovedOnManyThreadsAreEachFoundAndLeaveNothingBehind() throws Exception {
        // Adapters that stay the whole time: the record is larger, and each change moves more of it.
        SteamUtils standing = new SteamUtils(SteamAPI.SteamUtils());
        for (int i = 0; i < 200; i++) {
            long handle = standing.createNativeCallbackAdapter(
                    ListenerRecorder.of(NativeUtilsListener.class).listener());
            afterTest(() -> standing.removeNativeCallbackAdapter(handle));
        }
        calls();
        List<Player> players = List.of(userStats(), friends(), remoteStorage(), userStats(), friends(),
                remoteStorage());
        CyclicBarrier start = new CyclicBarrier(players.size());
        List<Throwable> failures = new ArrayList<>();
        List<Thread> threads = new ArrayList<>();
        for (Player player : players) {
            Consumer<Player> rounds = p -> {
                try {
                    start.await();
                    for (int round = 0; round < ROUNDS; round++) {
                        p.attach().run();
                        p.arm().run();
                        p.detach().run();
                    }
                } catch (Throwable t) {
                    synchronized (failures) {
                        failures.add(t);
                    }
                }
            };
            Thread thread = new Thread(() -> rounds.accept(player));
            threads.add(thread);
            thread.start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        assertEquals(List.of(), failures);

        // Each armed call was registered once and unregistered once, by the removal of its own adapter.
        Set<String> armed = new HashSet<>();
        int registered = 0;
        for (String call : calls()) {
            if (call.startsWith("RegisterCallResult(")) {
                registered++;
                assertTrue(armed.add(call.substring("Register".length())), "armed twice: " + call);
            } else if (call.startsWith("UnregisterCallResult(")) {
                assertTrue(armed.remove(call.substring("Unregister".length())), "never armed: " + call);
            }
        }
        assertEquals(players.size() * ROUNDS, registered, "armings that found their adapter");
        assertEquals(Set.of(), armed, "armed calls never unregistered");
    }

    /**
     * One wrapper whose listener a game thread attaches and removes over and over, while two
     * others arm its two call-result slots (one each), a fourth pumps and a fifth posts callbacks
     * for it. A removal waits for the armings and deliveries under way: no thread touches a freed
     * adapter (the sanitize build reports any that does), each call armed is unregistered exactly
     * once, and nothing is left registered.
     */
    @Test
    void removalsBesideArmingsAndPumpsTouchNoFreedAdapter() throws Exception {
        SteamUserStats shared = new SteamUserStats(SteamAPI.SteamUserStats());
        NativeUserStatsListener listener = ListenerRecorder.of(NativeUserStatsListener.class).listener();
        calls();
        AtomicBoolean done = new AtomicBoolean();
        List<Throwable> failures = new ArrayList<>();
        List<Runnable> work = List.of(
                () -> {
                    for (int round = 0; round < ROUNDS; round++) {
                        shared.setListener(listener);
                        shared.setListener(null);
                    }
                },
                () -> {
                    for (int round = 0; round < ROUNDS; round++) {
                        shared.GetNumberOfCurrentPlayers();
                    }
                },
                () -> {
                    for (int round = 0; round < ROUNDS; round++) {
                        shared.RequestGlobalAchievementPercentages();
                    }
                });
        List<Runnable> beside = List.of(
                () -> {
                    while (!done.get()) {
                        SteamAPI.SteamAPI_RunCallbacks();
                    }
                },
                () -> {
                    while (!done.get()) {
                        StandIn.event(1102).set("m_nGameID", 1).post();
                    }
                });
        List<Thread> working = new ArrayList<>();
        List<Thread> besides = new ArrayList<>();
        for (Runnable r : work) {
            working.add(failingInto(failures, r));
        }
        for (Runnable r : beside) {
            besides.add(failingInto(failures, r));
        }
        for (Thread thread : working) {
            thread.join();
        }
        done.set(true);
        for (Thread thread : besides) {
            thread.join();
        }
        shared.setListener(null);
        SteamAPI.SteamAPI_RunCallbacks();
        assertEquals(List.of(), failures);

        Map<String, Integer> armed = new HashMap<>();
        for (String call : calls()) {
            if (call.startsWith("RegisterCallResult(")) {
                armed.merge(call.substring("Register".length()), 1, Integer::sum);
            } else if (call.startsWith("UnregisterCallResult(")) {
                armed.merge(call.substring("Unregister".length()), -1, Integer::sum);
            }
        }
        armed.values().removeIf(count -> count == 0);
        assertEquals(Map.of(), armed, "calls armed and not unregistered once (or unregistered unarmed)");
    }

    private static Thread failingInto(List<Throwable> failures, Runnable work) {
        Thread thread = new Thread(() -> {
            try {
                work.run();
            } catch (Throwable t) {
                synchronized (failures) {
                    failures.add(t);
                }
            }
        });
        thread.start();
        return thread;
    }
}
