package net.quorlen.release;

import net.quorlen.steam.SteamApps;

/**
 * A game that crashes inside nimbrel, as a player's may: a wrapper whose handle names no
 * interface (args[0], an address nothing is mapped at) is used, and the native follows it.
 */
public final class Crash {
    private Crash() {}

    public static void main(String[] args) {
        System.loadLibrary("nimbrel");
        SteamApps apps = new SteamApps(Long.decode(args[0]));
        System.out.println("not crashed: " + apps.BIsLowViolence());
    }
}
