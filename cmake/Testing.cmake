# tavimo_test(NAME SOURCES ... LIBS ... [GUI] [DISPLAY] [AUDIO] [TIMEOUT s] [ENV k=v ...])
#   GUI     : the test links Qt Widgets and runs with its own QApplication (tests/support GuiMain)
#   DISPLAY : run on the X display the test runner provides instead of the offscreen platform
#   AUDIO   : the test plays or records sound on the test environment's one null sink, so no
#             two such tests run at once
function(tavimo_test name)
  cmake_parse_arguments(T "GUI;DISPLAY;AUDIO" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_GUI)
    target_link_libraries(${name} PRIVATE tavimo_test_support_gui ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE tavimo_test_support GTest::gtest_main ${T_LIBS})
  endif()
  target_compile_definitions(${name} PRIVATE
    TAVIMO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAVIMO_BIN_DIR="${TAVIMO_BIN_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(env "QTEST_FUNCTION_TIMEOUT=240000" ${T_ENV})
  if(NOT T_DISPLAY)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
  if(T_AUDIO)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK audio)
  endif()
  add_dependencies(${name} program_data)
endfunction()

# tavimo_bench(NAME SOURCES ... LIBS ...): a benchmark program run by `make bench`, never by ctest.
# It prints its own figures next to their goals.
function(tavimo_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchbin)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  target_compile_definitions(${name} PRIVATE
    TAVIMO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TAVIMO_BIN_DIR="${TAVIMO_BIN_DIR}")
  add_dependencies(${name} program_data)
endfunction()
