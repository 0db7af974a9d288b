package net.quorlen.bench;

import java.nio.ByteBuffer;
import net.quorlen.standin.StandIn;
import net.quorlen.steam.SteamAPI;
import net.quorlen.steam.SteamFriends;
import net.quorlen.steam.SteamRemoteStorage;
import net.quorlen.steam.SteamUser;
import net.quorlen.steam.SteamUserStats;

/**
 * Calls each kind of native and the least it must do, COUNT times each, for a
 * profiler that counts instructions (bench/instructions.sh). The first COUNT
 * rounds warm up; the empty native is called once between warm-up and count,
 * so that the profiler can start counting there.
 *
 * Usage: Repeat COUNT
 */
public final class Repeat {
    private Repeat() {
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
        stats.setListener(new StatsListener());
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
            }
        }
        Floor.disarmMinimum();
        stats.setListener(null);
        if (StandIn.liveRegistrations() != 0) {
            throw new IllegalStateException("registrations left behind: " + StandIn.liveRegistrations());
        }
    }
}
