# The screen and drawing layer with buttons and timing. It reaches the
# handheld only through the platform's interface, so it links no host and its
# tests give it a fake handheld.
add_library(orbrand_screen clip.cpp surface.cpp blit.cpp input.cpp)
target_include_directories(orbrand_screen PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(orbrand_screen PUBLIC orbrand_handheld)

add_unit_test(orbrand_screen_test
  SOURCES tests/surface_test.cpp tests/clipping_test.cpp tests/blit_test.cpp tests/input_test.cpp
  LIBRARIES orbrand_screen)
