package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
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
 * A boolean array element is compared as the byte it holds (assertArrayEquals
 * compares element by element, so a stored 2 differs from true). The VM itself
 * turns a native's boolean result into 0 or 1 as it returns it, so a direct
 * result shows that the answer was read as true rather than the exact byte.
 */
class BooleanBytesSweepTest extends NativeTest {
    /** The byte Steamworks answers: true, but not 1. */
    static final long NOT_ONE = 2;

    /** The stand-in's keys for the boolean out-values of each native, after "Method.". */
    static final List<String> OUT_VALUE_NAMES = List.of("achieved", "available");

    static Stream<Method> nativesWithBooleans() throws ClassNotFoundException {
        return InvalidInputSweepTest.natives().filter(BooleanBytesSweepTest::handsBackBooleans);
    }

    static boolean handsBackBooleans(Method method) {
        if (method.getReturnType() == boolean.class) {
            return true;
        }
        for (Class<?> type : method.getParameterTypes()) {
            if (type == boolean[].class) {
                return true;
            }
        }
        return false;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("nativesWithBooleans")
    void aNonZeroByteArrivesAsTrue(Method method) throws Exception {
        String name = method.getDeclaringClass().getSimpleName() + "." + method.getName();
        StandIn.set(method.getName(), NOT_ONE);
        for (String value : OUT_VALUE_NAMES) {
            StandIn.set(method.getName() + "." + value, NOT_ONE);
        }
        Object target = Modifier.isStatic(method.getModifiers()) ? null
                : InvalidInputSweepTest.wrapper(method.getDeclaringClass(), true);
        Object[] args = InvalidInputSweepTest.validArguments(method, name);
        calls();
        Object result = InvalidInputSweepTest.invoke(method, target, args, null, name);

        List<String> made = calls();
        assertEquals(1, made.size(), name + " made " + made);
        assertTrue(made.get(0).startsWith(method.getName() + "("), name + " made " + made);
        if (method.getReturnType() == boolean.class) {
            assertEquals(Boolean.TRUE, result, name);
        }
        Class<?>[] types = method.getParameterTypes();
        for (int i = 0; i < types.length; i++) {
            if (types[i] == boolean[].class) {
                assertArrayEquals(new boolean[] {true}, (boolean[]) args[i], name + ": out-array " + i
                        + " (a true that prints as true but differs from it holds a byte other than 1)");
            }
        }
    }
}
