// Linux's standard streams, opened on /dev/null where the process was started without them.
#include "standard_streams.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace launcher {

// In order from 0, so that each open takes the lowest free number: the one just found closed.
void openClosedStandardStreams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    if (open("/dev/null", O_RDWR | O_NOCTTY) < 0) return;
  }
}

}  // namespace launcher
