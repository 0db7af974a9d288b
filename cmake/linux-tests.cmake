# What the Linux trees' tests run on: the Java VM (ZENTROBE_JAVA_RUNNER, a command) and
# GoogleTest.

set(ZENTROBE_JVM_HOME "" CACHE PATH "The Java runtime the tests run on; empty for the JDK's own")
set(ZENTROBE_JVM_EMULATED_OPTIONS "" CACHE STRING
    "The VM options the tests' runtime runs with where qemu emulates it (an i386 VM, or another machine's)")
# A target of another machine than this one runs under qemu-user, in its userland: its programs
# and their libraries are looked up there first (QEMU_LD_PREFIX), and its tests run on the
# userland's own Java runtime.
# Tests that start the target's programs themselves (the launcher's) run with
# ZENTROBE_EMULATED_ENVIRONMENT and have binfmt_misc hand them to qemu (scripts/arm64-enable.sh).
set(ZENTROBE_EMULATOR)
set(ZENTROBE_EMULATED_ENVIRONMENT)
if(ZENTROBE_TARGET_SYSROOT AND NOT ZENTROBE_TARGET_PROCESSOR STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR)
  set(ZENTROBE_EMULATED_ENVIRONMENT QEMU_LD_PREFIX=${ZENTROBE_TARGET_SYSROOT})
  set(ZENTROBE_EMULATOR env ${ZENTROBE_EMULATED_ENVIRONMENT} qemu-${ZENTROBE_TARGET_PROCESSOR})
  if(NOT ZENTROBE_JVM_HOME)
    file(GLOB userland_vm LIST_DIRECTORIES true ${ZENTROBE_TARGET_SYSROOT}/usr/lib/jvm/java-17-openjdk-*)
    set(ZENTROBE_JVM_HOME ${userland_vm})
  endif()
endif()
set(ZENTROBE_VM_HOME ${ZENTROBE_JVM_HOME})
if(NOT ZENTROBE_VM_HOME)
  set(ZENTROBE_VM_HOME ${ZENTROBE_JDK_HOME})
endif()
set(ZENTROBE_JAVA_RUNNER ${ZENTROBE_EMULATOR} ${ZENTROBE_VM_HOME}/bin/java)
# Whether the tests' VM runs under qemu, where each start of it costs seconds.
set(ZENTROBE_JAVA_EMULATED OFF)
if(ZENTROBE_EMULATOR)
  set(ZENTROBE_JAVA_EMULATED ON)
  list(APPEND ZENTROBE_JAVA_RUNNER ${ZENTROBE_JVM_EMULATED_OPTIONS})
elseif(ZENTROBE_JVM_EMULATED_OPTIONS)
  # A 32-bit VM runs natively, with its compiler, where the kernel runs 32-bit programs. Elsewhere
  # it runs under qemu-user (called here directly, whether or not binfmt_misc would also hand it to
  # qemu), whose compiled code now and then dies on a safepoint or null-check fault that qemu
  # delivers wrongly; there it runs with the options the preset gives for that.
  execute_process(COMMAND ${ZENTROBE_SOURCE_DIR}/scripts/i386-mode OUTPUT_VARIABLE i386_mode
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT i386_mode STREQUAL "native")
    set(ZENTROBE_JAVA_EMULATED ON)
    set(ZENTROBE_JAVA_RUNNER qemu-i386 ${ZENTROBE_VM_HOME}/bin/java ${ZENTROBE_JVM_EMULATED_OPTIONS})
  endif()
elseif(ZENTROBE_SANITIZE)
  # The VM itself is not instrumented: the runtime must come first, the VM's own allocations must
  # not count as leaks, and the VM's deliberate SIGSEGVs (null checks, safepoints) are its own to
  # handle.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(ZENTROBE_JAVA_RUNNER env LD_PRELOAD=${asan_runtime}
      ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      ${ZENTROBE_VM_HOME}/bin/java)
endif()

# scripts/demo builds only the game folder and installs no test package, so a missing one fails the
# tests that need it, not the configuration.
if(CMAKE_SYSROOT)
  # GoogleTest from its sources, built by this tree's compiler against this tree's userland: the
  # build machine's own libgtest is made for its newer C++ runtime.
  set(ZENTROBE_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, for a build against a sysroot")
  if(EXISTS ${ZENTROBE_GTEST_SOURCE_DIR}/CMakeLists.txt)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${ZENTROBE_GTEST_SOURCE_DIR} googletest EXCLUDE_FROM_ALL SYSTEM)
    target_compile_options(gtest PRIVATE -Wno-error)
    target_compile_options(gtest_main PRIVATE -Wno-error)
    set(GTest_FOUND TRUE)
  endif()
else()
  find_package(GTest)
endif()
function(zentrobe_missing_package_test name package)
  add_test(NAME ${name} COMMAND sh -c "echo '${package} is not installed; scripts/test installs it' >&2; exit 1")
endfunction()
