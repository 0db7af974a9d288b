# What every build tree of the shell compiles with, whatever its toolchain: the language, which
# symbols a library shows, the warnings (errors here), and where the shell's sources and outputs
# are. Each project includes it right after project().
get_filename_component(ZENTROBE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
# The build target's facts (ZENTROBE_TARGET_*), from the one table of targets.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
# The resource compiler, where a tree has one, takes none of these.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Werror>")
# Clang checks which lock guards which shared state (the annotations of bridge/core/adapter/). A
# generator expression: the top project enables its languages only after this file.
add_compile_options("$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:Clang>>:-Wthread-safety>")
# Two builds of one commit are the same bytes wherever they ran: the compiler writes the source
# and build folders (in __FILE__ and the debug information) under fixed names. The build folder
# may sit inside the source folder: its rule comes last, which wins in GCC and, being the longer
# prefix, in clang. A debugger finds the sources by substituting /zentrobe/source.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${ZENTROBE_SOURCE_DIR}=/zentrobe/source;-ffile-prefix-map=${CMAKE_BINARY_DIR}=/zentrobe/build>")
# A Linux file names its separate debug information by a build ID, a hash of its contents: the
# release's symbols archive files each one under it, where debuggers and symbolizers look.
if(ZENTROBE_TARGET_SYSTEM STREQUAL "linux")
  add_link_options(-Wl,--build-id=sha1)
endif()

# Every Linux file carries its own C++ runtime and GCC support library and shows none of it: a
# library of ours binds to nothing of C++ that another library of the process happens to export,
# and lends none of it out. A game's VM may keep its C++ runtime hidden, and steam_api exports only
# its functions.
if(ZENTROBE_TARGET_SYSTEM STREQUAL "linux")
  add_link_options("$<$<LINK_LANGUAGE:CXX>:-static-libstdc++>" -static-libgcc "LINKER:--exclude-libs,ALL")
endif()

# A Windows build's trees share their preset's output folders, so the shipped files and the Java
# archives sit where a single tree would put them.
set(ZENTROBE_OUTPUT_DIR ${CMAKE_BINARY_DIR} CACHE PATH "Where programs and libraries (lib/) and Java archives (java/) go")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${ZENTROBE_OUTPUT_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${ZENTROBE_OUTPUT_DIR}/lib)
