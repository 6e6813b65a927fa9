# The picture sets of the world objects, rasterised from the vector sources in assets/sprites/.
file(GLOB VEX_SPRITE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.txt)
vex_asset(sprite_gen sprite_gen.cpp sprite_data.cpp ${VEX_SPRITE_SOURCES})
target_sources(sprite_gen PRIVATE
  ${CMAKE_SOURCE_DIR}/tools/sprite_parse.cpp
  ${CMAKE_SOURCE_DIR}/tools/sprite_model.cpp
  ${CMAKE_SOURCE_DIR}/tools/sprite_raster.cpp
  ${CMAKE_SOURCE_DIR}/tools/sprite_encode.cpp)

# The picture sheet: every set at levels 0, 3, 7 and 15 and every rotation, for looking at.
add_executable(sprite_sheet ${CMAKE_SOURCE_DIR}/tools/sprite_sheet.cpp)
target_link_libraries(sprite_sheet PRIVATE vex_core)

# Scenes of the world drawn through the object pass, for looking at the pictures in place.
add_executable(sprite_scenes ${CMAKE_SOURCE_DIR}/tools/sprite_scenes.cpp
  ${CMAKE_SOURCE_DIR}/tools/screen_png.cpp)
target_link_libraries(sprite_scenes PRIVATE vex_core)

# Each object alone in the view at every distance level, for judging the sets from near to far.
add_executable(sprite_ladder ${CMAKE_SOURCE_DIR}/tools/sprite_ladder.cpp
  ${CMAKE_SOURCE_DIR}/tools/screen_png.cpp)
target_link_libraries(sprite_ladder PRIVATE vex_core)
