# One static library per source folder, its sources globbed, and one test program per test folder.

set(GRIMSTRIDE_WARNINGS -Wall -Wextra)
set(GRIMSTRIDE_PCH_HEADERS <vector> <string> <memory> <functional> <unordered_map> <algorithm> <cmath>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# grimstride_pch(target [headers...]): the shared precompiled headers (and any extra), unless
# GRIMSTRIDE_PCH is off.
function(grimstride_pch target)
  if(GRIMSTRIDE_PCH)
    target_precompile_headers(${target} PRIVATE ${GRIMSTRIDE_PCH_HEADERS} ${ARGN})
    # clang stamps its precompiled headers with the time they were built, and ccache never
    # reuses a unit that includes a stamped one.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
endfunction()

function(grimstride_flags target)
  target_compile_options(${target} PRIVATE ${GRIMSTRIDE_WARNINGS})
  target_compile_definitions(${target} PUBLIC GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
  if(GRIMSTRIDE_DEBUG_BUILD)
    target_compile_definitions(${target} PUBLIC GRIMSTRIDE_DEBUG_BUILD=1)
  endif()
  if(GRIMSTRIDE_FUZZ)
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(GRIMSTRIDE_SANITIZE)
    target_compile_definitions(${target} PUBLIC GRIMSTRIDE_SANITIZE=1)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow
        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

# grimstride_module(NAME name DIR dir [DEPS ...] [SOURCES ...]): a static library of dir's *.cpp files.
function(grimstride_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${M_NAME} STATIC ${sources} ${M_SOURCES})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  grimstride_pch(${M_NAME})
  grimstride_flags(${M_NAME})
endfunction()

# grimstride_tests(NAME name DIR dir DEPS ...): one GoogleTest program, each case its own ctest test.
function(grimstride_tests)
  cmake_parse_arguments(T "" "NAME;DIR;TIMEOUT" "DEPS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} grimstride_test_support GTest::gtest_main GTest::gmock)
  grimstride_pch(${T_NAME} <gtest/gtest.h>)
  grimstride_flags(${T_NAME})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "GRIMSTRIDE_ASSETS=${GRIMSTRIDE_ASSETS_DIR};LP_NUM_THREADS=2")
endfunction()

function(grimstride_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_DEPS} benchmark::benchmark)
  grimstride_flags(${B_NAME})
endfunction()

# grimstride_header_check(target): compiles every header of engine/, game/ and app/ on its own,
# with the include paths of iTarget and never a precompiled header, so a header that uses what it does
# not include fails the build. One object library: its units compile in parallel and each is cached.
function(grimstride_header_check target)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
      ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/app/*.h)
  set(units)
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} name)
    set(unit ${CMAKE_BINARY_DIR}/header_check/${name}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
    list(APPEND units ${unit})
  endforeach()
  add_library(grimstride_header_check OBJECT ${units})
  target_link_libraries(grimstride_header_check PRIVATE ${target})
  grimstride_flags(grimstride_header_check)
endfunction()
