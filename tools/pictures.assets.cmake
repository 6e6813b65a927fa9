# The full-screen pictures (cockpit and its mask, menu, mission list, mission complete), drawn
# from the sources in assets/pictures/.
file(GLOB VEX_PICTURE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/pictures/*.pic ${CMAKE_SOURCE_DIR}/assets/pictures/*.txt)
vex_asset(gen_pictures gen_pictures.cpp builtin_pictures.cpp ${VEX_PICTURE_SOURCES})
target_sources(gen_pictures PRIVATE
  ${CMAKE_SOURCE_DIR}/tools/picture_canvas.cpp
  ${CMAKE_SOURCE_DIR}/tools/picture_text.cpp
  ${CMAKE_SOURCE_DIR}/tools/picture_script.cpp
  ${CMAKE_SOURCE_DIR}/tools/picture_png.cpp
  ${CMAKE_SOURCE_DIR}/tools/picture_preview.cpp)
target_link_libraries(gen_pictures PRIVATE PNG::PNG)

# The full-screen pictures in use (menu, briefing, debriefing, cockpit in flight), drawn by the
# game's own code on a headless machine.
add_executable(picture_scenes ${CMAKE_SOURCE_DIR}/tools/picture_scenes.cpp
  ${CMAKE_SOURCE_DIR}/tools/screen_png.cpp)
target_link_libraries(picture_scenes PRIVATE vex_core)

# `cmake --build build --target art_previews` redraws the PNG previews in docs/art/ (each
# pixel doubled): the pictures alone, from their sources, and the pictures in use.
add_custom_target(art_previews
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/art
  COMMAND gen_pictures --preview ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/docs/art 2
  COMMAND picture_scenes ${CMAKE_SOURCE_DIR}/docs/art 2,2
  DEPENDS gen_pictures picture_scenes ${VEX_PICTURE_SOURCES}
  COMMENT "Drawing the picture previews into docs/art"
  VERBATIM)
