# zb_add_tests(<prefix> DIR <folder> LIBS <libs...>)
#
# Every "<x>_test.cpp" in <folder> becomes the test program <prefix>_<x>;
# programs built from "<x>_long_test.cpp" (tests that play millions of
# rounds) carry the CTest label "long", all others the label "unit". The
# sanitizer tree, whose pass leaves the long tests out, does not build them
# (they stay targets, built only on request, so that others may name them).
#
# Test code is compiled without optimisation: it only sets up cases and
# compares, while what it tests is compiled as the product is; optimising
# the test framework's templates doubled the build's time.
function(zb_add_tests prefix)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB test_files CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  set(programs)
  foreach(f ${test_files})
    get_filename_component(stem ${f} NAME_WE)
    set(name ${prefix}_${stem})
    set(long OFF)
    if(stem MATCHES "_long_test$")
      set(long ON)
    endif()
    if(long AND ZB_SANITIZE)
      add_executable(${name} EXCLUDE_FROM_ALL ${f})
    else()
      add_executable(${name} ${f})
    endif()
    target_compile_options(${name} PRIVATE -O0)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    if(long AND ZB_SANITIZE)
      continue()
    elseif(long)
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS long TIMEOUT 1800
                           DISCOVERY_TIMEOUT 60)
    else()
      gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit
                           ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
    endif()
    list(APPEND programs ${name})
  endforeach()
  # All test programs of the folder, for building them in one go.
  add_custom_target(${prefix})
  if(programs)
    add_dependencies(${prefix} ${programs})
  endif()
endfunction()
