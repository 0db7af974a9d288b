package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.CyclicBarrier;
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
}
