# gxr_add_test(<name> LABEL <logic|db|gui> SOURCES <files...> [LIBS <targets...>])
#
# One GoogleTest executable per call, its cases registered with CTest one by one so that
# `ctest -j` spreads them over the cores. LABEL tells the fast logic tests from the ones
# that need the database (db) or a screen (gui): `ctest -L logic` runs only the first kind.
#
# GXR_SOURCE_DIR (the source top, for fixtures and scripts) is defined for the sources that
# name it, or for all sources of the test when a header among SOURCES names it: an absolute
# path on the command line keeps ccache from reusing the object in another clone. A source
# that starts naming it needs CMake to run again (touch a CMakeLists.txt).
include(GoogleTest)
find_package(GTest REQUIRED)

function(gxr_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL MATCHES "^(logic|db|gui)$")
    message(FATAL_ERROR "gxr_add_test(${name}): LABEL must be logic, db or gui")
  endif()
  add_executable(${name} ${T_SOURCES})
  # Screen tests need a QApplication for the whole run: their main creates it.
  if(T_LABEL STREQUAL "gui")
    set(main test_main_gui)
  else()
    set(main GTest::gtest_main)
  endif()
  # Every test compiles with Qt Widgets and Qt Test, so that all of them share one
  # precompiled header.
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Widgets Qt6::Test GTest::gtest ${main} GTest::gmock)
  target_compile_options(${name} PRIVATE ${GXR_OPCOES_TESTE})
  gxr_pch(${name} teste)
  set(fontes_da_pasta)
  foreach(fonte IN LISTS T_SOURCES)
    get_filename_component(caminho ${fonte} ABSOLUTE)
    if(EXISTS ${caminho})
      file(STRINGS ${caminho} usa REGEX "GXR_SOURCE_DIR" LIMIT_COUNT 1)
      if(usa AND caminho MATCHES "\\.h$")
        set(fontes_da_pasta ${T_SOURCES})
      elseif(usa)
        list(APPEND fontes_da_pasta ${fonte})
      endif()
    endif()
  endforeach()
  if(fontes_da_pasta)
    set_property(SOURCE ${fontes_da_pasta} APPEND PROPERTY
      COMPILE_DEFINITIONS GXR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endif()
  set(props LABELS ${T_LABEL})
  if(T_LABEL STREQUAL "gui")
    list(APPEND props ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()
