package net.quorlen.bench;

import java.nio.ByteBuffer;

/**
 * The benchmark's own natives (library benchfloor): the floor, the least each
 * kind of nimbrel native must do, the stand-in without nimbrel, a memory copy.
 */
final class Floor {
    static {
        System.loadLibrary("benchfloor");
    }

    /** Does nothing: what any instance native without arguments costs before it does anything. */
    native boolean empty();

    /** FindClass of nimbrel's interface class, and nothing else. */
    static native void findClass();

    /** FindClass of java/lang/Object, whose name the VM keeps for good, and nothing else. */
    static native void findObjectClass();

    /**
     * The lookups of nimbrel's frame (FindClass, GetMethodID, CallLongMethod of
     * getPointer, and the exception check JNI asks for after it) alone.
     */
    static native long frameLookups(Object wrapper);

    // The least each kind of native must do: the frame's lookups on `wrapper`, the
    // JNI calls that its arguments and result need, and the one stand-in call.
    // No check, no helper: what nimbrel adds beyond this is its own choice.

    static native boolean minimumBLoggedOn(Object wrapper);

    static native boolean minimumSetStat(Object wrapper, String name, int value);

    static native boolean minimumGetStat(Object wrapper, String name, int[] value);

    static native String minimumGetPersonaName(Object wrapper);

    /** Also asks the wrapper for its adapter and arms a slot of the benchmark's own. */
    static native void minimumFindLeaderboard(Object wrapper, String name);

    /** Unregisters the call that minimumFindLeaderboard armed last, if any. */
    static native void disarmMinimum();

    static native boolean minimumFileWrite(Object wrapper, String fileName, ByteBuffer data, int position, int limit);

    /**
     * Registers the least delivery of the string callback UserAchievementStored_t
     * to `listener`, beside any adapter's: each event posted reaches both. Also
     * the listener of the call results that armMinimumResult arms.
     */
    static native void attachMinimumListener(Object listener);

    /**
     * Registers, for UserAchievementStored_t, a delivery that only looks up names
     * the VM's shared archive holds; placed before the adapter's and before the
     * least delivery, so both start from the same state of the VM's symbol
     * lookup. At most two; detachMinimumListener removes them.
     */
    static native void placeSymbolSettler();

    /** Arms the least call-result delivery (LeaderboardFindResult_t) with `call`. */
    static native void armMinimumResult(long call);

    /** Unregisters what attachMinimumListener, placeSymbolSettler and armMinimumResult registered. */
    static native void detachMinimumListener();

    /** Turns the stand-in's call log on or off; it is on unless a benchmark turns it off. */
    static native void setStandInRecording(boolean on);

    /** The stand-in's ISteamUser::BLoggedOn on `user`, without nimbrel's frame. */
    static native boolean directBLoggedOn(long user);

    /** The stand-in's FileWrite of "bench.bin" from the buffer's start, without nimbrel. */
    static native boolean directFileWrite(long storage, ByteBuffer data, int length);

    static native int directFileRead(long storage, ByteBuffer data, int length);

    static native int directUGCRead(long storage, long content, ByteBuffer data, int length);

    /** memcpy of `length` bytes between two direct buffers. */
    static native void copy(ByteBuffer from, ByteBuffer to, int length);

    private Floor() {
    }

    /** An object to call the instance floor on. */
    static Floor instance() {
        return new Floor();
    }
}
