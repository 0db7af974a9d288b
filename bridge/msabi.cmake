# Windows x86: nimbrel.dll calls a client library built by Microsoft's compiler
# through its virtual tables, and that library calls our slots through theirs,
# so the DLL is built by clang in its Microsoft mode (cmake/clang-msvc-i686.cmake)
# in a sub-build of this same source tree that builds only the Microsoft-ABI
# libraries. It lands in this build's lib/ like every other library.
include(ExternalProject)

set(msabi_binary_dir ${CMAKE_BINARY_DIR}/msabi)
string(REPLACE ";" "|" msabi_subsystems "${NIMBREL_SUBSYSTEMS}")
ExternalProject_Add(nimbrel_msabi
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${msabi_binary_dir}
  LIST_SEPARATOR "|"
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/clang-msvc-i686.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DZENTROBE_MSABI_PART=ON
    -DZENTROBE_OUTPUT_DIR=${CMAKE_BINARY_DIR}/lib
    -DNIMBREL_SUBSYSTEMS=${msabi_subsystems}
  INSTALL_COMMAND ""
  # The sub-build knows its own sources; let it decide what is out of date.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${CMAKE_BINARY_DIR}/lib/nimbrel.dll)

set(ZENTROBE_NIMBREL_DLL ${CMAKE_BINARY_DIR}/lib/nimbrel.dll CACHE INTERNAL "The shipping nimbrel.dll")
set(ZENTROBE_MSABI_BINARY_DIR ${msabi_binary_dir} CACHE INTERNAL "The Microsoft-ABI sub-build")
# Tests the sub-build declares run with this build's.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/msabi-tests.cmake "subdirs(\"${msabi_binary_dir}\")\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/msabi-tests.cmake)
