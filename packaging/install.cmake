# The installed game: where each file goes, and the icons drawn for the menu entry.
#
#   PREFIX/games/vex, PREFIX/games/launcher       the programs
#   PREFIX/share/games/vex/HLOAD.LOD, MLOAD2.LOD  the launcher's pictures
#   PREFIX/share/man/man6/vex.6, launcher.6       the manual pages
#   PREFIX/share/applications/ID.desktop          the menu entry (starts the launcher)
#   PREFIX/share/icons/hicolor/NxN/apps/ID.png    the icon at the usual sizes
#   PREFIX/share/metainfo/ID.metainfo.xml         the AppStream metadata
#
# A program finds the data folder from its own folder (game_dirs.cpp), so any PREFIX works;
# the player's files never go under PREFIX (see vex(6), FILES).
set(VEX_APP_ID org.vexgame.vex)
set(VEX_INSTALL_GAMESDIR games)
set(VEX_INSTALL_DATADIR share/games/vex)
file(RELATIVE_PATH VEX_DATA_FROM_BIN /${VEX_INSTALL_GAMESDIR} /${VEX_INSTALL_DATADIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/vex/platform/machine/game_dirs.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS VEX_DATA_FROM_BIN="${VEX_DATA_FROM_BIN}")

# The icon, drawn from the launcher's title picture by tools/icon_gen.cpp.
set(VEX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(VEX_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_executable(icon_gen ${CMAKE_SOURCE_DIR}/tools/icon_gen.cpp)
target_link_libraries(icon_gen PRIVATE PNG::PNG)
set(VEX_ICON_FILES)
foreach(size ${VEX_ICON_SIZES})
  list(APPEND VEX_ICON_FILES ${VEX_ICON_DIR}/vex-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${VEX_ICON_FILES} ${VEX_ICON_DIR}/icons-preview.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VEX_ICON_DIR}
  COMMAND icon_gen ${CMAKE_BINARY_DIR}/HLOAD.LOD ${VEX_ICON_DIR} ${VEX_ICON_SIZES}
  DEPENDS icon_gen ${CMAKE_BINARY_DIR}/HLOAD.LOD
  COMMENT "Drawing the desktop icons from the title picture"
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${VEX_ICON_FILES})
add_dependencies(desktop_icons launcher_picture_files)

include(GNUInstallDirs)
install(TARGETS vex RUNTIME DESTINATION ${VEX_INSTALL_GAMESDIR})
if(TARGET launcher)
  install(TARGETS launcher RUNTIME DESTINATION ${VEX_INSTALL_GAMESDIR})
  install(FILES ${LAUNCHER_PICTURE_FILES} DESTINATION ${VEX_INSTALL_DATADIR})
endif()
install(FILES ${CMAKE_SOURCE_DIR}/docs/man/vex.6 ${CMAKE_SOURCE_DIR}/docs/man/launcher.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${VEX_ICON_SIZES})
  install(FILES ${VEX_ICON_DIR}/vex-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${VEX_APP_ID}.png)
endforeach()
