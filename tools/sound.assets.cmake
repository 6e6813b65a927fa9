# Tools for looking at the sound: the spectrum of a capture over time, and the sample clip in docs/.
add_executable(sound_spectrum ${CMAKE_SOURCE_DIR}/tools/sound_spectrum.cpp)
target_link_libraries(sound_spectrum PRIVATE vex_core)

add_executable(sound_clip ${CMAKE_SOURCE_DIR}/tools/sound_clip.cpp)
target_link_libraries(sound_clip PRIVATE vex_core)
