# The launcher's title and prompt pictures, drawn from assets/pictures/launcher_*.pic into
# HLOAD.LOD and MLOAD2.LOD beside the launcher in the build tree.
add_executable(launcher_pictures ${CMAKE_SOURCE_DIR}/tools/launcher_pictures.cpp
  ${CMAKE_SOURCE_DIR}/tools/picture_canvas.cpp
  ${CMAKE_SOURCE_DIR}/tools/picture_text.cpp
  ${CMAKE_SOURCE_DIR}/tools/picture_script.cpp
  ${CMAKE_SOURCE_DIR}/tools/picture_png.cpp)
target_include_directories(launcher_pictures PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(launcher_pictures PRIVATE PNG::PNG)

file(GLOB LAUNCHER_PICTURE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/assets/pictures/*.pic ${CMAKE_SOURCE_DIR}/assets/pictures/*.txt)
set(LAUNCHER_PICTURE_FILES ${CMAKE_BINARY_DIR}/HLOAD.LOD ${CMAKE_BINARY_DIR}/MLOAD2.LOD)
add_custom_command(
  OUTPUT ${LAUNCHER_PICTURE_FILES}
  COMMAND launcher_pictures ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}
  DEPENDS launcher_pictures ${LAUNCHER_PICTURE_SOURCES}
  COMMENT "Drawing the launcher's pictures"
  VERBATIM)
add_custom_target(launcher_picture_files ALL DEPENDS ${LAUNCHER_PICTURE_FILES})

# `cmake --build build --target launcher_previews` redraws docs/art/launcher_*.png.
add_custom_target(launcher_previews
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_SOURCE_DIR}/docs/art
  COMMAND launcher_pictures ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}
          ${CMAKE_SOURCE_DIR}/docs/art
  DEPENDS launcher_pictures ${LAUNCHER_PICTURE_SOURCES}
  COMMENT "Drawing the launcher's previews into docs/art"
  VERBATIM)
