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

# zentrobe_class_path(VAR JAR_TARGET...): in VAR, the class path of the archives the add_jar
# targets make, in the order given, each taken from its target (JAR_FILE), so an archive's name and
# folder are written only where it is made.
function(zentrobe_class_path variable)
  set(archives)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "zentrobe_class_path: ${target} is not a target of this build tree")
    endif()
    get_target_property(archive ${target} JAR_FILE)
    if(NOT archive)
      message(FATAL_ERROR "zentrobe_class_path: ${target} makes no Java archive")
    endif()
    list(APPEND archives ${archive})
  endforeach()
  list(JOIN archives ":" class_path)
  set(${variable} ${class_path} PARENT_SCOPE)
endfunction()

# zentrobe_class_path_file(VAR NAME): in VAR, the file that holds the class path NAME, for what
# reads it outside the tree that makes its archives: scripts, and a Windows build's outer tree,
# whose archives an inner tree makes.
function(zentrobe_class_path_file variable name)
  set(${variable} ${ZENTROBE_OUTPUT_DIR}/java/${name}.classpath PARENT_SCOPE)
endfunction()

# zentrobe_write_class_path(NAME JAR_TARGET...): writes that file, one line, from the targets.
function(zentrobe_write_class_path name)
  zentrobe_class_path(class_path ${ARGN})
  zentrobe_class_path_file(file ${name})
  file(GENERATE OUTPUT ${file} CONTENT "${class_path}\n")
endfunction()
