include(GoogleTest)

# vorax_add_test(name SOURCES ... LIBS ...): one GoogleTest program, registered with CTest.
# Every test runs in its own working folder under the build tree so that no test touches
# $HOME, /etc or the real ODBC configuration.
function(vorax_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  vorax_warnings(${name})
  set(workdir ${CMAKE_CURRENT_BINARY_DIR}/${name}.work)
  file(MAKE_DIRECTORY ${workdir})
  # The environment goes through a launcher: gtest_discover_tests splits a PROPERTIES
  # ENVIRONMENT list into separate properties, which left all but the first variable unset.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ODBCSYSINI=${workdir} ODBCINI=${workdir}/odbc.ini HOME=${workdir} VORAX_TEST_WORKDIR=${workdir})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${workdir}
    DISCOVERY_TIMEOUT 60)
endfunction()
