# The panel pictures (stores page, map symbols) and the head-up display pointers.
vex_asset(panel_gen panel_gen.cpp panel_pictures.cpp
  ${CMAKE_SOURCE_DIR}/assets/panel/panel_pictures.txt
  ${CMAKE_SOURCE_DIR}/assets/panel/hud_markers.txt)
