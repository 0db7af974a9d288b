package net.quorlen.bench;

import java.lang.management.ManagementFactory;
import java.lang.management.ThreadMXBean;
import java.util.concurrent.CyclicBarrier;

/**
 * One body run on several threads at once, each released by the same barrier:
 * the wall time from the first thread's start to the last one's end, and how
 * much of it the threads spent on a core. A lock or a contended memory line
 * shows as threads that take no longer on their own but finish no sooner
 * together; a machine whose cores are busy elsewhere shows as a share below 1.
 */
final class Together {
    private static final ThreadMXBean THREADS = ManagementFactory.getThreadMXBean();

    /** Wall-clock nanoseconds of the whole run and the CPU nanoseconds of all its threads. */
    record Run(long wallNanos, long cpuNanos, int threads) {
        /** The share of the run's wall time that its threads spent on a core, 0 to 1. */
        double onCore() {
            return cpuNanos / (double) (wallNanos * (long) threads);
        }
    }

    private Together() {
    }

    static Run run(int threads, int count, Runnable body) throws InterruptedException {
        CyclicBarrier start = new CyclicBarrier(threads);
        long[] begins = new long[threads];
        long[] ends = new long[threads];
        long[] cpu = new long[threads];
        Throwable[] failure = new Throwable[threads];
        Thread[] all = new Thread[threads];
        for (int t = 0; t < threads; t++) {
            int me = t;
            all[t] = new Thread(() -> {
                try {
                    start.await();
                    long cpuStart = THREADS.getCurrentThreadCpuTime();
                    begins[me] = System.nanoTime();
                    for (int i = 0; i < count; i++) {
                        body.run();
                    }
                    ends[me] = System.nanoTime();
                    cpu[me] = THREADS.getCurrentThreadCpuTime() - cpuStart;
                } catch (Throwable e) {
                    failure[me] = e;
                }
            }, "bench-caller-" + t);
            all[t].start();
        }
        for (Thread thread : all) {
            thread.join();
        }
        long first = Long.MAX_VALUE;
        long last = Long.MIN_VALUE;
        long cpuTotal = 0;
        for (int t = 0; t < threads; t++) {
            if (failure[t] != null) {
                throw new IllegalStateException("calling thread " + t + " failed", failure[t]);
            }
            first = Math.min(first, begins[t]);
            last = Math.max(last, ends[t]);
            cpuTotal += cpu[t];
        }
        return new Run(last - first, cpuTotal, threads);
    }
}
