# The animated demo flight of the README: the built-in demo replayed headless, as a GIF.
add_executable(demo_gif ${CMAKE_SOURCE_DIR}/tools/demo_gif.cpp
  ${CMAKE_SOURCE_DIR}/tools/gif_write.cpp ${CMAKE_SOURCE_DIR}/tools/headless_flight.cpp)
find_package(GIF REQUIRED)  # giflib, Debian libgif-dev
target_link_libraries(demo_gif PRIVATE vex_core GIF::GIF)

# `cmake --build build --target demo_picture` redraws docs/demo-flight.gif.
add_custom_target(demo_picture
  COMMAND demo_gif ${CMAKE_SOURCE_DIR}/docs/demo-flight.gif
  DEPENDS demo_gif
  COMMENT "Flying the built-in demo into docs/demo-flight.gif"
  VERBATIM)
