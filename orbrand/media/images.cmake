# Picture decoders: PCX and TGA, from files and from bytes in memory, into
# the screen's format.
add_library(orbrand_images
  decoding.cpp
  pcx.cpp
  tga.cpp
)
target_include_directories(orbrand_images PUBLIC ${PROJECT_SOURCE_DIR})

# The fixtures are read from the source tree.
add_unit_test(orbrand_images_test
  SOURCES tests/byte_reader_test.cpp tests/pcx_test.cpp tests/tga_test.cpp
  LIBRARIES orbrand_images)
target_compile_definitions(orbrand_images_test
  PRIVATE IMAGE_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures")

# libFuzzer targets, seeded from the fixtures.
add_fuzz_test(fuzz_orbrand_pcx SOURCE fuzz/pcx_fuzzer.cpp LIBRARIES orbrand_images
              SEEDS tests/fixtures/pcx INSTRUMENT pcx.cpp)
add_fuzz_test(fuzz_orbrand_tga SOURCE fuzz/tga_fuzzer.cpp LIBRARIES orbrand_images
              SEEDS tests/fixtures/tga INSTRUMENT tga.cpp)
