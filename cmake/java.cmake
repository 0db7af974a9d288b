# The JDK whose headers the natives compile against and whose compiler and VM the build and the
# tests use. A tree that builds for Windows takes jni.h from it and jni_md.h from us.
set(ZENTROBE_JDK_HOME /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "The JDK whose headers, compiler and VM the build and the tests use")
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(ZENTROBE_JDK_INCLUDE_DIRS ${ZENTROBE_SOURCE_DIR}/bridge/core/jni/win32 ${ZENTROBE_JDK_HOME}/include)
else()
  set(ZENTROBE_JDK_INCLUDE_DIRS ${ZENTROBE_JDK_HOME}/include ${ZENTROBE_JDK_HOME}/include/linux)
endif()
set(Java_JAVAC_EXECUTABLE ${ZENTROBE_JDK_HOME}/bin/javac)
set(Java_JAVA_EXECUTABLE ${ZENTROBE_JDK_HOME}/bin/java)
set(Java_JAR_EXECUTABLE ${ZENTROBE_JDK_HOME}/bin/jar)
find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)
