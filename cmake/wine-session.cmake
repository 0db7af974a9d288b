# The Windows builds' tests that run programs under wine share one prefix and one wine server
# (tests/wine/session.sh): started by the fixture's first test, ended by its last.
#
# scripts/test runs every build's tests in one CTest run, and CTest tells a failed dependency by
# the test's name: every test here carries its architecture in its name, so nothing of one
# Windows build waits on, or is stopped by, the other's.
set(ZENTROBE_WINE_SESSION ${ZENTROBE_SOURCE_DIR}/tests/wine/session.sh)
set(wine_fixture wine_${ZENTROBE_TARGET_ARCHITECTURE})
set(ZENTROBE_WINE_PREFIX ${ZENTROBE_OUTPUT_DIR}/wine-prefix)

# zentrobe_wine_test(NAME TIMEOUT COMMAND...): the test NAME.<architecture>, run under the
# session; skipped (77) where this machine cannot run the build's wine. TIMEOUT in seconds catches
# a hang; the scripts' own limits and runs again fit inside it (ZENTROBE_WINE_BUDGET, session.sh).
# A parallel CTest run starts the costliest tests first, so the longest chain (the session, then
# the tests under it) begins at once and the other tests fill the slots beside it.
function(zentrobe_wine_test name timeout)
  set(test ${name}.${ZENTROBE_TARGET_ARCHITECTURE})
  add_test(NAME ${test} COMMAND ${ARGN})
  math(EXPR budget "${timeout} - 30")
  set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${timeout} COST ${timeout}
                       ENVIRONMENT ZENTROBE_WINE_BUDGET=${budget})
  if(NOT name MATCHES "^wine\\.(start|stop)$")
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED ${wine_fixture})
  endif()
endfunction()

zentrobe_wine_test(wine.start 1200 bash ${ZENTROBE_WINE_SESSION} start ${ZENTROBE_WINE} ${ZENTROBE_WINE_PREFIX})
set_tests_properties(wine.start.${ZENTROBE_TARGET_ARCHITECTURE} PROPERTIES FIXTURES_SETUP ${wine_fixture})
zentrobe_wine_test(wine.stop 120 bash ${ZENTROBE_WINE_SESSION} stop ${ZENTROBE_WINE} ${ZENTROBE_WINE_PREFIX})
set_tests_properties(wine.stop.${ZENTROBE_TARGET_ARCHITECTURE} PROPERTIES FIXTURES_CLEANUP ${wine_fixture} COST 0)

# How the session's wine_run meets wine's failures to start a program, with a program of ours in
# wine's place.
zentrobe_wine_test(wine.run_again 120 bash ${ZENTROBE_SOURCE_DIR}/tests/wine/wine_run_test.sh ${ZENTROBE_WINE}
                   ${ZENTROBE_WINE_PREFIX} ${CMAKE_BINARY_DIR}/wine-run-test)
