# The Windows builds' tests that run programs under wine share one prefix and one wine server
# (tests/wine/session.sh): started by the fixture's first test, ended by its last.
set(ZENTROBE_WINE_SESSION ${CMAKE_SOURCE_DIR}/tests/wine/session.sh)
set(ZENTROBE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
add_test(NAME wine.start COMMAND bash ${ZENTROBE_WINE_SESSION} start ${ZENTROBE_WINE} ${ZENTROBE_WINE_PREFIX})
add_test(NAME wine.stop COMMAND bash ${ZENTROBE_WINE_SESSION} stop ${ZENTROBE_WINE} ${ZENTROBE_WINE_PREFIX})
# Making a prefix under qemu took minutes.
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 900)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine)

# Runs under the session: skipped (77) where this machine cannot run the build's wine; TIMEOUT in
# seconds, from what the test took here with a generous margin.
function(zentrobe_wine_test name timeout)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77 TIMEOUT ${timeout})
endfunction()
