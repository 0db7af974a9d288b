# Windows in Microsoft's C++ ABI, for x86 or x86-64: clang in its Microsoft mode, linked by
# lld-link, for the target that ZENTROBE_TARGET names (cmake/targets.txt).
#
# The client library on a player's machine is built with Microsoft's compiler, so whatever calls
# its interfaces (or is called through our slots) must lay out virtual tables, return classes and
# pass arguments as that compiler does. Microsoft's own headers and libraries are not here:
# mingw-w64's C headers and libstdc++'s header-only parts stand in for them, and the import
# libraries of msvcrt and kernel32 come from the mingw-w64 package of the architecture. What needs
# libstdc++'s compiled parts (std::string's members, iostreams) does not link; code built with
# this file keeps to header-only templates, has no exceptions and no RTTI.
#
# Programs that only meet our libraries through a C interface (the launcher, the test hosts) are
# built in a tree of their own by the same architecture's mingw-w64 g++ (mingw-w64.cmake).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZENTROBE_TARGET)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${ZENTROBE_TARGET_PROCESSOR})
if(ZENTROBE_TARGET_ARCHITECTURE STREQUAL "x86")
  # mingw-w64's headers key the architecture on _X86_, as Microsoft's compiler would define it.
  set(arch_flags "-D_X86_=1")
  # x86 DLLs of Microsoft's kind carry a table of safe exception handlers that mingw's import
  # libraries cannot supply; we raise no exceptions.
  set(arch_link "-Wl,-safeseh:no")
elseif(ZENTROBE_TARGET_ARCHITECTURE STREQUAL "x86-64")
  set(arch_flags "-D_AMD64_=1")
  set(arch_link "")
else()
  message(FATAL_ERROR "ZENTROBE_TARGET '${ZENTROBE_TARGET}' is no Windows target of x86 or x86-64")
endif()
set(mingw_triple ${ZENTROBE_TARGET_TRIPLE})
string(REPLACE "-w64-mingw32" "-pc-windows-msvc" msvc_triple ${mingw_triple})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${msvc_triple})
set(CMAKE_CXX_COMPILER_TARGET ${msvc_triple})
# There is no C runtime start-up code to link a test program with.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# libstdc++'s headers of the mingw-w64 compiler (the win32 threading flavour, which needs no
# winpthreads), whatever its version; the newest where there are several.
set(mingw_sysroot /usr/${mingw_triple})
file(GLOB mingw_cxx_candidates LIST_DIRECTORIES true /usr/lib/gcc/${mingw_triple}/*-win32/include/c++)
if(NOT mingw_cxx_candidates)
  message(FATAL_ERROR "no C++ headers of ${mingw_triple}-g++ (win32 threads) under /usr/lib/gcc")
endif()
list(SORT mingw_cxx_candidates COMPARE NATURAL ORDER DESCENDING)
list(GET mingw_cxx_candidates 0 mingw_cxx)
# mingw-w64's headers and libstdc++'s take their attribute spellings from GCC's: clang poses as
# the GCC whose headers these are.
string(REGEX REPLACE ".*/([0-9]+)[^/]*-win32/include/c\\+\\+$" "\\1" mingw_gcc_major "${mingw_cxx}")

# stdio.h comes first with mingw's own printf replacement off, so printf is msvcrt's (libstdc++'s
# headers would otherwise switch the replacement on). libstdc++'s configuration header warns that
# it does not know this target's threads (#warning): it needs none of them here.
set(flags "-fgnuc-version=${mingw_gcc_major} ${arch_flags} -D__USE_MINGW_ANSI_STDIO=0 -include stdio.h -fno-exceptions -fno-rtti -Wno-#warnings")
set(c_includes "-isystem ${mingw_sysroot}/include")
# libstdc++'s C wrappers find the C headers after themselves (#include_next).
set(CMAKE_C_FLAGS_INIT "${flags} ${c_includes}")
set(CMAKE_CXX_FLAGS_INIT "${flags} -nostdinc++ -isystem ${mingw_cxx} -isystem ${mingw_cxx}/${mingw_triple} ${c_includes}")

# No default libraries (Microsoft's names are not here): msvcrt and kernel32 are named
# explicitly; a DLL names its entry point itself (-Wl,-entry:DllMain).
set(link "-Wno-unused-command-line-argument -fuse-ld=lld -nostdlib -Wl,-nodefaultlib ${arch_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_C_STANDARD_LIBRARIES "${mingw_sysroot}/lib/libmsvcrt.a ${mingw_sysroot}/lib/libkernel32.a")
set(CMAKE_CXX_STANDARD_LIBRARIES "${CMAKE_C_STANDARD_LIBRARIES}")
