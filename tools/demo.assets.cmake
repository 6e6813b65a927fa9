# The built-in demo flight: key changes as text, compiled into the demo buffer's start.
vex_asset(gen_demo demo_gen.cpp builtin_demo.cpp ${CMAKE_SOURCE_DIR}/assets/demo/flight.txt)
