# Windows x86 in Microsoft's C++ ABI: clang in its Microsoft mode, linked by lld-link.
# The client library on a player's machine is built with Microsoft's compiler, so
# whatever calls its interfaces (or is called through our slots) must lay out
# virtual tables, return classes and pass arguments as that compiler does.
# Microsoft's own headers and libraries are not here: mingw-w64's C headers and
# libstdc++'s header-only parts stand in for them, and the import libraries of
# msvcrt and kernel32 come from the i686 mingw-w64 package. What needs
# libstdc++'s compiled parts (std::string's members, iostreams) does not link;
# code built with this file keeps to header-only templates, has no exceptions
# and no RTTI.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET i686-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET i686-pc-windows-msvc)
# There is no C runtime start-up code to link a test program with.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(ZENTROBE_MINGW_SYSROOT /usr/i686-w64-mingw32)
set(mingw_cxx /usr/lib/gcc/i686-w64-mingw32/12-win32/include/c++)
# -fgnuc-version: mingw-w64's headers take their attribute spellings from GCC's.
# _X86_: they key the architecture on it, as Microsoft's compiler would define it.
# stdio.h comes first with mingw's own printf replacement off, so printf is
# msvcrt's (libstdc++'s headers would otherwise switch the replacement on).
set(flags "-fgnuc-version=12 -D_X86_=1 -D__USE_MINGW_ANSI_STDIO=0 -include stdio.h -fno-exceptions -fno-rtti")
set(c_includes "-isystem ${ZENTROBE_MINGW_SYSROOT}/include")
# libstdc++'s C wrappers find the C headers after themselves (#include_next).
set(CMAKE_C_FLAGS_INIT "${flags} ${c_includes}")
set(CMAKE_CXX_FLAGS_INIT "${flags} -nostdinc++ -isystem ${mingw_cxx} -isystem ${mingw_cxx}/i686-w64-mingw32 ${c_includes}")

# No default libraries (Microsoft's names are not here): msvcrt and kernel32 are
# named explicitly; a DLL names its entry point itself (-Wl,-entry:DllMain).
set(link "-Wno-unused-command-line-argument -fuse-ld=lld -nostdlib -Wl,-nodefaultlib -Wl,-safeseh:no")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link}")
set(CMAKE_C_STANDARD_LIBRARIES "${ZENTROBE_MINGW_SYSROOT}/lib/libmsvcrt.a ${ZENTROBE_MINGW_SYSROOT}/lib/libkernel32.a")
set(CMAKE_CXX_STANDARD_LIBRARIES "${CMAKE_C_STANDARD_LIBRARIES}")
