# zb_compile_together(<target>)
#
# Compiles the target's sources a few at a time (a unity build): the libraries
# outside the engine read the same large headers in every file. Two sources of
# such a library must not define the same name in their unnamed namespaces.
function(zb_compile_together target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
endfunction()

# zb_area_library(<name> DIR <folder> [QT] LIBS <libs...>)
#
# One library of a folder: every .cpp in <folder> (not its tests) goes into the
# static library <name>, which links <libs>. With QT, Qt's meta-object and form
# compilers run on it. When <folder>/tests exists, its tests become test
# programs linked with the library (see zb_add_tests; with QT, whose tests
# start a Qt application each, every test file runs in a process of its own). A folder
# that has no sources yet gives an interface library, so that others can link
# it before it grows.
function(zb_area_library name)
  cmake_parse_arguments(ARG "QT" "DIR" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(sources)
    add_library(${name} ${ZB_LIBRARY_KIND} ${sources})
    zb_compile_together(${name})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    if(ARG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
      # The windows' code does little work in the tests: in the sanitizer
      # tree it is compiled without optimisation, which takes a third less
      # time than -O1 on these Qt-heavy sources; the sanitizers watch it all
      # the same.
      if(ZB_SANITIZE)
        target_compile_options(${name} PRIVATE -O0)
      endif()
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
  if(EXISTS ${ARG_DIR}/tests)
    if(ARG_QT)
      set(CMAKE_AUTOMOC ON)
      zb_add_tests(${name}_tests APPLICATION DIR ${ARG_DIR}/tests LIBS ${name} Qt6::Test)
    else()
      zb_add_tests(${name}_tests DIR ${ARG_DIR}/tests LIBS ${name})
    endif()
  endif()
endfunction()

# zb_app_area(<area> [LOGIC_LIBS ...] [MODELS_LIBS ...] [WIDGETS_LIBS ...])
#
# The three libraries of a window area app/<area>:
#   zb_<area>_logic    logic/    what the windows decide; no Qt Widgets
#   zb_<area>_models   models/   Qt item models; link the logic
#   zb_<area>_widgets  widgets/  the windows; link the models
function(zb_app_area area)
  cmake_parse_arguments(ARG "" "" "LOGIC_LIBS;MODELS_LIBS;WIDGETS_LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  zb_area_library(zb_${area}_logic DIR ${dir}/logic LIBS ${ARG_LOGIC_LIBS})
  zb_area_library(zb_${area}_models DIR ${dir}/models QT LIBS zb_${area}_logic Qt6::Gui ${ARG_MODELS_LIBS})
  zb_area_library(zb_${area}_widgets DIR ${dir}/widgets QT
                  LIBS zb_${area}_models Qt6::Widgets ${ARG_WIDGETS_LIBS})
endfunction()
