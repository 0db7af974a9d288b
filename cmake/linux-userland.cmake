# Linux for the systems players have: clang against the Debian 11 userland of the target that
# ZENTROBE_TARGET names (glibc 2.31, GCC 10's libstdc++; its row of cmake/targets.txt names the
# userland, which scripts/sysroot.sh makes), with libstdc++ and libgcc linked into each file. What
# it builds then needs no glibc symbol newer than the oldest our players' systems carry and no C++
# runtime from them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENTROBE_TARGET ZENTROBE_SYSROOTS)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${ZENTROBE_TARGET_PROCESSOR})
if(NOT IS_DIRECTORY "${ZENTROBE_TARGET_SYSROOT}/usr/include")
  message(FATAL_ERROR "'${ZENTROBE_TARGET_SYSROOT}' is no Debian 11 userland: scripts/sysroot.sh makes it")
endif()
set(CMAKE_SYSROOT ${ZENTROBE_TARGET_SYSROOT})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${ZENTROBE_TARGET_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${ZENTROBE_TARGET_TRIPLE})
# GCC 10's files named by their place under /usr: found through the userland's /lib link instead,
# headers are written into the dependency files by a path (<sysroot>/include/c++/10/…) that
# exists only through that link, and every build would then take every object for out of date.
set(CMAKE_C_COMPILER_EXTERNAL_TOOLCHAIN ${ZENTROBE_TARGET_SYSROOT}/usr)
set(CMAKE_CXX_COMPILER_EXTERNAL_TOOLCHAIN ${ZENTROBE_TARGET_SYSROOT}/usr)
# Debug information in DWARF 4, which this machine's valgrind (callgrind counts the benchmarks'
# instructions) and debuggers read; clang 14 writes DWARF 5 otherwise.
set(CMAKE_C_FLAGS_INIT -gdwarf-4)
set(CMAKE_CXX_FLAGS_INIT -gdwarf-4)
# libstdc++ and libgcc are linked in by every Linux build (cmake/settings.cmake).
set(CMAKE_EXE_LINKER_FLAGS_INIT -fuse-ld=lld)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -fuse-ld=lld)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -fuse-ld=lld)
# Libraries and headers come from the userland only; programs (java, wine) from this machine.
set(CMAKE_FIND_ROOT_PATH ${ZENTROBE_TARGET_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
