# zentrobe_handed_down(NAME...): the facts an inner tree of a Windows build takes from the outer
# tree (windows/CMakeLists.txt), which declares each one and hands it down by CMAKE_CACHE_ARGS. An
# inner tree only names those it reads, so that the description and default of each stay in the
# outer tree; one configured on its own, or handed too little, stops here.
function(zentrobe_handed_down)
  foreach(name IN LISTS ARGN)
    if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
      message(FATAL_ERROR "${name} is not set: windows/CMakeLists.txt hands it to ${PROJECT_NAME}, which is built "
                          "from there (configure a Windows preset), not on its own")
    endif()
  endforeach()
endfunction()
