# SPDX-License-Identifier: GPL-3.0-or-later
# One test executable per unit, registered with CTest. Widget tests run on the
# offscreen platform, so the suite needs no display.
#
#   kelvane_add_test(NAME model_numbertext SOURCES numbertext_test.cpp LIBS kelvane_model)
#   kelvane_add_test(NAME ui_mainwindow SOURCES ... LIBS kelvane_ui QT)

# Compile options for the test executables alone, after the build's own. CI
# compiles them unoptimised (-O0): they only drive the libraries, which keep
# their optimisation, and they compile in half the time.
set(KELVANE_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options for the test executables")

function(kelvane_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_compile_options(${T_NAME} PRIVATE ${KELVANE_TEST_COMPILE_OPTIONS})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} kelvane_testsupport_qt GTest::gtest)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} kelvane_testsupport GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()
