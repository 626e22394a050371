# The one trace function of the game: diagnostic lines, silent unless asked
# for.
add_library(orbrand_trace trace.cpp)
target_include_directories(orbrand_trace PUBLIC ${PROJECT_SOURCE_DIR})

# The asset loader: the image registry, loading pictures from the artwork
# folder or their built-in copies, the sets derived from them and the
# whole-picture operations.
add_library(orbrand_loader artwork.cpp asset_loader.cpp image_operations.cpp image_registry.cpp)
target_include_directories(orbrand_loader PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orbrand_loader PUBLIC orbrand_images orbrand_screen orbrand_assets
                                            orbrand_trace)


# The fixtures are read from the source tree.
add_unit_test(orbrand_loader_test
  SOURCES tests/image_registry_test.cpp tests/image_operations_test.cpp
          tests/asset_loader_test.cpp tests/artwork_test.cpp
  LIBRARIES orbrand_loader)
target_compile_definitions(orbrand_loader_test
  PRIVATE IMAGE_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures")

# The real program, run headless.
add_unit_test(orbrand_program_test SOURCES tests/program_test.cpp
              LIBRARIES orbrand_loader test_support)
target_compile_definitions(orbrand_program_test PRIVATE ORBRAND_PROGRAM="$<TARGET_FILE:orbrand>")
add_dependencies(orbrand_program_test orbrand)
