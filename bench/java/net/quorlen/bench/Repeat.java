package net.quorlen.bench;

import java.nio.ByteBuffer;
import net.quorlen.standin.StandIn;
import net.quorlen.steam.SteamAPI;
import net.quorlen.steam.SteamFriends;
import net.quorlen.steam.SteamRemoteStorage;
import net.quorlen.steam.SteamUser;
import net.quorlen.steam.SteamUserStats;

/**
 * Calls each kind of native and the least it must do, COUNT times each, and
 * delivers COUNT events of each kind both through the listener's adapter and
 * through the least delivery of the benchmark's own, for a profiler that
 * counts instructions (bench/instructions.sh). The first COUNT rounds warm up;
 * the empty native is called once between warm-up and count, so that the
 * profiler can start counting there.
 *
 * Usage: Repeat COUNT
 */
public final class Repeat {
    /** The least delivery's calls, far from the stand-in's own numbering. */
    static final long MINIMUM_CALLS = 1L << 40;

    private Repeat() {
    }

    /** One string callback, which the adapter's slot and the least delivery both take. */
    static void postAchievementStored() {
        StandIn.event(Bench.ACHIEVEMENT_STORED).set("m_nGameID", 480).setText("m_rgchAchievementName", "ACH_WIN_ONE_GAME")
                .set("m_nCurProgress", 3).set("m_nMaxProgress", 10).post();
    }

    static void completeFindLeaderboard(long call) {
        StandIn.event(Bench.LEADERBOARD_FIND_RESULT).set("m_hSteamLeaderboard", 77).set("m_bLeaderboardFound", true)
                .complete(call);
    }

    public static void main(String[] args) {
        System.loadLibrary("nimbrel");
        StandIn.reset();
        Floor.setStandInRecording(false);
        int count = Integer.parseInt(args[0]);
        SteamUser user = new SteamUser(SteamAPI.SteamUser());
        SteamUserStats stats = new SteamUserStats(SteamAPI.SteamUserStats());
        SteamFriends friends = new SteamFriends(SteamAPI.SteamFriends());
        SteamRemoteStorage storage = new SteamRemoteStorage(SteamAPI.SteamRemoteStorage());
        StatsListener listener = new StatsListener();
        Floor.placeSymbolSettler();
        stats.setListener(listener);
        Floor.placeSymbolSettler();
        Floor.attachMinimumListener(listener);
        ByteBuffer small = ByteBuffer.allocateDirect(64);
        int[] out = new int[1];
        Floor floor = Floor.instance();
        for (int round = 0; round < 2; round++) {
            if (round == 1) {
                floor.empty();
            }
            for (int i = 0; i < count; i++) {
                user.BLoggedOn();
                Floor.minimumBLoggedOn(user);
                stats.SetStat("bench.kills", 7);
                Floor.minimumSetStat(stats, "bench.kills", 7);
                stats.GetStat("bench.kills", out);
                Floor.minimumGetStat(stats, "bench.kills", out);
                friends.GetPersonaName();
                Floor.minimumGetPersonaName(friends);
                stats.FindLeaderboard("Scores");
                Floor.minimumFindLeaderboard(stats, "Scores");
                storage.FileWrite("bench.bin", small, 0, 64);
                Floor.minimumFileWrite(storage, "bench.bin", small, 0, 64);

                // An arming native outside the table above, so that its count stays COUNT.
                stats.FindOrCreateLeaderboard("Scores", 1, 1);
                completeFindLeaderboard(StandIn.lastCall());
                long minimumCall = MINIMUM_CALLS + (long) round * count + i;
                Floor.armMinimumResult(minimumCall);
                completeFindLeaderboard(minimumCall);
                postAchievementStored();
                SteamAPI.SteamAPI_RunCallbacks();
            }
        }
        Floor.disarmMinimum();
        Floor.detachMinimumListener();
        stats.setListener(null);
        // Each event reached the listener once through the adapter and once through the least delivery.
        long delivered = 2L * 2 * count;
        if (listener.achievementsStored != delivered || listener.leaderboardsFound != delivered) {
            throw new IllegalStateException("events delivered: " + listener.achievementsStored + " strings and "
                    + listener.leaderboardsFound + " call results of " + delivered + " each");
        }
        if (StandIn.liveRegistrations() != 0) {
            throw new IllegalStateException("registrations left behind: " + StandIn.liveRegistrations());
        }
    }
}
