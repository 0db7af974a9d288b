package net.quorlen.steam;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.List;
import net.quorlen.standin.StandIn;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

/**
 * A native that hands back a name and numbers makes the name's string before
 * it writes any number, so that a name the VM cannot make leaves no array
 * half-written.
 */
class WriteOrderTest extends NativeTest {
    private SteamRemoteStorage storage;

    @BeforeEach
    void wrapTheInterface() {
        storage = new SteamRemoteStorage(SteamAPI.SteamRemoteStorage());
    }

    @Test
    void getFileNameAndSizeMakesTheNameBeforeItWritesTheSize() {
        StandIn.setText("GetFileNameAndSize", "slot2.sav", "\uD83D\uDE00.sav");
        StandIn.set("GetFileNameAndSize.fileSize", 4097, 4098);
        int[] size = {0};
        assertEquals(List.of("NewStringUTF \"slot2.sav\"", "SetIntArrayRegion 4097"),
                StandIn.traceWrites(() -> storage.GetFileNameAndSize(1, size)));
        // A name beyond what the VM reads as it is takes the other way to a string; still first.
        assertEquals(List.of("NewString of 6", "SetIntArrayRegion 4098"),
                StandIn.traceWrites(() -> storage.GetFileNameAndSize(2, size)));
    }

    @Test
    void getUgcDetailsMakesTheNameBeforeItWritesAnyDetail() {
        StandIn.set("GetUGCDetails", true);
        StandIn.set("GetUGCDetails.appId", 0x8000_0002L);
        StandIn.setText("GetUGCDetails.fileName", "arena.map");
        StandIn.set("GetUGCDetails.sizeInBytes", 70_001);
        StandIn.set("GetUGCDetails.owner", 0x0110_0001_0000_0003L);
        List<String> writes = StandIn.traceWrites(
                () -> storage.GetUGCDetails(9, new long[1], new String[1], new int[1], new long[1]));
        assertEquals(List.of("NewStringUTF \"arena.map\"", "SetLongArrayRegion 2147483650", "SetObjectArrayElement",
                "SetIntArrayRegion 70001", "SetLongArrayRegion " + 0x0110_0001_0000_0003L), writes);
    }
}
