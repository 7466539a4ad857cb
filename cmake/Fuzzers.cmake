# The libFuzzer targets are a second configuration of this source tree in <build>/fuzz, compiled by
# clang with AddressSanitizer and UndefinedBehaviorSanitizer; the default target builds it whenever
# clang can link a fuzzer here. GRIMSTRIDE_FUZZ_BIN_DIR is where the programs land, empty when not.
set(GRIMSTRIDE_FUZZ_BIN_DIR "")
if(NOT GRIMSTRIDE_BUILD_FUZZERS)
  return()
endif()
find_program(GRIMSTRIDE_CLANGXX NAMES clang++ clang++-14)
find_program(GRIMSTRIDE_CLANG NAMES clang clang-14)
if(NOT GRIMSTRIDE_CLANGXX OR NOT GRIMSTRIDE_CLANG)
  message(STATUS "Fuzz targets: not built (no clang)")
  return()
endif()
set(probe_dir ${CMAKE_BINARY_DIR}/fuzz-probe)
file(MAKE_DIRECTORY ${probe_dir})
file(WRITE ${probe_dir}/probe.cpp
     "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
execute_process(COMMAND ${GRIMSTRIDE_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe_dir}/probe.cpp -o ${probe_dir}/probe
                RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
if(NOT probe_result EQUAL 0)
  message(STATUS "Fuzz targets: not built (${GRIMSTRIDE_CLANGXX} cannot link -fsanitize=fuzzer: libclang-rt-14-dev?)")
  return()
endif()
message(STATUS "Fuzz targets: built with ${GRIMSTRIDE_CLANGXX} in ${CMAKE_BINARY_DIR}/fuzz")
include(ExternalProject)
ExternalProject_Add(grimstride_fuzzers
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${GRIMSTRIDE_CLANGXX}
               -DCMAKE_C_COMPILER=${GRIMSTRIDE_CLANG} -DGRIMSTRIDE_FUZZ=ON
               -DGRIMSTRIDE_DEBUG_BUILD=${GRIMSTRIDE_DEBUG_BUILD}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD OFF)
set(GRIMSTRIDE_FUZZ_BIN_DIR ${CMAKE_BINARY_DIR}/fuzz/bin)
