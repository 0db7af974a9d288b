# Windows programs and DLLs built by the build architecture's mingw-w64 g++ through custom
# commands: what meets our Microsoft-ABI libraries only through a C interface (JNI, the launcher's
# VM entry, the stand-in's control functions) and wants libstdc++'s compiled parts, which clang in
# Microsoft mode cannot link here. Each is linked with the GCC runtime inside, so it needs no
# mingw-w64 DLL beside it.
find_program(ZENTROBE_MINGW_CXX NAMES ${ZENTROBE_MINGW_TRIPLE}-g++-win32 ${ZENTROBE_MINGW_TRIPLE}-g++ REQUIRED)
find_program(ZENTROBE_MINGW_WINDRES NAMES ${ZENTROBE_MINGW_TRIPLE}-windres REQUIRED)

# zentrobe_mingw_binary(NAME OUTPUT FILE KIND program|gui-program|dll
#                       SOURCES source... [INCLUDES dir...] [OPTIONS option...] [DEPENDS file...])
# Builds FILE from SOURCES (relative to the calling folder, or absolute) in one g++ run and makes
# the target NAME, part of the default build. OPTIONS go to g++ after the sources (libraries,
# linker options). A change to any header of the sources' folders rebuilds it.
function(zentrobe_mingw_binary name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT;KIND" "SOURCES;INCLUDES;OPTIONS;DEPENDS")
  set(kind_options)
  if(arg_KIND STREQUAL "dll")
    set(kind_options -shared)
  elseif(arg_KIND STREQUAL "gui-program")
    set(kind_options -mwindows)
  elseif(NOT arg_KIND STREQUAL "program")
    message(FATAL_ERROR "zentrobe_mingw_binary(${name}): KIND ${arg_KIND}")
  endif()
  set(sources)
  set(headers)
  foreach(source IN LISTS arg_SOURCES)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${source})
    get_filename_component(folder ${source} DIRECTORY)
    file(GLOB folder_headers ${folder}/*.h)
    list(APPEND headers ${folder_headers})
  endforeach()
  list(REMOVE_DUPLICATES headers)
  set(includes)
  foreach(folder IN LISTS arg_INCLUDES)
    list(APPEND includes -I${folder})
  endforeach()
  get_filename_component(output_folder ${arg_OUTPUT} DIRECTORY)
  add_custom_command(OUTPUT ${arg_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
    COMMAND ${ZENTROBE_MINGW_CXX} -std=c++17 -O2 -g -Wall -Wextra -Werror ${kind_options} ${includes}
            -o ${arg_OUTPUT} ${sources} ${arg_OPTIONS} -static -static-libgcc -static-libstdc++
    DEPENDS ${sources} ${headers} ${arg_DEPENDS}
    COMMENT "Building ${name} by ${ZENTROBE_MINGW_TRIPLE}-g++"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${arg_OUTPUT})
endfunction()
