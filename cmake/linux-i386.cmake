# Linux i386: the 32-bit counterpart of the Windows target.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)
set(ZENTROBE_JVM_HOME /usr/lib/jvm/java-17-openjdk-i386)
# The 32-bit VM runs natively, with its compiler, where the kernel runs 32-bit
# programs. Elsewhere it runs under qemu-user (called here directly, whether or
# not binfmt_misc would also hand it to qemu), whose compiled code now and then
# dies on a safepoint or null-check fault that qemu delivers wrongly; there the
# interpreter with the serial collector runs reliably, and the concurrency test
# takes fewer rounds (they still cross threads).
execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/i386-mode OUTPUT_VARIABLE i386_mode
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(i386_mode STREQUAL "native")
  set(ZENTROBE_JAVA_RUNNER ${ZENTROBE_JVM_HOME}/bin/java)
else()
  set(ZENTROBE_JAVA_RUNNER qemu-i386 ${ZENTROBE_JVM_HOME}/bin/java -XX:+UseSerialGC -Xint
      -Dzentrobe.concurrency.rounds=250)
endif()
