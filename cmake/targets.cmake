# The facts of the build target that ZENTROBE_TARGET names, read from its row of targets.txt into
# ZENTROBE_TARGET_<COLUMN> (ZENTROBE_TARGET_SYSTEM, ZENTROBE_TARGET_BITS, ...). Included by the
# root project, each Windows tree and the toolchain files, which run before either.
set(ZENTROBE_TARGET "" CACHE STRING "The build target: a row of cmake/targets.txt (each preset names one)")
# The default is written here only: scripts/sysroot.sh reads it from this line, as it stands.
set(ZENTROBE_SYSROOTS /var/cache/zentrobe-sysroot CACHE PATH
    "Where scripts/sysroot.sh keeps the Debian 11 userlands that Linux targets are built against")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/targets.txt)

set(zentrobe_target_columns NAME SYSTEM ARCHITECTURE BITS PROCESSOR TRIPLE CLIENT_LIBRARY DLLTOOL FORMAT USERLAND SHIPS JAVA_ARCH)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.txt zentrobe_target_rows REGEX "^[^# ]")
set(ZENTROBE_TARGET_NAMES)
foreach(row IN LISTS zentrobe_target_rows)
  string(REGEX REPLACE " +" ";" row "${row}")
  list(GET row 0 name)
  list(APPEND ZENTROBE_TARGET_NAMES ${name})
  if(name STREQUAL ZENTROBE_TARGET)
    foreach(column IN LISTS zentrobe_target_columns)
      list(POP_FRONT row value)
      if(value STREQUAL "-")
        set(value "")
      endif()
      set(ZENTROBE_TARGET_${column} "${value}")
    endforeach()
  endif()
endforeach()
if(NOT ZENTROBE_TARGET_NAME)
  message(FATAL_ERROR "ZENTROBE_TARGET is '${ZENTROBE_TARGET}', not one of ${ZENTROBE_TARGET_NAMES} (cmake/targets.txt)")
endif()
if(ZENTROBE_TARGET_USERLAND)
  set(ZENTROBE_TARGET_SYSROOT ${ZENTROBE_SYSROOTS}/${ZENTROBE_TARGET_USERLAND})
endif()
