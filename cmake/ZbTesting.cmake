# zb_add_tests(<prefix> [OPTIMISED] DIR <folder> LIBS <libs...>)
#
# Every "<x>_test.cpp" in <folder> becomes the test program <prefix>_<x>;
# programs built from "<x>_long_test.cpp" (tests that play millions of
# rounds) carry the CTest label "long", all others the label "unit". The
# sanitizer tree, whose pass leaves the long tests out, does not build them
# (they stay targets, built only on request, so that others may name them).
#
# The optimised tree of the test command (ZB_UNIT_TESTS=ENGINE) builds and
# runs the long tests and the unit tests of the folders marked OPTIMISED (the
# engine's and the worker's: what they check is the optimised round loop);
# every other unit test runs once, in the sanitizer tree, and stays a target
# here, built only on request. ZB_UNIT_TESTS=ALL (the default) builds and
# runs them all.
#
# A unit-test program is one CTest test, run as one process (its output names
# each failing case): starting a process per case cost more than the cases
# themselves, five times more under the sanitizers. Each long test is a CTest
# test of its own, so that they spread over the cores.
#
# Test code is compiled without optimisation and without debug information:
# it only sets up cases and compares, while what it tests is compiled as the
# product is (and keeps the sanitizer tree's line tables for its reports);
# optimising the test framework's templates doubled the build's time.
function(zb_add_tests prefix)
  cmake_parse_arguments(ARG "OPTIMISED" "DIR" "LIBS" ${ARGN})
  set(units_here ON)
  if(ZB_UNIT_TESTS STREQUAL "ENGINE" AND NOT ARG_OPTIMISED)
    set(units_here OFF)
  endif()
  file(GLOB test_files CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  set(programs)
  foreach(f ${test_files})
    get_filename_component(stem ${f} NAME_WE)
    set(name ${prefix}_${stem})
    set(long OFF)
    if(stem MATCHES "_long_test$")
      set(long ON)
    endif()
    set(here ON)
    if((long AND ZB_SANITIZE) OR (NOT long AND NOT units_here))
      set(here OFF)
    endif()
    if(NOT here)
      add_executable(${name} EXCLUDE_FROM_ALL ${f})
    else()
      add_executable(${name} ${f})
    endif()
    target_compile_options(${name} PRIVATE -O0 -g0)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    if(NOT here)
      continue()
    elseif(long)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS long TIMEOUT 1800
                           DISCOVERY_TIMEOUT 60)
    else()
      add_test(NAME ${name} COMMAND ${name})
      set_tests_properties(${name} PROPERTIES LABELS unit ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_BRIEF=1")
    endif()
    list(APPEND programs ${name})
  endforeach()
  # All test programs of the folder, for building them in one go.
  add_custom_target(${prefix})
  if(programs)
    add_dependencies(${prefix} ${programs})
  endif()
endfunction()
