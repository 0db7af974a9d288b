package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.stream.IntStream;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/**
 * Eight game threads call natives of three interfaces at once, a string in, a string out, an
 * out-array and a buffer, and store their stats now and then, while a ninth pumps the events.
 * Nothing fails, every call reaches the stand-in with its own arguments and in its thread's order,
 * every stored event is delivered, and the save holds the stats as they were last written.
 */
class ConcurrentCallsTest extends NativeTest {
    private static final int THREADS = 8;
    // The 32-bit VM runs interpreted under qemu here, so it takes fewer rounds; they still cross.
    private static final int ROUNDS = Integer.getInteger("zentrobe.concurrency.rounds",
            "32".equals(System.getProperty("sun.arch.data.model")) ? 250 : 20_000);
    private static final int STORES = 10;
    private static final int AVATAR = 1;
    private static final int AVATAR_BYTES = 32 * 32 * 4;
    private static final long SCRIPTED_STAT = 770_077;
    private static final long USER_BASE = 0x0110000100000000L;
    private static final List<String> SAVE_FILES = List.of("stats.txt", "leaderboards.txt", "cloud.txt");

    private Path save;

    @BeforeEach
    void emptySave() throws IOException {
        save = Files.createTempDirectory("zentrobe-save");
    }

    @AfterEach
    void removeSave() throws IOException {
        StandIn.reset();
        for (String name : SAVE_FILES) {
            Files.deleteIfExists(save.resolve(name));
            Files.deleteIfExists(save.resolve(name + ".new"));
        }
        Files.delete(save);
    }

    /** The value thread `t` writes in round `r`: both can be read back from it. */
    private static int valueOf(int thread, int round) {
        return thread * 1_000_000 + round;
    }

    /** Whether a thread stores its stats after round `round`: now and then, and after its last. */
    private static boolean stores(int round) {
        return (round + 1) % Math.max(1, ROUNDS / STORES) == 0 || round == ROUNDS - 1;
    }

    private static int storesPerThread() {
        return (int) IntStream.range(0, ROUNDS).filter(ConcurrentCallsTest::stores).count();
    }

    @Test
    void eightThreadsCallWhileANinthPumps() throws Exception {
        StandIn.useWorld(save.toString());
        StandIn.set("GetUserStat.data", SCRIPTED_STAT);
        SteamUserStats stats = new SteamUserStats(SteamAPI.SteamUserStats());
        SteamFriends friends = new SteamFriends(SteamAPI.SteamFriends());
        SteamUtils utils = new SteamUtils(SteamAPI.SteamUtils());
        ListenerRecorder<NativeUserStatsListener> recorder = ListenerRecorder.of(NativeUserStatsListener.class);
        stats.setListener(recorder.listener());
        afterTest(() -> stats.setListener(null));
        calls();
        ByteBuffer avatar = expectedAvatar();

        ConcurrentLinkedQueue<Throwable> failures = new ConcurrentLinkedQueue<>();
        List<Thread> players = new ArrayList<>();
        List<String> regions = new ArrayList<>();
        for (int t = 0; t < THREADS; t++) {
            int thread = t;
            // A buffer of its own, the region starting `thread` bytes in: the log tells the threads apart.
            ByteBuffer pixels = ByteBuffer.allocateDirect(AVATAR_BYTES + THREADS);
            regions.add(StandIn.addressOf(pixels, thread));
            players.add(new Thread(() -> play(thread, stats, friends, utils, pixels, avatar), "player " + t));
        }
        AtomicBoolean playing = new AtomicBoolean(true);
        Thread loop = new Thread(() -> {
            while (playing.get()) {
                SteamAPI.SteamAPI_RunCallbacks();
                Thread.yield();
            }
            SteamAPI.SteamAPI_RunCallbacks();
        }, "game loop");
        for (Thread thread : players) {
            thread.setUncaughtExceptionHandler((t, e) -> failures.add(e));
        }
        loop.setUncaughtExceptionHandler((t, e) -> failures.add(e));
        loop.start();
        players.forEach(Thread::start);
        for (Thread thread : players) {
            thread.join();
        }
        playing.set(false);
        loop.join();
        assertEquals(List.of(), new ArrayList<>(failures));

        checkLog(StandIn.takeCalls(), regions);
        assertEquals(Collections.nCopies(THREADS * storesPerThread(), "onUserStatsStored(22202, 1)"), recorder.take());
        checkSave(stats);
    }

    private static void play(int thread, SteamUserStats stats, SteamFriends friends, SteamUtils utils,
            ByteBuffer pixels, ByteBuffer avatar) {
        byte[] blank = new byte[AVATAR_BYTES];
        int[] stat = {0};
        for (int round = 0; round < ROUNDS; round++) {
            int value = valueOf(thread, round);
            assertTrue(stats.SetStat("levels_cleared", value));
            assertEquals("Ilka Vantreu", friends.GetPersonaName());
            stat[0] = -1;
            assertTrue(stats.GetUserStat(USER_BASE + value, "runs_started", stat));
            assertEquals(SCRIPTED_STAT, stat[0]);
            pixels.put(thread, blank);
            assertTrue(utils.GetImageRGBA(AVATAR, pixels, thread, thread + AVATAR_BYTES));
            assertEquals(-1, pixels.slice(thread, AVATAR_BYTES).mismatch(avatar), "pixels of round " + round);
            if (stores(round)) {
                assertTrue(stats.StoreStats());
            }
        }
    }

    /**
     * Each thread's calls, told apart by their arguments, arrived whole and in the order it made
     * them; the calls without arguments arrived as often as they were made; nothing else arrived.
     */
    private static void checkLog(List<String> log, List<String> regions) {
        List<List<String>> expected = new ArrayList<>();
        List<List<String>> actual = new ArrayList<>();
        for (int t = 0; t < THREADS; t++) {
            List<String> own = new ArrayList<>();
            for (int round = 0; round < ROUNDS; round++) {
                int value = valueOf(t, round);
                own.add("SetStat(\"levels_cleared\", " + value + ")");
                own.add("GetUserStat(" + (USER_BASE + value) + ", \"runs_started\", &)");
                own.add("GetImageRGBA(" + AVATAR + ", " + regions.get(t) + ", " + AVATAR_BYTES + ")");
            }
            expected.add(own);
            actual.add(new ArrayList<>());
        }
        Map<String, Integer> others = new TreeMap<>();
        for (String line : log) {
            int owner = ownerOf(line, regions);
            if (owner >= 0 && owner < THREADS) {
                actual.get(owner).add(line);
            } else {
                others.merge(line, 1, Integer::sum);
            }
        }
        for (int t = 0; t < THREADS; t++) {
            assertEquals(expected.get(t), actual.get(t), "calls of thread " + t);
        }
        assertEquals(Map.of("GetPersonaName()", THREADS * ROUNDS, "StoreStats()", THREADS * storesPerThread()), others);
    }

    /** The thread whose arguments the line carries, or -1 for a line without any. */
    private static int ownerOf(String line, List<String> regions) {
        if (line.startsWith("SetStat(\"levels_cleared\", ")) {
            return Integer.parseInt(line.substring(line.indexOf(", ") + 2, line.length() - 1)) / 1_000_000;
        }
        if (line.startsWith("GetUserStat(")) {
            return (int) ((Long.parseLong(line.substring(12, line.indexOf(','))) - USER_BASE) / 1_000_000);
        }
        if (line.startsWith("GetImageRGBA(")) {
            return regions.indexOf(line.split(", ")[1]);
        }
        return -1;
    }

    /** The stat in memory is one thread's last value, and the save read back holds the same. */
    private void checkSave(SteamUserStats stats) {
        int[] held = {-1};
        assertTrue(stats.GetStat("levels_cleared", held));
        List<Integer> lastValues = new ArrayList<>();
        for (int t = 0; t < THREADS; t++) {
            lastValues.add(valueOf(t, ROUNDS - 1));
        }
        assertTrue(lastValues.contains(held[0]), held[0] + " is none of the last values " + lastValues);

        // The world started again from the same save, as by the game's next run.
        StandIn.useWorld(save.toString());
        int[] saved = {-1};
        assertTrue(stats.GetStat("levels_cleared", saved));
        assertArrayEquals(held, saved, "the save read back");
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
