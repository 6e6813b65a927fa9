# Tools for looking at the sound: a spectrogram of a capture, and the sample clip in docs/.
add_executable(spectrogram ${CMAKE_SOURCE_DIR}/tools/spectrogram.cpp)
target_link_libraries(spectrogram PRIVATE vex_core)

add_executable(sound_clip ${CMAKE_SOURCE_DIR}/tools/sound_clip.cpp)
target_link_libraries(sound_clip PRIVATE vex_core)
