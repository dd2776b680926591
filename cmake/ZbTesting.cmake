# zb_add_tests(<prefix> [OPTIMISED] [APPLICATION] DIR <folder> LIBS <libs...>)
#
# The "<x>_test.cpp" files in <folder> become the unit-test program <prefix>;
# each "<x>_long_test.cpp" (tests that play millions of rounds) becomes the
# program <prefix>_<x>_long_test. Long tests carry the CTest label "long", all
# others the label "unit"; the target <prefix>_all builds them all. The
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
# The unit tests of a folder are one program, compiled a few files at a time
# (a unity build: the test framework's headers are read once per batch, not
# once per file) and run as a few CTest tests, each one shard of the program's
# cases, so that they still spread over the cores. Folders whose tests start
# a Qt application of their own (APPLICATION) are one program too, compiled
# the same way (the Qt headers are then read once per batch as well), but each
# file runs as the CTest test <prefix>_<x>, in a process of its own, with only
# its own cases (common/testing/test_file_main.cpp): a file keeps the
# application object, the environment and the program state it had as a
# program of its own. A program's output names each failing case.
#
# Test code is compiled without optimisation and without debug information:
# it only sets up cases and compares, while what it tests is compiled as the
# product is (and keeps the sanitizer tree's line tables for its reports);
# optimising the test framework's templates doubled the build's time.
set(ZB_TEST_FILES_PER_SHARD 3)

#
# In the sanitizer tree the test code is also compiled without the sanitizers:
# they watch the product's code, which keeps them, while instrumenting the
# framework's large test functions doubled their compile time. The programs
# still link the sanitizers' run-time, so every allocation is watched.
function(zb_compile_as_test_code target)
  target_compile_options(${target} PRIVATE -O0 -g0)
  if(ZB_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
    # Lets the heaviest table comparisons leave themselves out here
    # (common/testing/optimised_tree_only.h).
    target_compile_definitions(${target} PRIVATE ZB_SANITIZER_TREE)
  endif()
endfunction()

# zb_long_test_properties(<file> <out>)
#
# What a long test declares of itself to CTest, on a line of its own near its
# top:
#   // ctest: PROCESSORS <n> TIMEOUT <seconds>
# PROCESSORS: the cores it keeps busy at once (its threads, or the worker
# processes of its runs, with this process when it plays too), so that
# `ctest -j N` never runs more at once than N cores; TIMEOUT: well above its
# time on two busy cores (by default 1800 s). A long test that starts threads or
# workers (std::thread, the run controller, a worker master, the threads
# setting, the whole program) and declares no PROCESSORS stops the
# configuration.
set(ZB_LONG_TEST_TIMEOUT 1800)
function(zb_long_test_properties file out)
  file(STRINGS ${file} declared REGEX "^// ctest: ")
  set(properties)
  if(declared)
    list(GET declared 0 line)
    string(REGEX REPLACE "^// ctest: " "" line "${line}")
    separate_arguments(properties UNIX_COMMAND "${line}")
  endif()
  if(NOT "TIMEOUT" IN_LIST properties)
    list(APPEND properties TIMEOUT ${ZB_LONG_TEST_TIMEOUT})
  endif()
  if(NOT "PROCESSORS" IN_LIST properties)
    file(STRINGS ${file} parallel REGEX "std::thread|RunController|WorkerMaster|ThreadsSetting|FreshProgram")
    if(parallel)
      message(FATAL_ERROR "${file} starts threads or worker processes: declare the cores it keeps busy "
                          "(// ctest: PROCESSORS <n>)")
    endif()
  endif()
  set(${out} ${properties} PARENT_SCOPE)
endfunction()

function(zb_test_program name exclude)
  if(exclude)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARGN})
  else()
    add_executable(${name} ${ARGN})
  endif()
  zb_compile_as_test_code(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

function(zb_add_tests prefix)
  cmake_parse_arguments(ARG "OPTIMISED;APPLICATION" "DIR" "LIBS" ${ARGN})
  set(units_here ON)
  if(ZB_UNIT_TESTS STREQUAL "ENGINE" AND NOT ARG_OPTIMISED)
    set(units_here OFF)
  endif()
  set(unit_exclude ON)
  if(units_here)
    set(unit_exclude OFF)
  endif()
  file(GLOB test_files CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  set(unit_files)
  set(window_files)
  set(programs)
  # The window tests' main runs one file's cases when asked, and keeps the
  # leak checker off Qt's font caches.
  set(main GTest::gtest_main)
  if(ARG_APPLICATION)
    set(main zb_test_file_main)
  endif()
  foreach(f ${test_files})
    get_filename_component(stem ${f} NAME_WE)
    set(name ${prefix}_${stem})
    if(stem MATCHES "_long_test$")
      # One program per long test, each case a CTest test of its own.
      zb_test_program(${name} "${ZB_SANITIZE}" ${f})
      target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ${main})
      if(NOT ZB_SANITIZE)
        zb_long_test_properties(${f} properties)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS long ${properties}
                             DISCOVERY_TIMEOUT 60)
        list(APPEND programs ${name})
      endif()
    elseif(ARG_APPLICATION)
      list(APPEND window_files ${f})
    else()
      list(APPEND unit_files ${f})
    endif()
  endforeach()
  if(unit_files)
    set(name ${prefix})
    zb_test_program(${name} "${unit_exclude}" ${unit_files})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    # The framework's headers come first in every batch, so that a file's
    # "using namespace" cannot make the names they use ambiguous.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${name} PRIVATE "SHELL:-include gtest/gtest.h" "SHELL:-include gmock/gmock.h")
    if(units_here)
      list(LENGTH unit_files count)
      math(EXPR shards "(${count} + ${ZB_TEST_FILES_PER_SHARD} - 1) / ${ZB_TEST_FILES_PER_SHARD}")
      math(EXPR last "${shards} - 1")
      foreach(i RANGE ${last})
        set(test ${name})
        if(shards GREATER 1)
          math(EXPR n "${i} + 1")
          set(test ${name}_${n}of${shards})
        endif()
        add_test(NAME ${test} COMMAND ${name})
        set_tests_properties(${test} PROPERTIES LABELS unit ENVIRONMENT
          "QT_QPA_PLATFORM=offscreen;GTEST_BRIEF=1;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
      endforeach()
      list(APPEND programs ${name})
    endif()
  endif()
  if(window_files)
    set(name ${prefix})
    zb_test_program(${name} "${unit_exclude}" ${window_files})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ${main})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${name} PRIVATE "SHELL:-include gtest/gtest.h" "SHELL:-include gmock/gmock.h")
    if(units_here)
      foreach(f ${window_files})
        get_filename_component(stem ${f} NAME_WE)
        add_test(NAME ${prefix}_${stem} COMMAND ${name} --test_file=${stem})
        set_tests_properties(${prefix}_${stem} PROPERTIES LABELS unit
                             ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_BRIEF=1")
      endforeach()
      list(APPEND programs ${name})
    endif()
  endif()
  # All test programs of the folder that this tree runs, for building them in one go.
  add_custom_target(${prefix}_all)
  if(programs)
    add_dependencies(${prefix}_all ${programs})
  endif()
endfunction()

# zb_add_test_on_a_display(<prefix> <file> [<gtest filter>])
#
# The checks of an APPLICATION folder's file "<file>.cpp" that draw with
# OpenGL (3-D charts), which the offscreen platform has not: where a virtual
# X display can be started (xvfb-run), they run once more on one, as the
# CTest test <prefix>_<file>_on_a_display, the cases of <gtest filter> only
# when one is given.
function(zb_add_test_on_a_display prefix file)
  find_program(ZB_XVFB_RUN xvfb-run)
  if(NOT ZB_XVFB_RUN OR NOT TEST ${prefix}_${file})
    return()
  endif()
  set(filter)
  if(ARGC GREATER 2)
    set(filter --gtest_filter=${ARGV2})
  endif()
  add_test(NAME ${prefix}_${file}_on_a_display
           COMMAND ${ZB_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${prefix}> --test_file=${file}
                   ${filter})
  set_tests_properties(${prefix}_${file}_on_a_display PROPERTIES LABELS unit
                       ENVIRONMENT "QT_QPA_PLATFORM=xcb;GTEST_BRIEF=1")
endfunction()
