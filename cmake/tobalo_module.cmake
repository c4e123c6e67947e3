# One folder, one static library: every .cpp in the folder is a source, except
# *_test.cpp (collected into <target>_tests, run by CTest) and *_bench.cpp
# (collected into <target>_bench). Adding a file never needs a CMake edit.
function(tobalo_module target dir)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  # Recorded for the include direction check.
  set_property(GLOBAL APPEND PROPERTY TOBALO_MODULES ${target})
  set_property(GLOBAL PROPERTY TOBALO_MODULE_DIR_${target} ${dir})
  set_property(GLOBAL PROPERTY TOBALO_MODULE_DEPS_${target} ${M_DEPS})
  set_property(GLOBAL PROPERTY TOBALO_MODULE_TEST_DEPS_${target} ${M_TEST_DEPS})
  set(dir ${PROJECT_SOURCE_DIR}/${dir})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  file(GLOB benches CONFIGURE_DEPENDS ${dir}/*_bench.cpp)
  list(REMOVE_ITEM sources ${tests} ${benches} ${dir}/main.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC tobalo_options ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE tobalo_options ${M_DEPS})
  endif()
  if(tests AND BUILD_TESTING)
    add_executable(${target}_tests ${tests})
    target_link_libraries(${target}_tests PRIVATE ${target} ${M_TEST_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target}_tests PRIVATE TOBALO_BINARY_DIR="${PROJECT_BINARY_DIR}")
    target_compile_options(${target}_tests PRIVATE ${TOBALO_TEST_COMPILE_OPTIONS})
    # Compiled a few files at a time (names in a test file's anonymous namespace must not repeat
    # another's of its module): the GoogleTest headers are then parsed once per batch, not per file.
    set_target_properties(${target}_tests PROPERTIES UNITY_BUILD ${TOBALO_UNITY_TESTS})
    gtest_discover_tests(${target}_tests DISCOVERY_TIMEOUT 60)
  endif()
  if(benches AND TOBALO_BENCH)
    add_executable(${target}_bench ${benches})
    target_link_libraries(${target}_bench PRIVATE ${target} benchmark::benchmark)
  endif()
endfunction()

# A CTest that fails when a file includes a header of a module that is neither its own nor one
# its module reaches through DEPS (tests also through TEST_DEPS). Reads the module table written
# here at configure time; scripts/check-include-direction.cmake does the reading.
function(tobalo_include_direction_check name)
  get_property(modules GLOBAL PROPERTY TOBALO_MODULES)
  set(table "set(MODULES ${modules})\n")
  foreach(m ${modules})
    get_property(dir GLOBAL PROPERTY TOBALO_MODULE_DIR_${m})
    get_property(deps GLOBAL PROPERTY TOBALO_MODULE_DEPS_${m})
    get_property(test_deps GLOBAL PROPERTY TOBALO_MODULE_TEST_DEPS_${m})
    # Only our own modules count; packages carry no headers of ours.
    list(FILTER deps EXCLUDE REGEX "::")
    list(FILTER test_deps EXCLUDE REGEX "::")
    string(APPEND table "set(DIR_${m} ${dir})\nset(DEPS_${m} ${deps})\nset(TEST_DEPS_${m} ${test_deps})\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/module_table.cmake "${table}")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DTABLE=${PROJECT_BINARY_DIR}/module_table.cmake -DROOT=${PROJECT_SOURCE_DIR}
                   -P ${PROJECT_SOURCE_DIR}/scripts/check-include-direction.cmake)
endfunction()
