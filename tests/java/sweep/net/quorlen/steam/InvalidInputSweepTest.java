package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import java.lang.reflect.Array;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.lang.reflect.Proxy;
import java.nio.Buffer;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.DoubleBuffer;
import java.nio.LongBuffer;
import java.nio.ReadOnlyBufferException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.EnumSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Every native of nimbrel's classes, called with each argument made unusable in
 * turn: the VM survives, the call is rejected with the exception the bridge's
 * rule names, and nothing reaches Steamworks.
 *
 * The shape of each argument comes from the signature: a reference may be
 * null; a buffer followed by two ints is a region (position and limit, or start
 * and end index); any other array is a one-element out-array. The few arrays
 * the signature cannot tell apart are listed in NativeCalls.INPUT_ARRAYS.
 */
class InvalidInputSweepTest extends NativeTest {
    /**
     * GetVoice may be given null for the buffer of a kind it does not want (the
     * boolean two places before the buffer). The sweep wants every kind, so there
     * each buffer is required; this case shows null is accepted when unwanted.
     */
    static final String NULLABLE_WHEN_UNWANTED = "SteamUser.GetVoice";

    enum Fault { NULL_REFERENCE, NUL_IN_STRING, EMPTY_OUT_ARRAY, HEAP_BUFFER, READ_ONLY_BUFFER, NEGATIVE_POSITION, LIMIT_BEYOND_CAPACITY,
        REVERSED_REGION, COUNT_BEYOND_ARRAY, NEGATIVE_COUNT, NO_INTERFACE, POINTER_THROWS }

    static Stream<Method> natives() throws Exception {
        return NativeCalls.natives().stream();
    }

    /** One unusable variant of a valid call. */
    record Variant(String what, Fault fault, Object[] arguments, Class<? extends Throwable> thrown) {
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("natives")
    void everyUnusableArgumentIsRejectedBeforeSteamworks(Method method) throws Exception {
        String name = method.getDeclaringClass().getSimpleName() + "." + method.getName();
        if (method.getName().equals("createNativeCallbackAdapter")) {
            sweepAdapterCreation(method, name);
            return;
        }
        if (Modifier.isStatic(method.getModifiers()) || method.getName().equals("removeNativeCallbackAdapter")) {
            // No reference arguments and no wrapper: nothing a caller can get wrong.
            assertTrue(Arrays.stream(method.getParameterTypes()).allMatch(Class::isPrimitive), name);
            return;
        }
        Object wrapper = NativeCalls.wrapper(method.getDeclaringClass(), true);
        Object[] valid = NativeCalls.validArguments(method);

        // The valid call on a wrapper without an adapter: one Steamworks call, and
        // an arming native arms nothing, since nobody would hear the result.
        calls();
        invoke(method, wrapper, valid, null, name + " with valid arguments");
        List<String> made = calls();
        assertEquals(1, made.size(), name + " made " + made);
        assertTrue(made.get(0).startsWith(method.getName() + "("), name + " made " + made);
        assertEquals(0, StandIn.liveRegistrations(), name + " armed a slot without an adapter");

        List<Variant> variants = variants(method, name, valid);
        variants.add(new Variant("a wrapper whose interface handle is 0", Fault.NO_INTERFACE, valid,
                NullPointerException.class));
        variants.add(new Variant("a wrapper whose getPointer throws", Fault.POINTER_THROWS, valid,
                PointerFailure.class));
        for (Variant v : variants) {
            Object target = switch (v.fault()) {
                case NO_INTERFACE -> NativeCalls.wrapper(method.getDeclaringClass(), false);
                case POINTER_THROWS -> wrapperWhosePointerThrows(method.getDeclaringClass());
                default -> wrapper;
            };
            invoke(method, target, v.arguments(), v.thrown(), name + " with " + v.what());
            assertEquals(List.of(), calls(), name + " with " + v.what() + " reached Steamworks");
            assertEquals(0, StandIn.liveRegistrations(), name + " with " + v.what());
        }

        // A buffer that Steamworks only reads may be a read-only one.
        Class<?>[] types = method.getParameterTypes();
        for (int i = 0; i < types.length; i++) {
            if (NativeCalls.isBuffer(types[i]) && !NativeCalls.isWrittenBuffer(name, i)) {
                Object[] args = valid.clone();
                args[i] = readOnly((Buffer) valid[i]);
                invoke(method, wrapper, args, null, name + " with a read-only buffer it reads");
                assertEquals(1, calls().size(), name + " with a read-only buffer it reads");
            }
        }

        if (name.equals(NULLABLE_WHEN_UNWANTED)) {
            Object[] unwanted = valid.clone();
            for (int i = 0; i + 2 < unwanted.length; i++) {
                if (unwanted[i] instanceof Boolean && NativeCalls.isBuffer(method.getParameterTypes()[i + 1])) {
                    unwanted[i] = false;
                    unwanted[i + 1] = null;
                }
            }
            invoke(method, wrapper, unwanted, null, name + " with null buffers of unwanted kinds");
            assertEquals(1, calls().size(), name + " with null buffers of unwanted kinds");
        }
    }

    /** A null listener makes no adapter and registers nothing. */
    void sweepAdapterCreation(Method method, String name) throws Exception {
        Object wrapper = NativeCalls.wrapper(method.getDeclaringClass(), true);
        Class<?> listenerType = method.getParameterTypes()[0];
        Object listener = Proxy.newProxyInstance(listenerType.getClassLoader(), new Class<?>[] {listenerType},
                (proxy, m, args) -> null);
        long handle = (Long) invoke(method, wrapper, new Object[] {listener}, null, name + " with a listener");
        assertNotEquals(0L, handle, name);
        method.getDeclaringClass().getMethod("removeNativeCallbackAdapter", long.class).invoke(wrapper, handle);
        assertEquals(0, StandIn.liveRegistrations(), name + " left registrations after removal");
        calls();

        invoke(method, wrapper, new Object[] {null}, NullPointerException.class, name + " with a null listener");
        assertEquals(List.of(), calls(), name + " with a null listener");
        assertEquals(0, StandIn.liveRegistrations(), name + " with a null listener registered callbacks");
    }

    /** Each argument made unusable in turn, every other one left valid. */
    static List<Variant> variants(Method method, String name, Object[] valid) {
        Class<?>[] types = method.getParameterTypes();
        List<Variant> out = new ArrayList<>();
        for (int i = 0; i < types.length; i++) {
            Class<?> type = types[i];
            if (type.isPrimitive()) {
                continue;
            }
            out.add(variant("argument " + i + " null", Fault.NULL_REFERENCE, valid, NullPointerException.class,
                    i, null));
            if (type == String.class) {
                // A C string would end at U+0000: "save.dat\0.png" must not reach Steamworks as "save.dat".
                out.add(variant("argument " + i + " holding U+0000", Fault.NUL_IN_STRING, valid,
                        IllegalArgumentException.class, i, valid[i] + "\u0000.png"));
            }
            if (NativeCalls.isBuffer(type)) {
                out.add(variant("argument " + i + " a heap buffer", Fault.HEAP_BUFFER, valid,
                        IllegalArgumentException.class, i, heapBuffer(type)));
                if (NativeCalls.isWrittenBuffer(name, i)) {
                    out.add(variant("argument " + i + " a read-only buffer", Fault.READ_ONLY_BUFFER, valid,
                            ReadOnlyBufferException.class, i, readOnly((Buffer) valid[i])));
                }
                out.add(variant("position -1", Fault.NEGATIVE_POSITION, valid, IllegalArgumentException.class,
                        i + 1, -1));
                out.add(variant("limit beyond the capacity", Fault.LIMIT_BEYOND_CAPACITY, valid,
                        IllegalArgumentException.class, i + 2, NativeCalls.CAPACITY + 1));
                Variant reversed = variant("position after the limit", Fault.REVERSED_REGION, valid,
                        IllegalArgumentException.class, i + 1, 5);
                reversed.arguments()[i + 2] = 4;
                out.add(reversed);
                i += 2;
            } else if (type.isArray()) {
                NativeCalls.ArrayKind kind = NativeCalls.arrayKind(name, types, i);
                if (kind == NativeCalls.ArrayKind.OUT) {
                    out.add(variant("argument " + i + " an empty out-array", Fault.EMPTY_OUT_ARRAY, valid,
                            ArrayIndexOutOfBoundsException.class, i, Array.newInstance(type.getComponentType(), 0)));
                } else if (kind == NativeCalls.ArrayKind.COUNTED) {
                    out.add(variant("a count beyond its array", Fault.COUNT_BEYOND_ARRAY, valid,
                            ArrayIndexOutOfBoundsException.class, i + 1, NativeCalls.INPUT_LENGTH + 1));
                    out.add(variant("a negative count", Fault.NEGATIVE_COUNT, valid,
                            ArrayIndexOutOfBoundsException.class, i + 1, -1));
                    i += 1;
                }
            }
        }
        return out;
    }

    static Variant variant(String what, Fault fault, Object[] valid, Class<? extends Throwable> thrown, int index,
            Object value) {
        Object[] args = valid.clone();
        args[index] = value;
        return new Variant(what, fault, args, thrown);
    }

    static Buffer readOnly(Buffer buffer) {
        if (buffer instanceof ByteBuffer bytes) {
            return bytes.asReadOnlyBuffer();
        } else if (buffer instanceof LongBuffer longs) {
            return longs.asReadOnlyBuffer();
        } else if (buffer instanceof DoubleBuffer doubles) {
            return doubles.asReadOnlyBuffer();
        }
        throw new AssertionError("no read-only form of " + buffer);
    }

    static Buffer heapBuffer(Class<?> type) {
        if (type == ByteBuffer.class) {
            return ByteBuffer.allocate(NativeCalls.CAPACITY);
        } else if (type == LongBuffer.class) {
            return LongBuffer.allocate(NativeCalls.CAPACITY);
        } else if (type == DoubleBuffer.class) {
            return DoubleBuffer.allocate(NativeCalls.CAPACITY);
        }
        throw new AssertionError("no buffer of " + type);
    }

    /** What a wrapper of a game's own might throw when asked for its interface. */
    static final class PointerFailure extends RuntimeException {
        PointerFailure() {
            super("getPointer failed");
        }
    }

    /**
     * A wrapper of the class whose getPointer throws: the exception must come
     * back to the caller as it is, with no further JNI call made while it is
     * pending (-Xcheck:jni would report one) and nothing reaching Steamworks.
     */
    static Object wrapperWhosePointerThrows(Class<?> type) {
        long handle = 1;  // never used: getPointer does not return it
        if (type == SteamUserStats.class) {
            return new SteamUserStats(handle) {
                @Override
                public long getPointer() {
                    throw new PointerFailure();
                }
            };
        } else if (type == SteamFriends.class) {
            return new SteamFriends(handle) {
                @Override
                public long getPointer() {
                    throw new PointerFailure();
                }
            };
        } else if (type == SteamRemoteStorage.class) {
            return new SteamRemoteStorage(handle) {
                @Override
                public long getPointer() {
                    throw new PointerFailure();
                }
            };
        } else if (type == SteamUser.class) {
            return new SteamUser(handle) {
                @Override
                public long getPointer() {
                    throw new PointerFailure();
                }
            };
        } else if (type == SteamApps.class) {
            return new SteamApps(handle) {
                @Override
                public long getPointer() {
                    throw new PointerFailure();
                }
            };
        } else if (type == SteamUtils.class) {
            return new SteamUtils(handle) {
                @Override
                public long getPointer() {
                    throw new PointerFailure();
                }
            };
        }
        throw new AssertionError("no wrapper class " + type);
    }

    /** Calls the native; `thrown` is the exception it must throw, or null for none. */
    static Object invoke(Method method, Object target, Object[] args, Class<? extends Throwable> thrown, String what)
            throws IllegalAccessException {
        try {
            Object result = method.invoke(target, args);
            if (thrown != null) {
                fail(what + ": expected " + thrown.getSimpleName() + ", nothing was thrown");
            }
            return result;
        } catch (InvocationTargetException e) {
            Throwable cause = e.getCause();
            if (thrown == null || cause.getClass() != thrown) {
                throw new AssertionError(what + ": expected " + (thrown == null ? "no exception" : thrown.getSimpleName())
                        + ", got " + cause, cause);
            }
            return null;
        }
    }

    @Test
    void theSignaturesYieldEveryKindOfFault() throws Exception {
        Set<Fault> derivable = EnumSet.noneOf(Fault.class);
        for (Method method : natives().collect(Collectors.toList())) {
            if (Modifier.isStatic(method.getModifiers()) || method.getName().endsWith("NativeCallbackAdapter")) {
                continue;
            }
            String name = method.getDeclaringClass().getSimpleName() + "." + method.getName();
            variants(method, name, NativeCalls.validArguments(method)).forEach(v -> derivable.add(v.fault()));
        }
        derivable.add(Fault.NO_INTERFACE);
        derivable.add(Fault.POINTER_THROWS);
        assertEquals(EnumSet.allOf(Fault.class), derivable);
        for (String input : NativeCalls.INPUT_ARRAYS.keySet()) {
            String[] parts = input.split("\\.");
            assertTrue(Arrays.stream(Class.forName("net.quorlen.steam." + parts[0]).getDeclaredMethods())
                    .anyMatch(m -> m.getName().equals(parts[1])), input + " is no native");
        }
        assertFalse(NativeCalls.INPUT_ARRAYS.containsKey(NULLABLE_WHEN_UNWANTED));
    }
}
