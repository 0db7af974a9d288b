package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.nio.ByteBuffer;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.function.Executable;

/**
 * Base of the tests that call the natives: nimbrel is loaded as the game loads
 * it, the stand-in starts each test fresh, and each test must leave the
 * stand-in without faults and without registrations (adapters removed).
 */
public abstract class NativeTest {
    private final List<Runnable> cleanups = new ArrayList<>();

    /** The bytes of a buffer from index from up to to, whatever its position and limit. */
    protected static byte[] bytes(ByteBuffer buffer, int from, int to) {
        byte[] out = new byte[to - from];
        for (int i = from; i < to; i++) {
            out[i - from] = buffer.get(i);
        }
        return out;
    }

    @BeforeAll
    static void loadLibraries() {
        System.loadLibrary("nimbrel");
    }

    @BeforeEach
    void freshStandIn() {
        StandIn.reset();
    }

    @AfterEach
    void standInSawNothingWrong() {
        for (int i = cleanups.size() - 1; i >= 0; i--) {
            cleanups.get(i).run();
        }
        assertEquals(List.of(), StandIn.takeFaults(), "faults seen by the stand-in");
        assertEquals(0, StandIn.liveRegistrations(), "registrations left behind");
    }

    /** Runs `cleanup` after the test, before the stand-in is checked (last registered runs first). */
    protected void afterTest(Runnable cleanup) {
        cleanups.add(cleanup);
    }

    /** Asserts the calls that reached the stand-in since the last check, in order. */
    protected static void assertCalls(String... expected) {
        assertEquals(List.of(expected), StandIn.takeCalls());
    }

    /** The calls that reached the stand-in since the last check. */
    protected static List<String> calls() {
        return StandIn.takeCalls();
    }

    /** Input no native can use, and the exception the native must leave instead of calling Steamworks. */
    protected record Rejection(String name, Class<? extends Throwable> thrown, Executable call) {
    }

    /**
     * Asserts that each call throws its exception and that none of them reaches the stand-in. The
     * stand-in's log is taken after every call, whether it threw or not, so a call that got through
     * is blamed on its own case and not on the next; every failing case is reported, not only the first.
     */
    protected static void assertRejected(Rejection... cases) {
        assertAll(Arrays.stream(cases).<Executable>map(c -> () -> assertAll(c.name(),
                () -> assertThrows(c.thrown(), c.call()),
                () -> assertEquals(List.of(), calls(), "calls that reached the stand-in"))));
    }
}
