# Windows programs by mingw-w64's g++ (its win32 threading flavour, which needs no winpthreads)
# for the target that ZENTROBE_TARGET names (cmake/targets.txt).
#
# For what meets our Microsoft-ABI libraries only through a C interface (JNI, the launcher's VM
# entry, the stand-in's control functions) and wants mingw-w64's C runtime start-up (static
# constructors, the command line, the exit code) and libstdc++'s compiled parts, which clang in
# Microsoft's mode cannot link here. GCC's runtime is linked into each file, so none needs a
# mingw-w64 DLL beside it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENTROBE_TARGET)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZENTROBE_TARGET_PROCESSOR})
set(triple ${ZENTROBE_TARGET_TRIPLE})
set(CMAKE_C_COMPILER ${triple}-gcc-win32)
set(CMAKE_CXX_COMPILER ${triple}-g++-win32)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(static_runtime "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${static_runtime})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${static_runtime})
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${static_runtime})
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
