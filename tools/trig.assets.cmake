# The sine and tangent tables of the 3D maths (16384 entries each, first quadrant).
vex_asset(gen_trig_tables trig_tables.cpp trig_tables.cpp)
