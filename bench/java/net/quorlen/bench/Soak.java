package net.quorlen.bench;

import java.nio.ByteBuffer;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import net.quorlen.standin.StandIn;
import net.quorlen.steam.SteamAPI;
import net.quorlen.steam.SteamFriends;
import net.quorlen.steam.SteamRemoteStorage;
import net.quorlen.steam.SteamUser;
import net.quorlen.steam.SteamUserStats;

/**
 * A long session through nimbrel over the stand-in, as a game plays one: rounds of mixed calls and
 * events pumped to a listener, the listener's adapter replaced every thousand rounds, and resident
 * memory read at every checkpoint. Beside it a baseline of the same rounds, each call an empty
 * native of our own and no event, whose growth is the VM's own drift. Prints one table; fails when
 * an event went astray or the stand-in saw a fault.
 *
 * Usage: Soak [--operations N] [--every M]: N calls and events in each loop (10 million), memory
 * read every M of them (1 million); both multiples of a round's ten.
 */
public final class Soak {
    static final int ACHIEVEMENT_STORED = 1103;
    static final int LEADERBOARD_FIND_RESULT = 1104;
    /** A round: eight calls (the pump among them) and the two events it delivers. */
    static final int OPERATIONS_PER_ROUND = 10;
    static final int ROUNDS_PER_ADAPTER = 1000;

    final SteamUser user = new SteamUser(SteamAPI.SteamUser());
    final SteamUserStats stats = new SteamUserStats(SteamAPI.SteamUserStats());
    final SteamFriends friends = new SteamFriends(SteamAPI.SteamFriends());
    final SteamRemoteStorage storage = new SteamRemoteStorage(SteamAPI.SteamRemoteStorage());
    final Floor floor = Floor.instance();
    final ByteBuffer small = ByteBuffer.allocateDirect(64);
    final int[] stat = new int[1];
    final boolean[] achieved = new boolean[1];

    // What the listeners replaced so far heard, and the one attached now.
    long achievementsStored;
    long leaderboardsFound;
    long othersHeard;
    StatsListener listener;
    // The baseline's stand-in for the listener it replaces: an object made and dropped as often.
    Object baselineListener;

    public static void main(String[] args) throws Exception {
        long operations = option(args, "--operations", 10_000_000);
        long every = option(args, "--every", 1_000_000);
        if (operations % OPERATIONS_PER_ROUND != 0 || every % OPERATIONS_PER_ROUND != 0 || operations % every != 0) {
            throw new IllegalArgumentException("--operations must be a multiple of --every, both of "
                    + OPERATIONS_PER_ROUND);
        }
        System.loadLibrary("nimbrel");
        StandIn.reset();
        // The log keeps every call until a test takes it: a session on it would measure the log.
        Floor.setStandInRecording(false);
        StandIn.setText("GetPersonaName", "Soak Player");
        Soak soak = new Soak();
        soak.replaceListener();
        // Compiled code, the allocator's arenas and the stand-in's tables reach their size first.
        long warmUp = Math.min(every, operations) / OPERATIONS_PER_ROUND;
        soak.libraryRounds(0, warmUp);
        soak.baselineRounds(0, warmUp);
        long[] library = soak.readings(operations, every, soak::libraryRounds);
        long[] baseline = soak.readings(operations, every, soak::baselineRounds);
        soak.finish(warmUp + operations / OPERATIONS_PER_ROUND);
        System.out.print(table(every, library, baseline));
    }

    static long option(String[] args, String name, long fallback) {
        int at = List.of(args).indexOf(name);
        return at < 0 ? fallback : Long.parseLong(args[at + 1]);
    }

    interface Rounds {
        void run(long first, long count);
    }

    /** Resident KiB before the loop and after every `every` operations of it, each after a full GC. */
    long[] readings(long operations, long every, Rounds rounds) throws Exception {
        long[] resident = new long[(int) (operations / every) + 1];
        long perReading = every / OPERATIONS_PER_ROUND;
        System.gc();
        resident[0] = Bench.residentKiB();
        for (int i = 1; i < resident.length; i++) {
            rounds.run((i - 1) * perReading, perReading);
            System.gc();
            resident[i] = Bench.residentKiB();
        }
        return resident;
    }

    void libraryRounds(long first, long count) {
        for (long round = first; round < first + count; round++) {
            if (round % ROUNDS_PER_ADAPTER == 0) {
                replaceListener();
            }
            int value = (int) round;
            user.BLoggedOn();
            stats.SetStat("soak.kills", value);
            stats.GetStat("soak.kills", stat);
            stats.GetAchievement("ACH_SOAK", achieved);
            friends.GetPersonaName();
            storage.FileWrite("soak.bin", small, 0, 64);
            stats.FindLeaderboard("Soak");
            StandIn.event(ACHIEVEMENT_STORED).set("m_nGameID", 480).setText("m_rgchAchievementName", "ACH_SOAK")
                    .set("m_nCurProgress", value & 0xFFFF).set("m_nMaxProgress", 0xFFFF).post();
            StandIn.event(LEADERBOARD_FIND_RESULT).set("m_hSteamLeaderboard", value).set("m_bLeaderboardFound", true)
                    .complete(StandIn.lastCall());
            SteamAPI.SteamAPI_RunCallbacks();
        }
    }

    /** The same rounds with every call and event an empty native, and a plain object for the adapter. */
    void baselineRounds(long first, long count) {
        for (long round = first; round < first + count; round++) {
            if (round % ROUNDS_PER_ADAPTER == 0) {
                baselineListener = new StatsListener();
            }
            for (int i = 0; i < OPERATIONS_PER_ROUND; i++) {
                floor.empty();
            }
        }
    }

    void replaceListener() {
        if (listener != null) {
            achievementsStored += listener.achievementsStored;
            leaderboardsFound += listener.leaderboardsFound;
            othersHeard += listener.others;
        }
        listener = new StatsListener();
        stats.setListener(listener);
    }

    /** Detaches the last listener and checks that each of the library's `rounds` delivered its two events. */
    void finish(long rounds) {
        replaceListener();
        stats.setListener(null);
        List<String> wrong = new ArrayList<>();
        if (achievementsStored != rounds) {
            wrong.add("callbacks heard: " + achievementsStored + " of " + rounds);
        }
        if (leaderboardsFound != rounds) {
            wrong.add("call results heard: " + leaderboardsFound + " of " + rounds);
        }
        if (othersHeard != 0) {
            wrong.add("other events heard: " + othersHeard);
        }
        if (StandIn.liveRegistrations() != 0) {
            wrong.add("registrations left behind: " + StandIn.liveRegistrations());
        }
        wrong.addAll(StandIn.takeFaults());
        if (!wrong.isEmpty()) {
            throw new IllegalStateException("the soak went wrong: " + wrong);
        }
    }

    static String table(long every, long[] library, long[] baseline) {
        StringBuilder out = new StringBuilder();
        out.append("| Calls and events | nimbrel: resident KiB | baseline: resident KiB |\n");
        out.append("|---:|---:|---:|\n");
        for (int i = 0; i < library.length; i++) {
            out.append(String.format(Locale.ROOT, "| %,d | %,d | %,d |\n", i * every, library[i], baseline[i]));
        }
        out.append(String.format(Locale.ROOT, "| growth per %,d from %,d on (least squares) | %s KiB | %s KiB |\n",
                every, every, growth(library), growth(baseline)));
        return out.toString();
    }

    /** The least-squares slope of the readings after the first interval, in KiB per interval. */
    static String growth(long[] resident) {
        int first = Math.min(1, resident.length - 1);
        int n = resident.length - first;
        if (n < 2) {
            return "n/a";
        }
        double meanX = 0;
        double meanY = 0;
        for (int i = first; i < resident.length; i++) {
            meanX += i;
            meanY += resident[i];
        }
        meanX /= n;
        meanY /= n;
        double num = 0;
        double den = 0;
        for (int i = first; i < resident.length; i++) {
            num += (i - meanX) * (resident[i] - meanY);
            den += (i - meanX) * (i - meanX);
        }
        return String.format(Locale.ROOT, "%+,.1f", num / den);
    }
}
