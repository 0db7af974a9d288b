# Install-time rules that part a shipped program file from its debug information (release/CMakeLists.txt
# runs them by install(CODE)). The shipped copy, stripped, names its debug file in .gnu_debuglink
# (the file's name and its CRC); the symbols component holds that debug file, made again from the
# build's own copy, so the two components can be installed apart and still match. A Linux debug
# file sits at .build-id/xx/rest.debug, after the file's build ID, where gdb, elfutils and
# llvm-symbolizer look it up; a Windows one beside the program as <program>.debug.
#
# Set before including: ZENTROBE_SPLIT_SYSTEM (linux or windows), ZENTROBE_SPLIT_OBJCOPY,
# ZENTROBE_SPLIT_READELF (Linux).

# binutils would write the clock into a PE header's time stamp, of the debug file and of the copy.
set(ZENTROBE_SPLIT_PRESERVE "")
if(ZENTROBE_SPLIT_SYSTEM STREQUAL "windows")
  set(ZENTROBE_SPLIT_PRESERVE -p)
endif()

# zentrobe_debug_name(BUILT OUT): the debug file's path within the symbols archive.
function(zentrobe_debug_name built out)
  if(ZENTROBE_SPLIT_SYSTEM STREQUAL "linux")
    execute_process(COMMAND ${ZENTROBE_SPLIT_READELF} -n ${built} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
    if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
      message(FATAL_ERROR "${built} has no build ID: its debug information could not be found by it")
    endif()
    set(${out} .build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug PARENT_SCOPE)
  else()
    get_filename_component(name ${built} NAME)
    set(${out} ${name}.debug PARENT_SCOPE)
  endif()
endfunction()

# zentrobe_keep_debug(BUILT DESTINATION): BUILT's debug information alone, written to DESTINATION.
function(zentrobe_keep_debug built destination)
  get_filename_component(folder ${destination} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  execute_process(COMMAND ${ZENTROBE_SPLIT_OBJCOPY} ${ZENTROBE_SPLIT_PRESERVE} --only-keep-debug ${built} ${destination}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${destination} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)  # data, not a program
endfunction()

# zentrobe_link_debug(BUILT INSTALLED): INSTALLED, the stripped copy of BUILT, names BUILT's debug file.
function(zentrobe_link_debug built installed)
  zentrobe_debug_name(${built} name)
  get_filename_component(link_name ${name} NAME)
  get_filename_component(folder ${installed} DIRECTORY)
  # Made in a folder of its own beside the copy, so that two installs never share it; the link
  # records only its name and CRC.
  string(MD5 unique ${installed})
  set(scratch ${folder}/.debuglink-${unique})
  zentrobe_keep_debug(${built} ${scratch}/${link_name})
  execute_process(COMMAND ${ZENTROBE_SPLIT_OBJCOPY} ${ZENTROBE_SPLIT_PRESERVE} --add-gnu-debuglink=${scratch}/${link_name} ${installed}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${scratch})
endfunction()

# zentrobe_install_debug(BUILT PREFIX): BUILT's debug file, at its place under PREFIX.
function(zentrobe_install_debug built prefix)
  zentrobe_debug_name(${built} name)
  message(STATUS "Installing: ${prefix}/${name}")
  zentrobe_keep_debug(${built} ${prefix}/${name})
endfunction()
