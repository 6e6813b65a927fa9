# Asset generation. Every generator is a host tool built from tools/*.cpp that reads
# editable sources from assets/ and writes a .cpp of constant tables into the build tree.
# Register a generator with vex_asset(NAME TOOL_SOURCE OUTPUT INPUTS...).
set(VEX_GENERATED_SOURCES "")

function(vex_asset name tool_src output)
  set(inputs ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/tools/${tool_src})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  add_custom_command(
    OUTPUT ${VEX_GEN_DIR}/${output}
    COMMAND ${name} ${CMAKE_SOURCE_DIR}/assets ${VEX_GEN_DIR}/${output}
    DEPENDS ${name} ${inputs}
    COMMENT "Generating ${output}"
    VERBATIM)
  set(VEX_GENERATED_SOURCES ${VEX_GENERATED_SOURCES} ${VEX_GEN_DIR}/${output} PARENT_SCOPE)
endfunction()

# Each asset family registers itself in its own file tools/*.assets.cmake.
file(GLOB VEX_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*.assets.cmake)
foreach(f ${VEX_ASSET_FILES})
  include(${f})
endforeach()
