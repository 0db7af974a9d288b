package net.quorlen.faults;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Failure points in the JNI calls of the calling thread, through the jnifaults
 * agent the VM was started with (-agentpath): a session counts every JNI call
 * the thread makes, checks that none is made with an exception pending (but
 * those JNI allows) and that what is acquired is given back, and can make the
 * n-th call of one function fail as a VM fails it.
 */
public final class JniFaults {
    static {
        System.loadLibrary("jnifaults");
    }

    private JniFaults() {
    }

    /** How a failable function fails: the exception it leaves, or null for a bare result. */
    public record Rule(String function, String thrown) {
    }

    /** What one session saw; `locals`: the local references made and not deleted. */
    public record Report(Map<String, Integer> counts, String fired, List<String> pendingCalls,
            Map<String, Integer> held, int locals) {
        public int count(String function) {
            return counts.getOrDefault(function, 0);
        }
    }

    /** Starts a session that only counts and checks. */
    public static void count() {
        begin(null, 0);
    }

    /** Starts a session in which the `nth` call (from 1) of `function` fails. */
    public static void failAt(String function, int nth) {
        begin(function, nth);
    }

    /** Ends the session of this thread. */
    public static Report finish() {
        Map<String, Integer> counts = new LinkedHashMap<>();
        Map<String, Integer> held = new LinkedHashMap<>();
        List<String> pending = new ArrayList<>();
        String fired = null;
        int locals = 0;
        for (String line : end()) {
            String[] word = line.split(" ");
            switch (word[0]) {
                case "count" -> counts.put(word[1], Integer.parseInt(word[2]));
                case "held" -> held.put(word[1], Integer.parseInt(word[2]));
                case "pending" -> pending.add(word[1] + " with an exception pending");
                case "fired" -> fired = word[1] + " #" + word[2];
                case "locals" -> locals = Integer.parseInt(word[1]);
                default -> throw new IllegalStateException("unknown report line " + line);
            }
        }
        return new Report(counts, fired, pending, held, locals);
    }

    /** Every function the agent can make fail, and how. */
    public static List<Rule> rules() {
        List<Rule> rules = new ArrayList<>();
        for (String line : ruleLines()) {
            String[] word = line.split(" ");
            rules.add(new Rule(word[0], word[1].equals("-") ? null : word[1].replace('/', '.')));
        }
        return rules;
    }

    private static native void begin(String function, int nth);

    private static native String[] end();

    private static native String[] ruleLines();
}
