// The three standard streams, made sure of before the launcher opens any file.
#pragma once

namespace launcher {

// Opens on /dev/null each of descriptors 0, 1 and 2 that the process was started without; where
// /dev/null cannot be opened, stops and leaves the rest as they are. Must be called first, on the
// process's only thread: the first files opened would take those numbers, and what is read from
// standard input or written to standard output and error (the game's output, the launcher's
// messages) would meet them, the lock files among them.
void openClosedStandardStreams();

}  // namespace launcher
