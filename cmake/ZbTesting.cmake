# zb_add_tests(<name> DIR <folder> LIBS <libs...>)
#
# Every "*_test.cpp" in <folder> goes into the test program <name>; every
# "*_long_test.cpp" (tests that play millions of rounds) into <name>_long,
# whose tests carry the CTest label "long" so that the sanitizer pass can
# leave them out.
function(zb_add_tests name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB all_tests CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  set(unit_tests)
  set(long_tests)
  foreach(f ${all_tests})
    if(f MATCHES "_long_test\\.cpp$")
      list(APPEND long_tests ${f})
    else()
      list(APPEND unit_tests ${f})
    endif()
  endforeach()
  if(unit_tests)
    add_executable(${name} ${unit_tests})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen" DISCOVERY_TIMEOUT 60)
  endif()
  if(long_tests)
    add_executable(${name}_long ${long_tests})
    target_link_libraries(${name}_long PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name}_long PRIVATE ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name}_long DISCOVERY_MODE PRE_TEST PROPERTIES LABELS long TIMEOUT 1800
                         DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
