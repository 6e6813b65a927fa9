# The labelled cockpit of docs/: the game flown headless, its screen named part by part.
add_executable(cockpit_labels ${CMAKE_SOURCE_DIR}/tools/cockpit_labels.cpp
  ${CMAKE_SOURCE_DIR}/tools/label_layout.cpp ${CMAKE_SOURCE_DIR}/tools/rgb_sheet.cpp
  ${CMAKE_SOURCE_DIR}/tools/headless_flight.cpp)
target_link_libraries(cockpit_labels PRIVATE vex_core)

# `cmake --build build --target cockpit_picture` redraws docs/cockpit-labelled.png.
add_custom_target(cockpit_picture
  COMMAND cockpit_labels ${CMAKE_SOURCE_DIR}/docs/cockpit-labelled.png
  DEPENDS cockpit_labels
  COMMENT "Flying the cockpit picture into docs/cockpit-labelled.png"
  VERBATIM)
