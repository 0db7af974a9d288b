# The interfaces nimbrel binds, and the Java classes whose natives each one carries: read by every
# build, so a subsystem is added here once.
set(ZENTROBE_ALL_SUBSYSTEMS userstats friends remotestorage user apps)
set(ZENTROBE_CLASSES_OF_userstats SteamUserStats)
set(ZENTROBE_CLASSES_OF_friends SteamFriends)
set(ZENTROBE_CLASSES_OF_remotestorage SteamRemoteStorage)
set(ZENTROBE_CLASSES_OF_user SteamUser)
set(ZENTROBE_CLASSES_OF_apps SteamApps SteamUtils)

# The bound interfaces built into nimbrel and the stand-in; narrowing the list builds and tests the
# core with some of them only.
set(ZENTROBE_SUBSYSTEMS ${ZENTROBE_ALL_SUBSYSTEMS} CACHE STRING "Bound interfaces to build")
foreach(subsystem IN LISTS ZENTROBE_SUBSYSTEMS)
  if(NOT subsystem IN_LIST ZENTROBE_ALL_SUBSYSTEMS)
    message(FATAL_ERROR "ZENTROBE_SUBSYSTEMS names '${subsystem}', not one of ${ZENTROBE_ALL_SUBSYSTEMS}")
  endif()
endforeach()

# The classes whose natives this build carries: SteamAPI and those of each built subsystem.
set(ZENTROBE_EXPORTED_CLASSES SteamAPI)
foreach(subsystem IN LISTS ZENTROBE_SUBSYSTEMS)
  list(APPEND ZENTROBE_EXPORTED_CLASSES ${ZENTROBE_CLASSES_OF_${subsystem}})
endforeach()
# Whether every interface is built (the invalid-input sweep, the concurrency test and the release
# archive need them all).
set(ZENTROBE_ALL_SUBSYSTEMS_BUILT ON)
foreach(subsystem IN LISTS ZENTROBE_ALL_SUBSYSTEMS)
  if(NOT subsystem IN_LIST ZENTROBE_SUBSYSTEMS)
    set(ZENTROBE_ALL_SUBSYSTEMS_BUILT OFF)
  endif()
endforeach()
