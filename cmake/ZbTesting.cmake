# zb_add_tests(<prefix> DIR <folder> LIBS <libs...>)
#
# Every "<x>_test.cpp" in <folder> becomes the test program <prefix>_<x>;
# programs built from "<x>_long_test.cpp" (tests that play millions of
# rounds) carry the CTest label "long" so that the sanitizer pass can leave
# them out, all others the label "unit".
function(zb_add_tests prefix)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  file(GLOB test_files CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  set(programs)
  foreach(f ${test_files})
    get_filename_component(stem ${f} NAME_WE)
    set(name ${prefix}_${stem})
    add_executable(${name} ${f})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    if(stem MATCHES "_long_test$")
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
