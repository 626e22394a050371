# Fuzz targets. libFuzzer comes with clang, and the sanitizer build is where
# its findings (overflows, leaks, undefined behaviour) are reported, so fuzz
# targets exist only in the clang sanitizer build.
if(SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(FUZZING ON)
else()
  set(FUZZING OFF)
endif()

# add_fuzz_test(<name> SOURCE <fuzzer source> LIBRARIES <library>...
#               SEEDS <directory> [INSTRUMENT <library source>...])
#
# Builds the fuzz target <name> and a CTest test of the same name that runs
# it for 20 seconds on a fresh temporary corpus, seeded from SEEDS (libFuzzer
# writes only into the first corpus folder, so the seeds stay untouched).
# Crashing inputs land in the test's build folder. Coverage feedback has to
# come from the code under test, not only from the fuzz target: INSTRUMENT
# names the library sources it exercises, which are then compiled with
# libFuzzer's instrumentation in the directory that builds their library.
function(add_fuzz_test name)
  if(NOT FUZZING)
    return()
  endif()
  cmake_parse_arguments(arg "" "SOURCE;SEEDS" "LIBRARIES;INSTRUMENT" ${ARGN})
  foreach(source IN LISTS arg_INSTRUMENT)
    get_filename_component(source ${source} ABSOLUTE)
    get_filename_component(directory ${source} DIRECTORY)
    set_property(SOURCE ${source} DIRECTORY ${directory}
                 APPEND PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
  endforeach()
  add_executable(${name} ${arg_SOURCE})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  get_filename_component(seeds ${arg_SEEDS} ABSOLUTE)
  add_test(NAME ${name}
           COMMAND ${PROJECT_SOURCE_DIR}/cmake/run_fuzzer.sh $<TARGET_FILE:${name}> ${seeds}
                   -max_total_time=20 -timeout=10 -rss_limit_mb=2048
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
