# pimask_render_svg: draws an SVG into a JPEG or PNG of an exact size. A build
# tool: it runs on the machine that builds, never on the target.
add_executable(pimask_render_svg ${CMAKE_CURRENT_LIST_DIR}/render_svg.cpp)
target_link_libraries(pimask_render_svg PRIVATE Qt6::Svg Qt6::Gui pimask_warnings)
