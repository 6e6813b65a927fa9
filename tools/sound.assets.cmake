# Tools for looking at the sound: the pitches of a capture over time, and the sample clip in docs/.
add_executable(sound_picture ${CMAKE_SOURCE_DIR}/tools/sound_picture.cpp)
target_link_libraries(sound_picture PRIVATE vex_core)

add_executable(sound_clip ${CMAKE_SOURCE_DIR}/tools/sound_clip.cpp)
target_link_libraries(sound_clip PRIVATE vex_core)
