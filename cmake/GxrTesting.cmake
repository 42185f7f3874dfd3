# gxr_add_test(<name> LABEL <logic|db|gui> SOURCES <files...> [LIBS <targets...>])
#
# One GoogleTest executable per call, its cases registered with CTest one by one so that
# `ctest -j` spreads them over the cores. LABEL tells the fast logic tests from the ones
# that need the database (db) or a screen (gui): `ctest -L logic` runs only the first kind.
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
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest ${main} GTest::gmock)
  set(props LABELS ${T_LABEL})
  if(T_LABEL STREQUAL "gui")
    list(APPEND props ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${props})
endfunction()
