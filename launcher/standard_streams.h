// The three standard streams, as the process was started with them.
#pragma once

namespace launcher {

// Opens on /dev/null each of descriptors 0, 1 and 2 that the process was started without. Called
// before anything else opens a file: the first files opened would take those numbers, and what is
// read from standard input or written to standard output and error (the game's output, the
// launcher's messages) would meet them, the lock files among them.
void openClosedStandardStreams();

}  // namespace launcher
