package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.EnumMap;
import java.util.EnumSet;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import net.quorlen.faults.JniFaults;
import net.quorlen.faults.JniFaults.Report;
import net.quorlen.faults.JniFaults.Rule;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.Test;

/**
 * Every JNI call the bridge makes, made to fail in turn as a VM fails it, in
 * every native and in the delivery of every event. The points come from the
 * agent's own count of an undisturbed run: each failable function, each of its
 * calls. At each point: the VM survives; nothing is written outside a region or
 * beyond the elements used; Steamworks sees no call it did not see undisturbed;
 * no JNI call is made with an exception pending (but those JNI allows); what is
 * acquired is given back. A native leaves the failure's exception for its Java
 * caller. An event is dropped with a diagnostic or its exception described and
 * cleared, the next event is delivered, and SteamAPI_RunCallbacks returns as usual,
 * with every local reference a delivery made deleted.
 */
class JniFailureSweepTest extends NativeTest {
    static final List<Rule> RULES = JniFaults.rules();
    static final String INJECTED = "injected failure of ";
    static final int GUARD = 2;

    static int points;
    static int nativesSwept;
    static int eventsSwept;
    static int rejectionsSwept;
    static final List<String> SHORT = new ArrayList<>();
    static final Map<String, Integer> PER_FUNCTION = new TreeMap<>();

    @AfterAll
    static void summary() {
        System.out.println("JNI failure sweep: " + points + " points swept, " + nativesSwept + " natives, "
                + eventsSwept + " events, " + rejectionsSwept + " rejections, " + SHORT.size()
                + " points fall short");
        System.out.println("JNI failure points per function: " + PER_FUNCTION);
    }

    /** A native made ready to call: its receiver, its arguments and what must follow the call. */
    interface Prepared {
        Object target();

        Object[] arguments();

        /** Runs inside the session, after the call: gives back what the call made. */
        default void undo(NativeCalls.Outcome outcome) throws Exception {
        }

        /** What the call gives back of what was acquired before it (the removal of an adapter: its listener). */
        default Map<String, Integer> givesBack() {
            return Map.of();
        }
    }

    /** What one run of a native showed. */
    record Run(NativeCalls.Outcome outcome, Report report, List<String> steamworks, List<String> broken,
            List<String> faults, Map<String, Integer> givenBack) {
    }

    @Test
    void everyNativeSurvivesEachOfItsJniCallsFailing() throws Exception {
        List<String> shortfalls = new ArrayList<>();
        Map<Class<?>, Object> attached = new java.util.HashMap<>();
        try {
            for (Method method : NativeCalls.natives()) {
                sweepNative(method, attached, shortfalls);
            }
        } finally {
            for (Object wrapper : attached.values()) {
                setListener(wrapper, null);
            }
        }
        assertEquals(List.of(), firstOf(shortfalls));
    }

    void sweepNative(Method method, Map<Class<?>, Object> attached, List<String> shortfalls) throws Exception {
        String name = NativeCalls.nameOf(method);
        Class<?> type = method.getDeclaringClass();
        boolean ownAdapter = method.getName().endsWith("NativeCallbackAdapter");
        NativeCalls.Guarded guarded = ownAdapter ? null : new NativeCalls.Guarded(method, GUARD);
        java.util.function.Supplier<Prepared> prepare;
        if (Modifier.isStatic(method.getModifiers())) {
            prepare = () -> prepared(null, guarded.arguments());
        } else if (method.getName().equals("createNativeCallbackAdapter")) {
            Object wrapper = NativeCalls.wrapper(type, true);
            Object listener = ListenerRecorder.of(method.getParameterTypes()[0]).listener();
            prepare = () -> new Prepared() {
                public Object target() {
                    return wrapper;
                }

                public Object[] arguments() {
                    return new Object[] {listener};
                }

                public void undo(NativeCalls.Outcome outcome) throws Exception {
                    if (outcome.result() instanceof Long handle && handle != 0) {
                        type.getMethod("removeNativeCallbackAdapter", long.class).invoke(wrapper, handle);
                    }
                }
            };
        } else if (method.getName().equals("removeNativeCallbackAdapter")) {
            Object wrapper = NativeCalls.wrapper(type, true);
            Method create = type.getMethod("createNativeCallbackAdapter", listenerType(type));
            Object listener = ListenerRecorder.of(listenerType(type)).listener();
            prepare = () -> {
                try {
                    Object handle = create.invoke(wrapper, listener);
                    return new Prepared() {
                        public Object target() {
                            return wrapper;
                        }

                        public Object[] arguments() {
                            return new Object[] {handle};
                        }

                        public Map<String, Integer> givesBack() {
                            return Map.of("global-references", -1);
                        }
                    };
                } catch (ReflectiveOperationException e) {
                    throw new AssertionError(e);
                }
            };
        } else {
            Object wrapper = attached.computeIfAbsent(type, t -> withAdapter(t));
            prepare = () -> prepared(wrapper, guarded.arguments());
        }
        nativesSwept++;
        sweepPaths(method, name, prepare, guarded, shortfalls);
        // A native that answers a Steamworks bool writes its out-values and
        // builds its objects only when Steamworks says true: that path too.
        if (method.getReturnType() == boolean.class && !Modifier.isStatic(method.getModifiers())) {
            StandIn.set(method.getName(), true);
            try {
                sweepPaths(method, name + " (Steamworks answering true)", prepare, guarded, shortfalls);
            } finally {
                StandIn.reset();
            }
        }
    }

    void sweepPaths(Method method, String name, java.util.function.Supplier<Prepared> prepare,
            NativeCalls.Guarded guarded, List<String> shortfalls) throws Exception {
        refill(guarded);
        Run baseline = run(method, prepare.get(), guarded, null, 0);
        String problem = problemsOf(baseline, null);
        if (baseline.outcome().thrown() != null) {
            problem = "threw " + baseline.outcome().thrown();
        }
        if (problem != null) {
            shortfall(shortfalls, name + " undisturbed: " + problem);
            return;
        }
        for (Rule rule : RULES) {
            int calls = baseline.report().count(rule.function());
            for (int nth = 1; nth <= calls; nth++) {
                refill(guarded);
                Run run = run(method, prepare.get(), guarded, rule.function(), nth);
                count(rule);
                String fault = problemsOf(run, rule);
                if (fault == null) {
                    fault = notSeenBefore(run.steamworks(), baseline.steamworks());
                }
                if (fault == null) {
                    fault = notReported(run.outcome().thrown(), rule);
                }
                if (fault != null) {
                    shortfall(shortfalls, name + " with " + rule.function() + " #" + nth + " failing: " + fault);
                }
            }
        }
    }

    static void refill(NativeCalls.Guarded guarded) {
        if (guarded != null) {
            guarded.refill();
        }
    }

    static Prepared prepared(Object target, Object[] arguments) {
        return new Prepared() {
            public Object target() {
                return target;
            }

            public Object[] arguments() {
                return arguments;
            }
        };
    }

    Run run(Method method, Prepared prepared, NativeCalls.Guarded guarded, String function, int nth)
            throws Exception {
        calls();
        NativeCalls.Outcome outcome;
        if (function == null) {
            JniFaults.count();
        } else {
            JniFaults.failAt(function, nth);
        }
        Report report;
        Map<String, Integer> givenBack = prepared.givesBack();
        try {
            outcome = NativeCalls.call(method, prepared.target(), prepared.arguments());
            prepared.undo(outcome);
        } finally {
            report = JniFaults.finish();
        }
        return new Run(outcome, report, withoutRegistrations(calls()), guarded == null ? List.of() : guarded.broken(),
                StandIn.takeFaults(), givenBack);
    }

    /** What a run did wrong whatever failed in it; null when nothing. */
    static String problemsOf(Run run, Rule rule) {
        if (rule != null && run.report().fired() == null) {
            return "the armed call never came";
        }
        if (!run.report().pendingCalls().isEmpty()) {
            return "JNI called with an exception pending: " + run.report().pendingCalls();
        }
        if (!run.report().held().equals(run.givenBack())) {
            return "not given back: " + run.report().held();
        }
        if (!run.broken().isEmpty()) {
            return "written outside: " + run.broken();
        }
        if (!run.faults().isEmpty()) {
            return "the stand-in saw: " + run.faults();
        }
        return null;
    }

    /** A Steamworks call the undisturbed run did not make (a missing or garbled argument). */
    static String notSeenBefore(List<String> seen, List<String> undisturbed) {
        for (String call : seen) {
            if (!undisturbed.contains(call)) {
                return "Steamworks saw " + call + ", undisturbed " + undisturbed;
            }
        }
        return null;
    }

    /** Whether the failure reached the native's caller: the VM's own exception, or the bridge's for a bare result. */
    static String notReported(Throwable thrown, Rule rule) {
        if (thrown == null) {
            return "the caller saw no exception";
        }
        if (rule.thrown() == null) {
            return null;
        }
        boolean injected = thrown.getClass().getName().equals(rule.thrown()) && thrown.getMessage() != null
                && thrown.getMessage().startsWith(INJECTED + rule.function());
        return injected ? null : "the caller saw " + thrown + " instead of the failure's own";
    }

    /** Registrations carry fresh call handles, so only the calls themselves are compared. */
    static List<String> withoutRegistrations(List<String> lines) {
        List<String> out = new ArrayList<>();
        for (String line : lines) {
            if (!line.startsWith("RegisterCallResult(") && !line.startsWith("UnregisterCallResult(")) {
                out.add(line);
            }
        }
        return out;
    }

    // ---- rejections

    /** Input a native must reject, as the invalid-input sweep makes it, and the native's answer to it. */
    record Rejection(String name, InvalidInputSweepTest.Fault fault, Method method, Object target, Object[] arguments,
            Class<? extends Throwable> thrown, NativeCalls.Guarded guarded) {
    }

    /**
     * A native that rejects its input makes JNI calls of its own on the way
     * out: the lookup of the exception's class and, for ReadOnlyBufferException,
     * which has no constructor that takes a message, the constructor and the
     * object. A VM that fails one of those leaves its own error pending. The
     * undisturbed sweep above never gets there, so each rejection of the
     * invalid-input sweep is swept too: every JNI call it makes, those before
     * the rejection included, fails in turn. At each point the caller gets an
     * exception (the failure's, or the rejection's for a bare result), no
     * Steamworks call is made nor result slot armed, no element of any
     * argument is written, nothing is held, and no JNI call is made with an
     * exception pending (but those JNI allows).
     */
    @Test
    void everyRejectionSurvivesEachOfItsJniCallsFailing() throws Exception {
        List<String> shortfalls = new ArrayList<>();
        Map<InvalidInputSweepTest.Fault, Set<String>> failedPerFault = new EnumMap<>(InvalidInputSweepTest.Fault.class);
        Map<Class<?>, Object> attached = new HashMap<>();
        try {
            for (Method method : NativeCalls.natives()) {
                for (Rejection rejection : rejections(method, attached)) {
                    sweepRejection(rejection, failedPerFault, shortfalls);
                }
            }
        } finally {
            for (Object wrapper : attached.values()) {
                setListener(wrapper, null);
            }
        }
        assertEquals(List.of(), firstOf(shortfalls));
        // Every kind of rejection was swept, and the read-only buffer's throw, the one that builds
        // its exception itself, failed as far as the object.
        for (InvalidInputSweepTest.Fault fault : EnumSet.complementOf(EnumSet.of(
                InvalidInputSweepTest.Fault.POINTER_THROWS))) {
            assertTrue(failedPerFault.containsKey(fault), fault + " was never swept");
        }
        assertTrue(failedPerFault.get(InvalidInputSweepTest.Fault.READ_ONLY_BUFFER).contains("NewObjectV"),
                "ReadOnlyBufferException was never made to fail");
    }

    /**
     * The rejections of one native: each argument made unusable in turn on a
     * wrapper with an adapter (an arming native must arm nothing either), and
     * the wrapper without an interface; a null listener for an adapter.
     */
    static List<Rejection> rejections(Method method, Map<Class<?>, Object> attached) throws Exception {
        String name = NativeCalls.nameOf(method);
        Class<?> type = method.getDeclaringClass();
        List<Rejection> out = new ArrayList<>();
        if (method.getName().equals("createNativeCallbackAdapter")) {
            out.add(new Rejection(name + " with a null listener", InvalidInputSweepTest.Fault.NULL_REFERENCE, method,
                    NativeCalls.wrapper(type, true), new Object[] {null}, NullPointerException.class, null));
        } else if (!Modifier.isStatic(method.getModifiers()) && !method.getName().endsWith("NativeCallbackAdapter")) {
            NativeCalls.Guarded guarded = NativeCalls.Guarded.untouchable(method);
            Object wrapper = attached.computeIfAbsent(type, t -> withAdapter(t));
            for (InvalidInputSweepTest.Variant v : InvalidInputSweepTest.variants(method, name, guarded.arguments())) {
                out.add(new Rejection(name + " with " + v.what(), v.fault(), method, wrapper, v.arguments(),
                        v.thrown(), guarded));
            }
            out.add(new Rejection(name + " on a wrapper whose interface handle is 0",
                    InvalidInputSweepTest.Fault.NO_INTERFACE, method, NativeCalls.wrapper(type, false),
                    guarded.arguments(), NullPointerException.class, guarded));
        }
        return out;
    }

    void sweepRejection(Rejection rejection, Map<InvalidInputSweepTest.Fault, Set<String>> failedPerFault,
            List<String> shortfalls) throws Exception {
        rejectionsSwept++;
        Prepared prepared = prepared(rejection.target(), rejection.arguments());
        refill(rejection.guarded());
        int registrations = StandIn.liveRegistrations();
        Run baseline = run(rejection.method(), prepared, rejection.guarded(), null, 0);
        String problem = problemsOf(baseline, null);
        if (problem == null) {
            problem = reachedSteamworks(baseline, registrations);
        }
        Throwable thrown = baseline.outcome().thrown();
        if (problem == null && (thrown == null || thrown.getClass() != rejection.thrown())) {
            problem = "threw " + thrown + " instead of " + rejection.thrown().getSimpleName();
        }
        if (problem != null) {
            shortfall(shortfalls, rejection.name() + " undisturbed: " + problem);
            return;
        }
        for (Rule rule : RULES) {
            int calls = baseline.report().count(rule.function());
            for (int nth = 1; nth <= calls; nth++) {
                refill(rejection.guarded());
                Run run = run(rejection.method(), prepared, rejection.guarded(), rule.function(), nth);
                count(rule);
                failedPerFault.computeIfAbsent(rejection.fault(), f -> new TreeSet<>()).add(rule.function());
                String fault = problemsOf(run, rule);
                if (fault == null) {
                    fault = reachedSteamworks(run, registrations);
                }
                if (fault == null) {
                    fault = notReported(run.outcome().thrown(), rule);
                }
                if (fault != null) {
                    shortfall(shortfalls, rejection.name() + " with " + rule.function() + " #" + nth + " failing: "
                            + fault);
                }
            }
        }
    }

    /** A rejected call that Steamworks saw, or that armed a result slot; null when neither. */
    static String reachedSteamworks(Run run, int registrationsBefore) {
        if (!run.steamworks().isEmpty()) {
            return "Steamworks saw " + run.steamworks();
        }
        int armed = StandIn.liveRegistrations() - registrationsBefore;
        return armed == 0 ? null : armed + " result slots armed";
    }

    // ---- events

    static final Pattern CALLBACK = Pattern.compile("RegisterCallback\\((-?\\d+)\\)");
    static final Pattern CALL_RESULT = Pattern.compile("RegisterCallResult\\((-?\\d+), (-?\\d+)\\)");

    /** One event: how to have it delivered at the next pump. */
    record Event(String name, Runnable queue) {
    }

    @Test
    void everyEventSurvivesEachOfItsJniCallsFailing() throws Exception {
        List<String> shortfalls = new ArrayList<>();
        for (Class<?> type : NativeCalls.classes()) {
            if (listenerType(type) != null) {
                sweepEvents(type, shortfalls);
            }
        }
        assertEquals(List.of(), firstOf(shortfalls));
    }

    void sweepEvents(Class<?> type, List<String> shortfalls) throws Exception {
        Object wrapper = NativeCalls.wrapper(type, true);
        ListenerRecorder<?> recorder = ListenerRecorder.of(listenerType(type));
        calls();
        setListener(wrapper, recorder.listener());
        try {
            List<Event> events = new ArrayList<>();
            for (String line : calls()) {
                Matcher m = CALLBACK.matcher(line);
                if (m.matches()) {
                    int number = Integer.parseInt(m.group(1));
                    events.add(new Event(type.getSimpleName() + " callback " + number,
                            () -> StandIn.event(number).post()));
                }
            }
            assertNotEquals(0, events.size(), type + " registers no callback");
            Event next = events.get(0);
            events.addAll(callResults(type, wrapper));

            next.queue().run();
            SteamAPI.SteamAPI_RunCallbacks();
            List<String> nextDelivered = recorder.take();
            assertNotEquals(List.of(), nextDelivered, next.name() + " reaches no listener method");

            for (Event event : events) {
                sweepEvent(event, next, nextDelivered, recorder, shortfalls);
            }
        } finally {
            setListener(wrapper, null);
        }
    }

    /** The call results the natives of `type` arm, each delivered as a success and as an I/O failure. */
    List<Event> callResults(Class<?> type, Object wrapper) throws Exception {
        List<Event> out = new ArrayList<>();
        for (Method method : NativeCalls.natives()) {
            if (method.getDeclaringClass() != type || Modifier.isStatic(method.getModifiers())
                    || method.getName().endsWith("NativeCallbackAdapter")) {
                continue;
            }
            Object[] arguments = NativeCalls.validArguments(method);
            calls();
            NativeCalls.call(method, wrapper, arguments);
            for (String line : calls()) {
                Matcher m = CALL_RESULT.matcher(line);
                if (!m.matches()) {
                    continue;
                }
                int number = Integer.parseInt(m.group(1));
                for (boolean ioFailure : new boolean[] {false, true}) {
                    out.add(new Event(NativeCalls.nameOf(method) + (ioFailure ? " failing with I/O" : " completing"),
                            () -> {
                                callQuietly(method, wrapper, arguments);
                                StandIn.Event result = StandIn.event(number);
                                if (ioFailure) {
                                    result.fail(StandIn.lastCall());
                                } else {
                                    result.complete(StandIn.lastCall());
                                }
                            }));
                }
            }
        }
        return out;
    }

    /** Output of the bridge (standard output) and of the VM's ExceptionDescribe (System.err). */
    record Pumped(Report report, Throwable thrown, String stdout, String stderr) {
    }

    Pumped pump(String function, int nth) {
        PrintStream err = System.err;
        ByteArrayOutputStream described = new ByteArrayOutputStream();
        System.setErr(new PrintStream(described, true, StandardCharsets.UTF_8));
        StandIn.beginStdoutCapture();
        Throwable thrown = null;
        Report report;
        if (function == null) {
            JniFaults.count();
        } else {
            JniFaults.failAt(function, nth);
        }
        try {
            SteamAPI.SteamAPI_RunCallbacks();
        } catch (Throwable t) {
            thrown = t;
        } finally {
            report = JniFaults.finish();
            System.setErr(err);
        }
        String printed = StandIn.endStdoutCapture();
        return new Pumped(report, thrown, printed, described.toString(StandardCharsets.UTF_8));
    }

    void sweepEvent(Event event, Event next, List<String> nextDelivered, ListenerRecorder<?> recorder,
            List<String> shortfalls) {
        eventsSwept++;
        calls();
        event.queue().run();
        Pumped baseline = pump(null, 0);
        List<String> delivered = recorder.take();
        String problem = eventProblems(baseline, null);
        if (problem == null && !baseline.stdout().isEmpty()) {
            problem = "printed " + baseline.stdout();
        }
        if (problem != null) {
            shortfall(shortfalls, event.name() + " undisturbed: " + problem + " (listener got " + delivered + ")");
            return;
        }
        for (Rule rule : RULES) {
            int calls = baseline.report().count(rule.function());
            for (int nth = 1; nth <= calls; nth++) {
                count(rule);
                calls();
                event.queue().run();
                next.queue().run();
                Pumped pumped = pump(rule.function(), nth);
                List<String> got = recorder.take();
                String fault = eventProblems(pumped, rule);
                boolean formLookup = formLookup(rule, got, delivered, nextDelivered);
                if (fault == null && !got.equals(nextDelivered) && !formLookup) {
                    fault = "the listener got " + got + ", expected only the next event's " + nextDelivered;
                }
                if (fault == null && !formLookup && rule.thrown() != null && !pumped.stdout().startsWith("Can't find ")
                        && !pumped.stderr().contains(INJECTED + rule.function())) {
                    fault = "neither a diagnostic nor the exception described (printed \"" + pumped.stdout() + "\")";
                }
                if (fault != null) {
                    shortfall(shortfalls, event.name() + " with " + rule.function() + " #" + nth + " failing: "
                            + fault);
                }
            }
        }
    }

    /**
     * A handler that serves listeners of an older form of its method first asks
     * which form the listener declares; a failed lookup there says "not this
     * form", and is cleared, so the event still goes to the same method, in
     * whichever form the lookups settled on, and is not dropped.
     */
    static boolean formLookup(Rule rule, List<String> got, List<String> undisturbed, List<String> next) {
        return rule.function().equals("GetMethodID") && got.size() == next.size() + 1
                && got.subList(1, got.size()).equals(next) && undisturbed.size() == 1
                && methodOf(got.get(0)).equals(methodOf(undisturbed.get(0)));
    }

    static String methodOf(String call) {
        return call.substring(0, call.indexOf('('));
    }

    static String eventProblems(Pumped pumped, Rule rule) {
        if (pumped.thrown() != null) {
            return "SteamAPI_RunCallbacks threw " + pumped.thrown();
        }
        Run run = new Run(null, pumped.report(), List.of(), List.of(), StandIn.takeFaults(), Map.of());
        String problem = problemsOf(run, rule);
        // One pump may deliver thousands of events inside a single native, so
        // each gives back every local reference it made, whatever failed.
        if (problem == null && pumped.report().locals() != 0) {
            problem = pumped.report().locals() + " local references left by the delivery";
        }
        return problem;
    }

    // ---- helpers

    static Class<?> listenerType(Class<?> type) {
        for (Method m : type.getMethods()) {
            if (m.getName().equals("setListener") && m.getParameterCount() == 1) {
                return m.getParameterTypes()[0];
            }
        }
        return null;
    }

    static void setListener(Object wrapper, Object listener) {
        try {
            wrapper.getClass().getMethod("setListener", listenerType(wrapper.getClass())).invoke(wrapper, listener);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError(e);
        }
    }

    static Object withAdapter(Class<?> type) {
        try {
            Object wrapper = NativeCalls.wrapper(type, true);
            setListener(wrapper, ListenerRecorder.of(listenerType(type)).listener());
            return wrapper;
        } catch (Exception e) {
            throw new AssertionError(e);
        }
    }

    static void callQuietly(Method method, Object target, Object[] arguments) {
        try {
            NativeCalls.call(method, target, arguments);
        } catch (IllegalAccessException e) {
            throw new AssertionError(e);
        }
    }

    static void count(Rule rule) {
        points++;
        PER_FUNCTION.merge(rule.function(), 1, Integer::sum);
    }

    static void shortfall(List<String> shortfalls, String what) {
        SHORT.add(what);
        shortfalls.add(what);
    }

    static List<String> firstOf(List<String> shortfalls) {
        return shortfalls.size() <= 60 ? shortfalls : shortfalls.subList(0, 60);
    }
}
