# kdl_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS label ...])
# A GoogleTest executable registered with ctest, one ctest entry per test case; LABELS select
# them with ctest -L.
function(kdl_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60)
  # The environment is set by a script ctest includes after the discovered tests: a list passed
  # through gtest_discover_tests' PROPERTIES loses all but its first item.
  set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_environment.cmake)
  file(WRITE ${environment_script}
    "if(${T_NAME}_TESTS)\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT\n"
    "    \"KDL_SOURCE_DIR=${PROJECT_SOURCE_DIR};KDL_BINARY_DIR=${PROJECT_BINARY_DIR}\")\n"
    "  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES LABELS \"${T_LABELS}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()

# Every subfolder of the current folder that has a CMakeLists.txt.
function(kdl_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
include(KdlEmbedLayouts)

# The reports print in Arial, measured with the metric-compatible Liberation Sans: without it
# fontconfig would measure another font and the reports would wrap differently.
function(kdl_check_report_fonts)
  find_program(KDL_FC_MATCH fc-match)
  if(KDL_FC_MATCH)
    execute_process(COMMAND ${KDL_FC_MATCH} -f "%{family}" Arial OUTPUT_VARIABLE family ERROR_QUIET)
  endif()
  if(NOT family MATCHES "Liberation Sans")
    message(FATAL_ERROR "Arial must resolve to Liberation Sans for the reports to print as designed: "
      "install the fonts (Debian: fontconfig fonts-liberation2 fonts-ipafont-gothic, or scripts/install-deps).")
  endif()
endfunction()
