# The Windows builds' tests that run programs under wine share one prefix and one wine server
# (tests/wine/session.sh): started by the fixture's first test, ended by its last.
set(ZENTROBE_WINE_SESSION ${CMAKE_SOURCE_DIR}/tests/wine/session.sh)
# Named per architecture: scripts/test runs every build's tests in one CTest run, where a fixture
# of one name would tie the x86-64 tests to the x86 session's slow start.
set(wine_fixture wine_${ZENTROBE_WINDOWS_ARCH})
set(ZENTROBE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
add_test(NAME wine.start COMMAND bash ${ZENTROBE_WINE_SESSION} start ${ZENTROBE_WINE} ${ZENTROBE_WINE_PREFIX})
add_test(NAME wine.stop COMMAND bash ${ZENTROBE_WINE_SESSION} stop ${ZENTROBE_WINE} ${ZENTROBE_WINE_PREFIX})
# Under qemu, making the 32-bit prefix took 623 to 808 s here and starting its services 263 to
# 571 s, both together 1521 s beside the other tests; the limit leaves room for a second try where
# wine fails in its own start (session.sh).
# A parallel CTest run starts the costliest tests first: the session and the tests under it are
# the longest chain of the whole run where 32-bit wine runs under qemu, so they begin at once and
# the other tests fill the remaining slots beside them.
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP ${wine_fixture} TIMEOUT 3000 COST 3000)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP ${wine_fixture})

# Runs under the session: skipped (77) where this machine cannot run the build's wine; TIMEOUT in
# seconds, from what the test took here with a generous margin.
function(zentrobe_wine_test name timeout)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_${ZENTROBE_WINDOWS_ARCH} SKIP_RETURN_CODE 77
                       TIMEOUT ${timeout} COST ${timeout})
endfunction()

# How the session's wine_run meets wine's failures to start a program, with a program of ours in
# wine's place.
add_test(NAME wine.run_again COMMAND bash ${CMAKE_SOURCE_DIR}/tests/wine/wine_run_test.sh ${ZENTROBE_WINE}
         ${ZENTROBE_WINE_PREFIX} ${CMAKE_BINARY_DIR}/wine-run-test)
zentrobe_wine_test(wine.run_again 120)
