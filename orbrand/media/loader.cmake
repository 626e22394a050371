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

