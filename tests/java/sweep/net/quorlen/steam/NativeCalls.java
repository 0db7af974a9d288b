package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.fail;

import java.lang.reflect.Array;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.Buffer;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.DoubleBuffer;
import java.nio.LongBuffer;
import java.nio.file.FileSystem;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.Objects;

/**
 * Every native of nimbrel's classes, and a valid call of each derived from its
 * signature: a buffer followed by two ints is a region (position and limit, or
 * start and end index); any other array is a one-element out-array, but for the
 * few input arrays the signature cannot tell apart, listed in INPUT_ARRAYS.
 *
 * A call may carry guards: elements around what the native may touch (before
 * and after a buffer's region, after element 0 of an out-array, after the
 * counted elements of an input array), filled with canaries that must survive it.
 */
final class NativeCalls {
    /**
     * The classes of nimbrel's package (and those below it) that declare natives, by
     * name: read from the archive SteamAPI comes from, so that a class the build adds
     * is swept without being named here.
     */
    static List<Class<?>> classes() throws Exception {
        Path archive = Path.of(SteamAPI.class.getProtectionDomain().getCodeSource().getLocation().toURI());
        // The classes sit in an archive, or in a folder where a build leaves them unpacked.
        try (FileSystem files = Files.isDirectory(archive) ? null : FileSystems.newFileSystem(archive)) {
            Path root = files == null ? archive : files.getPath("/");
            Path folder = root.resolve(SteamAPI.class.getPackageName().replace('.', '/'));
            List<Class<?>> out = new ArrayList<>();
            try (Stream<Path> paths = Files.walk(folder)) {
                for (Path path : paths.filter(p -> p.toString().endsWith(".class")).toList()) {
                    String name = root.relativize(path).toString().replaceAll("\\.class$", "").replace('/', '.');
                    Class<?> type = Class.forName(name, false, SteamAPI.class.getClassLoader());
                    if (Arrays.stream(type.getDeclaredMethods()).anyMatch(m -> Modifier.isNative(m.getModifiers()))) {
                        out.add(type);
                    }
                }
            }
            out.sort(Comparator.comparing(Class::getName));
            assertNotEquals(List.of(), out, "no class with natives in " + archive);
            return out;
        }
    }

    /**
     * Natives with an array that is not an out-array. True: the array followed by
     * an int is counted, the int saying how many elements are used (an int after an
     * out-array, such as the sample rate of the voice natives, is a plain value, so
     * the signature alone cannot tell). False: the native's array is read whole.
     */
    static final Map<String, Boolean> INPUT_ARRAYS = Map.of(
            "SteamUserStats.DownloadLeaderboardEntriesForUsers", true,
            "SteamUserStats.UploadLeaderboardScore", true,
            // the caller says how many details it has room for; Steamworks fills that many
            "SteamUserStats.GetDownloadedLeaderboardEntry", true,
            "SteamFriends.DownloadClanActivityCounts", false);

    /**
     * The buffers that Steamworks only reads, by native and argument index; it
     * writes into every other one, so a read-only buffer is refused there.
     */
    static final Map<String, Set<Integer>> READ_BUFFERS = Map.of(
            "SteamRemoteStorage.FileWrite", Set.of(1),
            "SteamUser.BeginAuthSession", Set.of(0),
            "SteamUser.DecompressVoice", Set.of(0));

    static boolean isWrittenBuffer(String name, int index) {
        return !READ_BUFFERS.getOrDefault(name, Set.of()).contains(index);
    }

    static final int CAPACITY = 16;
    static final int INPUT_LENGTH = 3;

    enum ArrayKind { OUT, COUNTED, WHOLE }

    private NativeCalls() {
    }

    /** The natives of nimbrel's classes, in a stable order. */
    static List<Method> natives() throws Exception {
        List<Method> all = new ArrayList<>();
        for (Class<?> type : classes()) {
            Arrays.stream(type.getDeclaredMethods())
                    .filter(m -> Modifier.isNative(m.getModifiers()))
                    .sorted((a, b) -> a.toGenericString().compareTo(b.toGenericString()))
                    .forEach(all::add);
        }
        return all;
    }

    static String nameOf(Method method) {
        return method.getDeclaringClass().getSimpleName() + "." + method.getName();
    }

    /** Arguments that the native accepts and hands on, without guards. */
    static Object[] validArguments(Method method) {
        return new Guarded(method, 0).arguments();
    }

    /** A valid call's arguments with `guard` canary elements around each region and array. */
    static final class Guarded {
        private final Object[] args;
        /** Every element is a guard, those of the regions and the used ones too: for a call that writes none. */
        private final boolean whole;
        private final List<Runnable> fills = new ArrayList<>();
        private final List<Check> checks = new ArrayList<>();

        private interface Check {
            String broken();
        }

        Guarded(Method method, int guard) {
            this(method, guard, false);
        }

        /**
         * A valid call's arguments, regions as large as the buffers, in which no
         * element may be written at all: what a rejected call is handed.
         */
        static Guarded untouchable(Method method) {
            return new Guarded(method, 0, true);
        }

        private Guarded(Method method, int guard, boolean whole) {
            this.whole = whole;
            String name = nameOf(method);
            Class<?>[] types = method.getParameterTypes();
            args = new Object[types.length];
            for (int i = 0; i < types.length; i++) {
                Class<?> type = types[i];
                if (isBuffer(type)) {
                    Buffer buffer = directBuffer(type, CAPACITY + 2 * guard);
                    args[i] = buffer;
                    args[i + 1] = guard;
                    args[i + 2] = guard + CAPACITY;
                    guardBuffer(name + " argument " + i, buffer, guard);
                    i += 2;
                } else if (type.isArray()) {
                    ArrayKind kind = arrayKind(name, types, i);
                    int used = kind == ArrayKind.OUT ? 1 : INPUT_LENGTH;
                    int length = kind == ArrayKind.WHOLE ? used : used + guard;
                    Object array = Array.newInstance(type.getComponentType(), length);
                    args[i] = array;
                    guardArray(name + " argument " + i, array, used);
                    if (kind == ArrayKind.COUNTED) {
                        args[++i] = INPUT_LENGTH;
                    }
                } else {
                    args[i] = plainValue(type, name);
                }
            }
            refill();
        }

        Object[] arguments() {
            return args;
        }

        /** Puts the canaries back (a call before may have written the guarded elements' neighbours). */
        void refill() {
            fills.forEach(Runnable::run);
        }

        /** The guards that lost their canary, as text; empty when all held. */
        List<String> broken() {
            List<String> out = new ArrayList<>();
            for (Check check : checks) {
                String what = check.broken();
                if (what != null) {
                    out.add(what);
                }
            }
            return out;
        }

        private void guardBuffer(String what, Buffer buffer, int guard) {
            int capacity = buffer.capacity();
            fills.add(() -> {
                for (int k = 0; k < capacity; k++) {
                    putCanary(buffer, k);
                }
            });
            checks.add(() -> {
                for (int k = 0; k < capacity; k++) {
                    if ((whole || k < guard || k >= capacity - guard) && !isCanary(buffer, k)) {
                        return what + ": element " + k + (whole ? "" : " outside the region") + " was written";
                    }
                }
                return null;
            });
        }

        private void guardArray(String what, Object array, int used) {
            int length = Array.getLength(array);
            Object canary = canaryOf(array.getClass().getComponentType());
            fills.add(() -> {
                for (int k = 0; k < length; k++) {
                    Array.set(array, k, canary);
                }
            });
            checks.add(() -> {
                for (int k = whole ? 0 : used; k < length; k++) {
                    if (!Objects.equals(Array.get(array, k), canary)) {
                        return what + ": element " + k + (whole ? "" : " beyond those used") + " was written";
                    }
                }
                return null;
            });
        }
    }

    static final long CANARY = 0x5A5A5A5A5A5A5A5AL;
    static final String CANARY_TEXT = "canary";

    static Object canaryOf(Class<?> type) {
        if (type == int.class) {
            return (int) CANARY;
        } else if (type == long.class) {
            return CANARY;
        } else if (type == float.class) {
            return -1234.5f;
        } else if (type == double.class) {
            return -1234.5d;
        } else if (type == boolean.class) {
            return true;
        } else if (type == String.class) {
            return CANARY_TEXT;
        }
        return null; // an array of a class the bridge builds: any object put there shows
    }

    private static void putCanary(Buffer buffer, int k) {
        if (buffer instanceof ByteBuffer bytes) {
            bytes.put(k, (byte) CANARY);
        } else if (buffer instanceof LongBuffer longs) {
            longs.put(k, CANARY);
        } else {
            ((DoubleBuffer) buffer).put(k, -1234.5d);
        }
    }

    private static boolean isCanary(Buffer buffer, int k) {
        if (buffer instanceof ByteBuffer bytes) {
            return bytes.get(k) == (byte) CANARY;
        } else if (buffer instanceof LongBuffer longs) {
            return longs.get(k) == CANARY;
        }
        return Double.compare(((DoubleBuffer) buffer).get(k), -1234.5d) == 0;
    }

    static Object plainValue(Class<?> type, String name) {
        if (type == String.class) {
            return "x";
        } else if (type == boolean.class) {
            return true;
        } else if (type == int.class) {
            return 0;
        } else if (type == long.class) {
            return 0L;
        } else if (type == float.class) {
            return 0f;
        } else if (type == double.class) {
            return 0d;
        }
        return fail(name + ": no valid value known for " + type);
    }

    static ArrayKind arrayKind(String name, Class<?>[] types, int index) {
        Boolean counted = INPUT_ARRAYS.get(name);
        boolean countFollows = index + 1 < types.length && types[index + 1] == int.class;
        if (counted == null || (counted && !countFollows)) {
            return ArrayKind.OUT;
        }
        return counted ? ArrayKind.COUNTED : ArrayKind.WHOLE;
    }

    static boolean isBuffer(Class<?> type) {
        return Buffer.class.isAssignableFrom(type);
    }

    static Buffer directBuffer(Class<?> type, int capacity) {
        if (type == ByteBuffer.class) {
            return ByteBuffer.allocateDirect(capacity);
        }
        ByteBuffer bytes = ByteBuffer.allocateDirect(capacity * 8).order(ByteOrder.nativeOrder());
        if (type == LongBuffer.class) {
            return bytes.asLongBuffer();
        } else if (type == DoubleBuffer.class) {
            return bytes.asDoubleBuffer();
        }
        throw new AssertionError("no buffer of " + type);
    }

    /** A wrapper of the class on the stand-in's interface, or on the handle 0. */
    static Object wrapper(Class<?> type, boolean withInterface) throws Exception {
        long handle = withInterface ? (Long) SteamAPI.class.getMethod(type.getSimpleName()).invoke(null) : 0L;
        if (withInterface) {
            assertNotEquals(0L, handle, type.getSimpleName());
        }
        return type.getConstructor(long.class).newInstance(handle);
    }

    /** What a call gave back: its result, or what it threw. */
    record Outcome(Object result, Throwable thrown) {
    }

    /** Calls the native and catches what it throws. */
    static Outcome call(Method method, Object target, Object[] args) throws IllegalAccessException {
        try {
            return new Outcome(method.invoke(target, args), null);
        } catch (InvocationTargetException e) {
            return new Outcome(null, e.getCause());
        }
    }
}
