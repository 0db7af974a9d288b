# Our declarations of the client library (bridge/core/steamworks/): its C++ interfaces, callback
# structures and flat functions. Every project that compiles against them includes this file, and
# every target that does links steamworks_declarations, so they are included one way wherever they
# are used: #include "steamworks/steam_api.h". (The headers in that folder include each other by
# bare name, which finds the sibling whichever way the folder itself was reached.)
include_guard(GLOBAL)
add_library(steamworks_declarations INTERFACE)
target_include_directories(steamworks_declarations INTERFACE ${ZENTROBE_SOURCE_DIR}/bridge/core)

# The client library's flat functions, one a line: nimbrel.dll's import library is made from it,
# and the stand-in shows exactly these.
set(ZENTROBE_CLIENT_FUNCTIONS_DEF ${ZENTROBE_SOURCE_DIR}/bridge/core/steamworks/steam_api.def)
