# For a cross build: the programs that run on the build machine, built from
# this same source tree by a native configuration of it (PIMASK_HOST_TOOLS_ONLY)
# in <build>/host-tools:
#   pimask_render_svg   draws the pictures and icons at build time;
#   pimask_native_cli   the build machine's pimask-cli, whose output the
#                       tests compare with the target's.
include(ExternalProject)

set(pimask_host_dir ${CMAKE_BINARY_DIR}/host-tools)
set(pimask_host_render_svg ${pimask_host_dir}/pimask_render_svg)
set(pimask_host_cli ${pimask_host_dir}/cli/pimask-cli)

ExternalProject_Add(pimask_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${pimask_host_dir}
    CMAKE_ARGS
        -DCMAKE_BUILD_TYPE=Release
        -DPIMASK_HOST_TOOLS_ONLY=ON
        -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
    # The environment of the cross configuration must not reach the native one.
    CMAKE_CACHE_ARGS -DCMAKE_TOOLCHAIN_FILE:FILEPATH=
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${pimask_host_render_svg} ${pimask_host_cli})

add_executable(pimask_render_svg IMPORTED GLOBAL)
set_target_properties(pimask_render_svg PROPERTIES IMPORTED_LOCATION ${pimask_host_render_svg})
add_dependencies(pimask_render_svg pimask_host_tools)

add_executable(pimask_native_cli IMPORTED GLOBAL)
set_target_properties(pimask_native_cli PROPERTIES IMPORTED_LOCATION ${pimask_host_cli})
add_dependencies(pimask_native_cli pimask_host_tools)
