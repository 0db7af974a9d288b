# Writes the module-definition file that exports every native declared in the
# JNI headers. On x86 (-DDECORATION=stdcall) each goes under its decorated
# stdcall name, as the VM looks it up first: an underscore, the name, an at sign
# and the byte count of the arguments (8 for jlong and jdouble, else 4); the
# internal name after the equals sign is the symbol as lld-link names it, the
# decorated one. On x86-64 (-DDECORATION=none) there is one calling convention
# and each goes under its plain name.
# Usage: cmake -DHEADER_DIR=<dir> -DCLASSES=<A,B,...> -DOUTPUT=<file.def> -DDECORATION=stdcall|none -P exports-def.cmake
string(REPLACE "," ";" classes "${CLASSES}")
set(headers)
foreach(class IN LISTS classes)
  list(APPEND headers "${HEADER_DIR}/net_quorlen_steam_${class}.h")
endforeach()
set(lines "EXPORTS\n")
foreach(header IN LISTS headers)
  file(READ "${header}" text)
  string(REGEX MATCHALL "JNICALL Java_[A-Za-z0-9_]+[ \r\n]*\\([^)]*\\)" prototypes "${text}")
  foreach(prototype IN LISTS prototypes)
    string(REGEX REPLACE "JNICALL (Java_[A-Za-z0-9_]+).*" "\\1" name "${prototype}")
    string(REGEX REPLACE ".*\\(([^)]*)\\)" "\\1" arguments "${prototype}")
    string(REPLACE "," ";" arguments "${arguments}")
    set(bytes 0)
    foreach(argument IN LISTS arguments)
      string(STRIP "${argument}" argument)
      if(argument STREQUAL "jlong" OR argument STREQUAL "jdouble")
        math(EXPR bytes "${bytes} + 8")
      else()
        math(EXPR bytes "${bytes} + 4")
      endif()
    endforeach()
    if(DECORATION STREQUAL "stdcall")
      string(APPEND lines "    _${name}@${bytes} = _${name}@${bytes}\n")
    elseif(DECORATION STREQUAL "none")
      string(APPEND lines "    ${name}\n")
    else()
      message(FATAL_ERROR "DECORATION is '${DECORATION}': stdcall or none")
    endif()
  endforeach()
endforeach()
file(WRITE "${OUTPUT}.tmp" "${lines}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
