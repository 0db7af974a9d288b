package net.quorlen.steam;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * An empty folder for the stand-in's world to save the player's progress in, for one test, and
 * removed after it with every file the world may have written there.
 */
final class SaveFolder {
    // Every file the world may write, finished or half-written (".new"). The save is checked and
    // cleaned by these names: the 32-bit VM under qemu cannot list a directory whose entries carry
    // 64-bit inode numbers.
    private static final List<String> SAVE_FILES = List.of("stats.txt", "leaderboards.txt", "cloud.txt");

    private final Path folder;

    SaveFolder() throws IOException {
        folder = Files.createTempDirectory("zentrobe-save");
    }

    /** The folder's path, as StandIn.useWorld takes it. */
    String path() {
        return folder.toString();
    }

    /** The files of the save there are now, in the order above, each followed by its half-written form. */
    List<String> written() {
        List<String> found = new ArrayList<>();
        for (String name : SAVE_FILES) {
            for (String file : List.of(name, name + ".new")) {
                if (Files.exists(folder.resolve(file))) {
                    found.add(file);
                }
            }
        }
        return found;
    }

    void remove() throws IOException {
        for (String name : written()) {
            Files.delete(folder.resolve(name));
        }
        Files.delete(folder);
    }
}
