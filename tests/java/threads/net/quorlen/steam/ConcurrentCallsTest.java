package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.stream.IntStream;
import java.util.stream.LongStream;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/**
 * Eight game threads call natives of four interfaces at once (a string in, a string out, an
 * out-array, buffers) and now and then, all together, write a cloud file and store their stats,
 * while a ninth thread pumps the events. Nothing fails; every call reaches the stand-in with its
 * own arguments, in its thread's order; each scripted answer is taken once; every stored event is
 * delivered; and the save, read back, holds the stats and files as they were last written.
 */
class ConcurrentCallsTest extends NativeTest {
    private static final int THREADS = 8;
    // Fewer where the build says so: the 32-bit VM interpreted under qemu. They still cross.
    private static final int ROUNDS = Integer.getInteger("zentrobe.concurrency.rounds", 20_000);
    private static final int STORES = 10;
    private static final int AVATAR = 1;
    private static final int AVATAR_BYTES = 32 * 32 * 4;
    // The scripted answers of GetUserStat: one queue that all threads take from, one value a call.
    private static final int SCRIPT_BASE = 500_000_000;
    private static final long USER_BASE = 0x0110000100000000L;

    private SaveFolder save;

    @BeforeEach
    void emptySave() throws IOException {
        save = new SaveFolder();
    }

    @AfterEach
    void removeSave() throws IOException {
        save.remove();
    }

    /** Whether the threads store after round `round`: now and then, and after their last. */
    private static boolean stores(int round) {
        return (round + 1) % Math.max(1, ROUNDS / STORES) == 0 || round == ROUNDS - 1;
    }

    private static int storesPerThread() {
        return (int) IntStream.range(0, ROUNDS).filter(ConcurrentCallsTest::stores).count();
    }

    /** One game thread: its number, its own buffers, and what it calls in each round. */
    private static final class Player {
        final int index;
        // The pixel region starts `index` bytes into the buffer, so its address is the thread's own.
        final ByteBuffer pixels = ByteBuffer.allocateDirect(AVATAR_BYTES + THREADS);
        final ByteBuffer file = ByteBuffer.allocateDirect(64);
        // The scripted values its GetUserStat calls received.
        final List<Integer> taken = new ArrayList<>();

        Player(int index) {
            this.index = index;
        }

        /** The stat it sets in round `round`: the thread and the round can be read back from it. */
        int value(int round) {
            return index * 1_000_000 + round;
        }

        String fileName() {
            return "player-" + index + ".sav";
        }

        byte[] fileText(int round) {
            return ("round " + round + " of player " + index).getBytes(StandardCharsets.US_ASCII);
        }

        void play(SteamUserStats stats, SteamFriends friends, SteamUtils utils, SteamRemoteStorage storage,
                ByteBuffer avatar, CyclicBarrier together) throws Exception {
            byte[] blank = new byte[AVATAR_BYTES];
            int[] stat = {0};
            for (int round = 0; round < ROUNDS; round++) {
                if (stores(round)) {
                    together.await();  // so that the writes and saves of all threads meet
                }
                assertTrue(stats.SetStat("levels_cleared", value(round)));
                assertEquals("Ilka Vantreu", friends.GetPersonaName());
                stat[0] = -1;
                assertTrue(stats.GetUserStat(USER_BASE + value(round), "runs_started", stat));
                taken.add(stat[0]);
                pixels.put(index, blank);
                assertTrue(utils.GetImageRGBA(AVATAR, pixels, index, index + AVATAR_BYTES));
                assertEquals(-1, pixels.slice(index, AVATAR_BYTES).mismatch(avatar), "pixels of round " + round);
                if (stores(round)) {
                    byte[] text = fileText(round);
                    file.put(0, text);
                    assertTrue(storage.FileWrite(fileName(), file, 0, text.length));
                    assertTrue(stats.StoreStats());
                }
            }
        }

        /** The calls that carry its own arguments, in the order it makes them. */
        List<String> ownCalls() {
            List<String> calls = new ArrayList<>();
            for (int round = 0; round < ROUNDS; round++) {
                calls.add("SetStat(\"levels_cleared\", " + value(round) + ")");
                calls.add("GetUserStat(" + (USER_BASE + value(round)) + ", \"runs_started\", &int32)");
                calls.add("GetImageRGBA(" + AVATAR + ", " + pixelRegion() + ", " + AVATAR_BYTES + ")");
                if (stores(round)) {
                    calls.add("FileWrite(\"" + fileName() + "\", " + StandIn.addressOf(file, 0) + ", "
                            + fileText(round).length + ")");
                }
            }
            return calls;
        }

        String pixelRegion() {
            return StandIn.addressOf(pixels, index);
        }
    }

    @Test
    void eightThreadsCallWhileANinthPumps() throws Exception {
        StandIn.useWorld(save.path());
        StandIn.set("GetUserStat.data",
                LongStream.rangeClosed(0, THREADS * ROUNDS).map(i -> SCRIPT_BASE + i).toArray());
        SteamUserStats stats = new SteamUserStats(SteamAPI.SteamUserStats());
        SteamFriends friends = new SteamFriends(SteamAPI.SteamFriends());
        SteamUtils utils = new SteamUtils(SteamAPI.SteamUtils());
        SteamRemoteStorage storage = new SteamRemoteStorage(SteamAPI.SteamRemoteStorage());
        ListenerRecorder<NativeUserStatsListener> recorder = ListenerRecorder.of(NativeUserStatsListener.class);
        stats.setListener(recorder.listener());
        afterTest(() -> stats.setListener(null));
        calls();
        ByteBuffer avatar = expectedAvatar();

        ConcurrentLinkedQueue<Throwable> failures = new ConcurrentLinkedQueue<>();
        CyclicBarrier together = new CyclicBarrier(THREADS);
        List<Player> players = new ArrayList<>();
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < THREADS; t++) {
            Player player = new Player(t);
            players.add(player);
            threads.add(new Thread(() -> {
                try {
                    player.play(stats, friends, utils, storage, avatar, together);
                } catch (Throwable failure) {
                    together.reset();  // the others stop waiting for this one
                    throw new AssertionError("player " + player.index + " failed", failure);
                }
            }, "player " + t));
        }
        AtomicBoolean playing = new AtomicBoolean(true);
        Thread loop = new Thread(() -> {
            while (playing.get()) {
                SteamAPI.SteamAPI_RunCallbacks();
                Thread.yield();
            }
            SteamAPI.SteamAPI_RunCallbacks();
        }, "game loop");
        threads.forEach(thread -> thread.setUncaughtExceptionHandler((t, e) -> failures.add(e)));
        loop.setUncaughtExceptionHandler((t, e) -> failures.add(e));
        loop.start();
        threads.forEach(Thread::start);
        for (Thread thread : threads) {
            thread.join();
        }
        playing.set(false);
        loop.join();
        assertEquals(List.of(), new ArrayList<>(failures));

        checkLog(StandIn.takeCalls(), players);
        // Each scripted value was taken by exactly one call; the last one stays, as a script's last does.
        List<Integer> taken = new ArrayList<>();
        players.forEach(player -> taken.addAll(player.taken));
        Collections.sort(taken);
        assertEquals(IntStream.range(0, THREADS * ROUNDS).map(i -> SCRIPT_BASE + i).boxed().toList(), taken);
        assertEquals(Collections.nCopies(THREADS * storesPerThread(), "onUserStatsStored(22202, 1)"), recorder.take());
        checkSave(stats, storage, players);
    }

    /**
     * Each thread's calls, told apart by their arguments, arrived whole and in the order it made
     * them; the calls without arguments arrived as often as they were made; nothing else arrived.
     */
    private static void checkLog(List<String> log, List<Player> players) {
        List<String> pixelRegions = players.stream().map(Player::pixelRegion).toList();
        List<String> fileNames = players.stream().map(player -> "\"" + player.fileName() + "\"").toList();
        List<List<String>> arrived = new ArrayList<>();
        players.forEach(player -> arrived.add(new ArrayList<>()));
        Map<String, Integer> others = new TreeMap<>();
        for (String call : log) {
            String[] arguments = call.substring(call.indexOf('(') + 1, call.length() - 1).split(", ");
            int owner = switch (call.substring(0, call.indexOf('('))) {
                case "SetStat" -> Integer.parseInt(arguments[1]) / 1_000_000;
                case "GetUserStat" -> (int) ((Long.parseLong(arguments[0]) - USER_BASE) / 1_000_000);
                case "GetImageRGBA" -> pixelRegions.indexOf(arguments[1]);
                case "FileWrite" -> fileNames.indexOf(arguments[0]);
                default -> -1;
            };
            if (owner >= 0 && owner < THREADS) {
                arrived.get(owner).add(call);
            } else {
                others.merge(call, 1, Integer::sum);
            }
        }
        for (Player player : players) {
            assertEquals(player.ownCalls(), arrived.get(player.index), "calls of player " + player.index);
        }
        assertEquals(Map.of("GetPersonaName()", THREADS * ROUNDS, "StoreStats()", THREADS * storesPerThread()), others);
    }

    /**
     * The stat in memory is one thread's last value and every thread's file holds its last text; the
     * world started again from the save, as by the game's next run, reads back the same.
     */
    private void checkSave(SteamUserStats stats, SteamRemoteStorage storage, List<Player> players) {
        int[] held = {-1};
        assertTrue(stats.GetStat("levels_cleared", held));
        List<Integer> lastValues = players.stream().map(player -> player.value(ROUNDS - 1)).toList();
        assertTrue(lastValues.contains(held[0]), held[0] + " is none of the last values " + lastValues);

        StandIn.useWorld(save.path());
        int[] saved = {-1};
        assertTrue(stats.GetStat("levels_cleared", saved));
        assertEquals(held[0], saved[0], "the stat read back");
        ByteBuffer read = ByteBuffer.allocateDirect(64);
        for (Player player : players) {
            int length = storage.FileRead(player.fileName(), read, 0, read.capacity());
            byte[] text = new byte[Math.max(length, 0)];
            read.get(0, text);
            assertEquals(new String(player.fileText(ROUNDS - 1), StandardCharsets.US_ASCII),
                    new String(text, StandardCharsets.US_ASCII), "the file of player " + player.index + " read back");
        }
        for (String file : save.written()) {
            assertFalse(file.endsWith(".new"), "a save left half-done: " + file);
        }
    }

    /** The world's avatar, as GetImageRGBA fills it: a diagonal gradient, RGBA row by row. */
    private static ByteBuffer expectedAvatar() {
        ByteBuffer pixels = ByteBuffer.allocate(AVATAR_BYTES);
        for (int y = 0; y < 32; y++) {
            for (int x = 0; x < 32; x++) {
                pixels.put((byte) (x * 255 / 31)).put((byte) (y * 255 / 31)).put((byte) 0x80).put((byte) 0xFF);
            }
        }
        return pixels.flip();
    }
}
