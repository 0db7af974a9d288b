package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.nio.ByteBuffer;
import java.util.List;
import java.util.function.Supplier;
import java.util.stream.Stream;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The natives that hand Java whatever Steamworks returned: an out-value that
 * Steamworks leaves unwritten reaches Java as 0, never as the array's old
 * element nor as whatever the native's own variable held.
 */
class UnwrittenOutValuesTest extends NativeTest {
    /** Arrays start with this, so a 0 that arrives is one the native wrote. */
    static final int OLD = -99;

    /** A native, the out-values left unwritten, and what Java reads afterwards (result first). */
    record Case(String name, List<String> unwritten, Supplier<List<Object>> call, List<Object> expected) {
        @Override
        public String toString() {
            return name;
        }
    }

    static SteamRemoteStorage storage() {
        return new SteamRemoteStorage(SteamAPI.SteamRemoteStorage());
    }

    static SteamUser user() {
        return new SteamUser(SteamAPI.SteamUser());
    }

    static ByteBuffer direct(int capacity) {
        return ByteBuffer.allocateDirect(capacity);
    }

    static Stream<Case> cases() {
        return Stream.of(
                new Case("GetQuota", List.of("GetQuota.totalBytes", "GetQuota.availableBytes"), () -> {
                    int[] total = {OLD};
                    int[] available = {OLD};
                    return List.of(storage().GetQuota(total, available), total[0], available[0]);
                }, List.of(true, 0, 0)),
                new Case("GetFileNameAndSize", List.of("GetFileNameAndSize.fileSize"), () -> {
                    StandIn.setText("GetFileNameAndSize", "slot-3.sav");
                    int[] size = {OLD};
                    return List.of(storage().GetFileNameAndSize(3, size), size[0]);
                }, List.of("slot-3.sav", 0)),
                new Case("GetUGCDetails owner", List.of("GetUGCDetails.owner"), () -> {
                    StandIn.set("GetUGCDetails", true);
                    StandIn.set("GetUGCDetails.appId", 480);
                    StandIn.setText("GetUGCDetails.fileName", "map.bin");
                    StandIn.set("GetUGCDetails.sizeInBytes", 77);
                    long[] appId = {OLD};
                    String[] name = {"old"};
                    int[] size = {OLD};
                    long[] owner = {OLD};
                    boolean known = storage().GetUGCDetails(5, appId, name, size, owner);
                    return List.of(known, appId[0], name[0], size[0], owner[0]);
                }, List.of(true, 480L, "map.bin", 77, 0L)),
                new Case("GetAuthSessionTicket", List.of("GetAuthSessionTicket.ticketLength"), () -> {
                    StandIn.set("GetAuthSessionTicket", 41);
                    int[] length = {OLD};
                    return List.of(user().GetAuthSessionTicket(direct(32), 0, 32, length), length[0]);
                }, List.of(41, 0)),
                new Case("GetAvailableVoice",
                        List.of("GetAvailableVoice.compressedBytes", "GetAvailableVoice.uncompressedBytes"), () -> {
                    StandIn.set("GetAvailableVoice", 2);
                    int[] compressed = {OLD};
                    int[] uncompressed = {OLD};
                    return List.of(user().GetAvailableVoice(compressed, uncompressed, 11025), compressed[0],
                            uncompressed[0]);
                }, List.of(2, 0, 0)),
                new Case("GetVoice", List.of("GetVoice.compressedBytesWritten", "GetVoice.uncompressedBytesWritten"),
                        () -> {
                    StandIn.setBytes("GetVoice.compressed", new byte[] {1, 2, 3});
                    StandIn.setBytes("GetVoice.uncompressed", new byte[] {4, 5});
                    StandIn.set("GetVoice", 3);
                    int[] compressed = {OLD};
                    int[] uncompressed = {OLD};
                    int result = user().GetVoice(true, direct(8), 0, 8, compressed, true, direct(8), 0, 8,
                            uncompressed, 11025);
                    return List.of(result, compressed[0], uncompressed[0]);
                }, List.of(3, 0, 0)),
                new Case("DecompressVoice", List.of("DecompressVoice.bytesWritten"), () -> {
                    StandIn.setBytes("DecompressVoice.destination", new byte[] {9, 9});
                    StandIn.set("DecompressVoice", 4);
                    int[] written = {OLD};
                    return List.of(user().DecompressVoice(direct(4), 0, 4, direct(8), 0, 8, written, 11025),
                            written[0]);
                }, List.of(4, 0)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("cases")
    void anOutValueSteamworksDidNotWriteReachesJavaAsZero(Case c) {
        for (String key : c.unwritten()) {
            StandIn.leaveUnwritten(key);
        }
        assertEquals(c.expected(), c.call().get());
    }
}
