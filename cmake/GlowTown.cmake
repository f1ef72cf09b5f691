# Shared build helpers: every module library and test goes through these, so flags stay in one place.

set(GT_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(GT_WERROR)
  list(APPEND GT_WARNINGS -Werror)
endif()
if(GT_JUMBO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A jumbo source includes the .cpp files, and g++ then takes a test fixture in an anonymous namespace
  # for a header's type used by the test classes. (clang has no such warning, and warns of the option.)
  list(APPEND GT_WARNINGS -Wno-subobject-linkage)
endif()
set(GT_SAN_FLAGS)
if(GT_SANITIZE)
  set(GT_SAN_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

# gt_add_library(name SOURCES ... DEPS ...)
# A static library rooted at the repo, so includes read "engine/core/object.h".
function(gt_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${GT_JUMBO} UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GT_WARNINGS})
  target_compile_options(${name} PUBLIC ${GT_SAN_FLAGS})
  target_link_options(${name} PUBLIC ${GT_SAN_FLAGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# The shared main() of test binaries (sets the dummy SDL drivers); made once, on first use.
function(gt_ensure_test_main)
  if(NOT TARGET gt_test_main)
    add_library(gt_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
    target_link_libraries(gt_test_main PUBLIC GTest::gtest)
    target_compile_options(gt_test_main PUBLIC ${GT_SAN_FLAGS})
    target_link_options(gt_test_main PUBLIC ${GT_SAN_FLAGS})
  endif()
endfunction()

# gt_add_test(name SOURCES ... DEPS ...)
# One GoogleTest binary; its cases are registered one by one so ctest -j spreads them over cores.
function(gt_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  gt_ensure_test_main()
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${GT_JUMBO} UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${name} PRIVATE ${GT_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} gt_test_main GTest::gtest)
  target_compile_definitions(${name} PRIVATE GT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                            GT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${A_LABELS}")
endfunction()

# gt_add_bench(name SOURCES ... DEPS ...)
function(gt_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${GT_WARNINGS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE GT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
