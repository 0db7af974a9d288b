package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.ref.WeakReference;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Supplier;
import java.util.stream.Stream;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * What the natives give back: an adapter's hold on its listener ends with the
 * adapter, and the characters of several string arguments are taken and
 * released in argument order, each against its own string.
 */
class ResourceReleaseTest extends NativeTest {
    /** One binding class: how to make its wrapper and create and remove an adapter on it. */
    record Binding(String name, Supplier<Attached> attach) {
        @Override
        public String toString() {
            return name;
        }
    }

    /** An adapter just created: a weak reference to its listener, and the removal of the adapter. */
    record Attached(WeakReference<Object> listener, Runnable remove) {
    }

    /**
     * Every class of nimbrel's whose wrapper takes a listener, on the stand-in's
     * interface; the listener is made by the binding and held by nothing but the
     * adapter and the weak reference.
     */
    static Stream<Binding> bindings() throws Exception {
        List<Binding> out = new ArrayList<>();
        for (Class<?> type : NativeCalls.classes()) {
            Class<?> listenerType = JniFailureSweepTest.listenerType(type);
            if (listenerType == null) {
                continue;
            }
            Method create = type.getMethod("createNativeCallbackAdapter", listenerType);
            Method remove = type.getMethod("removeNativeCallbackAdapter", long.class);
            out.add(new Binding(type.getSimpleName(), () -> {
                try {
                    Object target = NativeCalls.wrapper(type, true);
                    Object listener = ListenerRecorder.of(listenerType).listener();
                    long handle = (Long) create.invoke(target, listener);
                    return new Attached(new WeakReference<>(listener), () -> {
                        try {
                            remove.invoke(target, handle);
                        } catch (ReflectiveOperationException e) {
                            throw new AssertionError(e);
                        }
                    });
                } catch (Exception e) {
                    throw new AssertionError(e);
                }
            }));
        }
        return out.stream();
    }

    /** Collects until `reference` is cleared, a bounded number of times; whether it was. */
    private static boolean collected(WeakReference<?> reference) {
        for (int round = 0; round < 20 && reference.get() != null; round++) {
            System.gc();
            try {
                Thread.sleep(10);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                break;
            }
        }
        return reference.get() == null;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("bindings")
    void removingAnAdapterLetsItsListenerBeCollected(Binding binding) {
        Attached attached = binding.attach().get();
        for (int round = 0; round < 3; round++) {
            System.gc();
        }
        assertNotNull(attached.listener().get(), "the adapter keeps its listener alive");
        attached.remove().run();
        assertTrue(collected(attached.listener()), "the listener is still reachable after its adapter was removed");
    }

    /** A native of two string arguments, called on a wrapper as the game calls it. */
    record TwoStrings(String symbol, Supplier<Object> receiver, String steamworksCall) {
        @Override
        public String toString() {
            return symbol.replaceAll(".*_Steam", "Steam");
        }
    }

    // Strings of different lengths, the second needing conversion to standard UTF-8.
    static final String FIRST = "key";
    static final String SECOND = "\uD83D\uDE00 value";
    static final String BOTH_LOGGED = "\"key\", \"\\xf0\\x9f\\x98\\x80 value\"";

    static Stream<TwoStrings> twoStringNatives() {
        return Stream.of(
                new TwoStrings("Java_net_quorlen_steam_SteamFriends_SetRichPresence",
                        () -> new SteamFriends(SteamAPI.SteamFriends()), "SetRichPresence(" + BOTH_LOGGED + ")"),
                new TwoStrings("Java_net_quorlen_steam_SteamUserStats_GetAchievementDisplayAttribute",
                        () -> new SteamUserStats(SteamAPI.SteamUserStats()),
                        "GetAchievementDisplayAttribute(" + BOTH_LOGGED + ")"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("twoStringNatives")
    void twoStringsAreReleasedInArgumentOrderEachWithItsOwnCharacters(TwoStrings native2) {
        Object receiver = native2.receiver().get();
        calls();
        assertEquals(List.of("take first", "take second", "release first", "release second"),
                StandIn.stringTrace(native2.symbol(), receiver, FIRST, SECOND));
        assertCalls(native2.steamworksCall());
        // The second string rejected: the first is taken, then given back; Steamworks is not called.
        assertEquals(List.of("take first", "release first", "throws"),
                StandIn.stringTrace(native2.symbol(), receiver, FIRST, null));
        assertCalls();
    }
}
