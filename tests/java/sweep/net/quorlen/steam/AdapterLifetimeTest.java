package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;

import java.util.ArrayList;
import java.util.List;
import java.util.function.BiFunction;
import java.util.function.Consumer;
import java.util.function.LongFunction;
import java.util.function.ObjLongConsumer;
import java.util.function.Supplier;
import java.util.stream.Stream;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * A handle from Java is only a number. An adapter removed twice, a handle of
 * another class's adapter, of an interface or of nothing at all: removal and
 * arming through any of them leave every adapter and slot as they were, and
 * nothing reaches a removed adapter.
 */
class AdapterLifetimeTest extends NativeTest {
    /** One binding class: its wrapper, its adapter natives, one callback, and (where it has one) an arming native. */
    record Binding(String name, Supplier<SteamInterface> wrapper,
            BiFunction<SteamInterface, ListenerRecorder<?>, Long> create, ObjLongConsumer<SteamInterface> remove,
            Supplier<ListenerRecorder<?>> recorder, Runnable post, String heard, Arming arming) {
        @Override
        public String toString() {
            return name;
        }

        /** Creates an adapter on `target` for `listener`, removed after the test unless removed before. */
        long attach(NativeTest test, SteamInterface target, ListenerRecorder<?> listener) {
            long handle = create.apply(target, listener);
            assertNotEquals(0L, handle, name + ": no adapter made");
            test.afterTest(() -> remove.accept(target, handle));
            return handle;
        }
    }

    /** A native that arms a call-result slot, the Steamworks call it makes, and the event that completes it. */
    record Arming(Consumer<SteamInterface> start, String steamworksCall, LongFunction<StandIn.Event> completion) {
    }

    @SuppressWarnings("unchecked")
    static <W extends SteamInterface, L> Binding binding(String name, Supplier<W> wrapper, Class<L> listenerType,
            BiFunction<W, L, Long> create, ObjLongConsumer<W> remove, Runnable post, String heard,
            Consumer<W> arming, String steamworksCall, int slot) {
        Arming armed = arming == null ? null
                : new Arming(w -> arming.accept((W) w), steamworksCall, call -> StandIn.event(slot));
        return new Binding(name, wrapper::get,
                (w, recorder) -> create.apply((W) w, (L) recorder.listener()),
                (w, handle) -> remove.accept((W) w, handle),
                () -> ListenerRecorder.of(listenerType), post, heard, armed);
    }

    static List<Binding> bindings() {
        return List.of(
                binding("SteamApps", () -> new SteamApps(SteamAPI.SteamApps()), NativeAppsListener.class,
                        SteamApps::createNativeCallbackAdapter, SteamApps::removeNativeCallbackAdapter,
                        () -> StandIn.event(1005).set("m_nAppID", 480).post(), "onDLCInstalled(480)",
                        null, null, 0),
                binding("SteamFriends", () -> new SteamFriends(SteamAPI.SteamFriends()), NativeFriendsListener.class,
                        SteamFriends::createNativeCallbackAdapter, SteamFriends::removeNativeCallbackAdapter,
                        () -> StandIn.event(331).set("m_bActive", 1).post(), "onOverlayActivated(true)",
                        f -> f.GetFollowerCount(77), "GetFollowerCount(77)", 344),
                binding("SteamRemoteStorage", () -> new SteamRemoteStorage(SteamAPI.SteamRemoteStorage()),
                        NativeRemoteStorageListener.class, SteamRemoteStorage::createNativeCallbackAdapter,
                        SteamRemoteStorage::removeNativeCallbackAdapter,
                        () -> StandIn.event(1305).set("m_nAppID", 481).set("m_eResult", 2).post(),
                        "onRemoteStorageAppSyncStatusCheck(481, 2)",
                        s -> s.FileShare("kept.sav"), "FileShare(\"kept.sav\")", 1307),
                binding("SteamUser", () -> new SteamUser(SteamAPI.SteamUser()), NativeUserListener.class,
                        SteamUser::createNativeCallbackAdapter, SteamUser::removeNativeCallbackAdapter,
                        () -> StandIn.event(103).set("m_eResult", 5).post(), "onSteamServersDisconnected(5)",
                        null, null, 0),
                binding("SteamUserStats", () -> new SteamUserStats(SteamAPI.SteamUserStats()),
                        NativeUserStatsListener.class, SteamUserStats::createNativeCallbackAdapter,
                        SteamUserStats::removeNativeCallbackAdapter,
                        () -> StandIn.event(1108).set("m_steamIDUser", 78).post(), "onUserStatsUnloaded(78)",
                        SteamUserStats::GetNumberOfCurrentPlayers, "GetNumberOfCurrentPlayers()", 1107),
                binding("SteamUtils", () -> new SteamUtils(SteamAPI.SteamUtils()), NativeUtilsListener.class,
                        SteamUtils::createNativeCallbackAdapter, SteamUtils::removeNativeCallbackAdapter,
                        () -> StandIn.event(702).set("m_nMinutesBatteryLeft", 79).post(), "onLowBatteryPower(79)",
                        null, null, 0));
    }

    /** The table names every class of nimbrel's whose wrapper takes a listener, and no other. */
    @Test
    void everyClassWithAdaptersIsBound() throws Exception {
        List<String> withAdapters = NativeCalls.classes().stream()
                .filter(type -> JniFailureSweepTest.listenerType(type) != null)
                .map(Class::getSimpleName).sorted().toList();
        assertEquals(withAdapters, bindings().stream().map(Binding::name).sorted().toList());
    }

    static Stream<Binding> allBindings() {
        return bindings().stream();
    }

    static Stream<Binding> armingBindings() {
        return bindings().stream().filter(b -> b.arming() != null);
    }

    /** A binding other than `binding`, whose adapter is of another class. */
    static Binding another(Binding binding) {
        List<Binding> all = bindings();
        int at = all.stream().map(Binding::name).toList().indexOf(binding.name());
        return all.get((at + 1) % all.size());
    }

    /** Numbers that are no adapter of this class: none of them may be followed. */
    record Stranger(String what, long handle) {
    }

    private List<Stranger> strangers(Binding binding, SteamInterface target) {
        Binding other = another(binding);
        long othersAdapter = other.attach(this, other.wrapper().get(), other.recorder().get());
        return List.of(new Stranger("the live adapter of " + other.name(), othersAdapter),
                new Stranger("the interface object", target.getPointer()),
                new Stranger("an address of nothing", 0x5A5A5A58L),
                new Stranger("a negative number", -8L));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("allBindings")
    void removingAnAdapterAgainChangesNothingAndItHearsNothingMore(Binding binding) {
        SteamInterface target = binding.wrapper().get();
        ListenerRecorder<?> recorder = binding.recorder().get();
        long handle = binding.create().apply(target, recorder);
        long armed = 0;
        if (binding.arming() != null) {
            target.setNativeAdapter(handle);
            binding.arming().start().accept(target);
            armed = StandIn.lastCall();
        }
        calls();
        binding.remove().accept(target, handle);
        assertNotEquals(List.of(), calls(), "the first removal unregisters the slots");
        binding.remove().accept(target, handle);
        assertCalls();

        binding.post().run();
        if (binding.arming() != null) {
            binding.arming().completion().apply(armed).complete(armed);
        }
        SteamAPI.SteamAPI_RunCallbacks();
        assertEquals(List.of(), recorder.take(), "an event reached a removed adapter");
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("allBindings")
    void removingWhatIsNoAdapterOfTheClassChangesNothing(Binding binding) {
        SteamInterface target = binding.wrapper().get();
        ListenerRecorder<?> mine = binding.recorder().get();
        binding.attach(this, target, mine);
        List<Stranger> strangers = strangers(binding, target);
        calls();
        for (Stranger stranger : strangers) {
            binding.remove().accept(target, stranger.handle());
            assertEquals(List.of(), calls(), "removing " + stranger.what());
        }
        // Both adapters still hear their events.
        Binding other = another(binding);
        ListenerRecorder<?> theirs = other.recorder().get();
        other.attach(this, other.wrapper().get(), theirs);
        binding.post().run();
        other.post().run();
        SteamAPI.SteamAPI_RunCallbacks();
        assertEquals(List.of(binding.heard()), mine.take());
        assertEquals(List.of(other.heard()), theirs.take());
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("armingBindings")
    void armingThroughWhatIsNoLiveAdapterMakesTheCallAndArmsNothing(Binding binding) {
        SteamInterface target = binding.wrapper().get();
        List<Stranger> strangers = new ArrayList<>(strangers(binding, target));
        long removed = binding.create().apply(target, binding.recorder().get());
        binding.remove().accept(target, removed);
        strangers.add(new Stranger("a removed adapter", removed));
        calls();
        for (Stranger stranger : strangers) {
            target.setNativeAdapter(stranger.handle());
            binding.arming().start().accept(target);
            assertEquals(List.of(binding.arming().steamworksCall()), calls(), "arming through " + stranger.what());
        }
        target.setNativeAdapter(0);
    }
}
