package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Arrays;
import java.util.List;
import java.util.stream.Stream;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The client library may answer true with any non-zero byte. Every native with
 * a boolean result or a boolean out-array is called with Steamworks answering
 * the byte 2 for each of them, and Java must see exactly 1 (true).
 *
 * The VM turns a native's boolean result into 0 or 1 as it returns it, so a
 * boolean result is read through RawBooleanResults, the same export bound
 * under an int result. A boolean array element keeps the byte it was given,
 * and assertArrayEquals compares it as that byte.
 */
class BooleanBytesSweepTest extends NativeTest {
    /** The byte Steamworks answers: true, but not 1. */
    static final long NOT_ONE = 2;

    /** The stand-in's keys for the boolean out-values of each native, after "Method.". */
    static final List<String> OUT_VALUE_NAMES = List.of("achieved", "available");

    static Stream<Method> nativesWithBooleans() throws Exception {
        return NativeCalls.natives().stream().filter(BooleanBytesSweepTest::handsBackBooleans);
    }

    static boolean handsBackBooleans(Method method) {
        return method.getReturnType() == boolean.class
                || Arrays.asList(method.getParameterTypes()).contains(boolean[].class);
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("nativesWithBooleans")
    void aNonZeroByteArrivesAsOne(Method method) throws Exception {
        String name = method.getDeclaringClass().getSimpleName() + "." + method.getName();
        StandIn.set(method.getName(), NOT_ONE);
        for (String value : OUT_VALUE_NAMES) {
            StandIn.set(method.getName() + "." + value, NOT_ONE);
        }
        Object[] args = NativeCalls.validArguments(method);
        Object target = Modifier.isStatic(method.getModifiers()) ? null
                : NativeCalls.wrapper(method.getDeclaringClass(), true);
        Method called = method;
        if (method.getReturnType() == boolean.class) {
            called = RawBooleanResults.class.getDeclaredMethod(method.getName(), method.getParameterTypes());
            StandIn.bindToExport(RawBooleanResults.class, called.getName(), descriptor(called), exportName(method));
            if (target != null) {
                RawBooleanResults raw = new RawBooleanResults();
                raw.pointer = ((ISteamObject) target).getPointer();
                target = raw;
            }
        }
        calls();
        Object result = InvalidInputSweepTest.invoke(called, target, args, null, name);

        List<String> made = calls();
        assertEquals(1, made.size(), name + " made " + made);
        assertTrue(made.get(0).startsWith(method.getName() + "("), name + " made " + made);
        if (method.getReturnType() == boolean.class) {
            assertEquals(1, (Integer) result & 0xFF, name + ": the byte of its result");
        }
        Class<?>[] types = method.getParameterTypes();
        for (int i = 0; i < types.length; i++) {
            if (types[i] == boolean[].class) {
                assertArrayEquals(new boolean[] {true}, (boolean[]) args[i], name + ": out-array " + i
                        + " (a true that prints as true but differs from it holds a byte other than 1)");
            }
        }
    }

    /** The export of a native, by the JNI naming rules (the long form for an overloaded name). */
    static String exportName(Method method) {
        Class<?> type = method.getDeclaringClass();
        String name = "Java_" + mangle(type.getName()) + "_" + mangle(method.getName());
        long sameName = Arrays.stream(type.getDeclaredMethods()).filter(m -> m.getName().equals(method.getName()))
                .count();
        if (sameName > 1) {
            String arguments = descriptor(method);
            name += "__" + mangle(arguments.substring(1, arguments.indexOf(')')));
        }
        return name;
    }

    static String mangle(String text) {
        return text.replace("_", "_1").replace(";", "_2").replace("[", "_3").replace('.', '_').replace('/', '_');
    }

    static String descriptor(Method method) {
        StringBuilder out = new StringBuilder("(");
        for (Class<?> p : method.getParameterTypes()) {
            out.append(descriptor(p));
        }
        return out.append(")").append(descriptor(method.getReturnType())).toString();
    }

    static String descriptor(Class<?> type) {
        if (type.isArray()) {
            return "[" + descriptor(type.getComponentType());
        }
        if (type.isPrimitive()) {
            return String.valueOf("IJZFDCBSV".charAt(List.of(int.class, long.class, boolean.class, float.class,
                    double.class, char.class, byte.class, short.class, void.class).indexOf(type)));
        }
        return "L" + type.getName().replace('.', '/') + ";";
    }
}
