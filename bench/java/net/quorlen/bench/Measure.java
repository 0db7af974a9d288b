package net.quorlen.bench;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Warm-up, then several timed rounds; the median and the spread of the rounds. */
final class Measure {
    /** Does `count` operations and returns the nanoseconds that the measured part took. */
    interface Batch {
        long run(int count) throws Exception;
    }

    /** Nanoseconds per operation: median and the extremes of the rounds. */
    record Result(double median, double min, double max) {
        Result scaled(double factor) {
            return new Result(median * factor, min * factor, max * factor);
        }
    }

    private final int warmups;
    private final int rounds;

    Measure(int warmups, int rounds) {
        this.warmups = warmups;
        this.rounds = rounds;
    }

    Result perOperation(int count, Batch batch) throws Exception {
        for (int i = 0; i < warmups; i++) {
            batch.run(count);
        }
        double[] each = new double[rounds];
        for (int i = 0; i < rounds; i++) {
            each[i] = batch.run(count) / (double) count;
        }
        return of(each);
    }

    /**
     * Like perOperation for several batches at once, taking their rounds in
     * turn, so that a burst of load from elsewhere on the machine falls on all
     * of them and leaves their ratios alone.
     */
    List<Result> interleaved(int count, List<Batch> batches) throws Exception {
        List<Result> results = new ArrayList<>();
        for (double[] values : interleavedRounds(count, batches)) {
            results.add(of(values));
        }
        return results;
    }

    /** Like interleaved, but each batch's nanoseconds per operation round by round. */
    double[][] interleavedRounds(int count, List<Batch> batches) throws Exception {
        for (int i = 0; i < warmups; i++) {
            for (Batch batch : batches) {
                batch.run(count);
            }
        }
        double[][] each = new double[batches.size()][rounds];
        for (int i = 0; i < rounds; i++) {
            // Every other round backwards, so that no batch always runs just after another.
            for (int k = 0; k < batches.size(); k++) {
                int b = i % 2 == 0 ? k : batches.size() - 1 - k;
                each[b][i] = batches.get(b).run(count) / (double) count;
            }
        }
        return each;
    }

    /** The ratio of two figures taken in the same rounds, round by round. */
    static Result ratios(double[] values, double[] floors) {
        double[] each = new double[values.length];
        for (int i = 0; i < values.length; i++) {
            each[i] = values[i] / floors[i];
        }
        return of(each);
    }

    static Result of(double[] values) {
        double[] sorted = values.clone();
        Arrays.sort(sorted);
        int n = sorted.length;
        double median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        return new Result(median, sorted[0], sorted[n - 1]);
    }

    /** Times a loop body that needs no setup between operations. */
    static Batch loop(Runnable body) {
        return count -> {
            long start = System.nanoTime();
            for (int i = 0; i < count; i++) {
                body.run();
            }
            return System.nanoTime() - start;
        };
    }
}
