# Installs a file compressed as Debian wants man pages and changelogs: gzip -9
# without the file's name and time (-n), so that every build gives the same
# bytes. The compressed copy is made at build time, as <name>.gz.
include_guard(GLOBAL)
include(GNUInstallDirs)
find_program(PIMASK_GZIP gzip REQUIRED DOC "gzip, for the installed man pages and changelog")

# pimask_install_gzipped(<target> <file> <destination>)
function(pimask_install_gzipped target file destination)
    get_filename_component(name ${file} NAME)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
    set(output ${dir}/${name}.gz)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${file} ${dir}/${name}
        COMMAND ${PIMASK_GZIP} -9nf ${dir}/${name}
        DEPENDS ${file}
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
    install(FILES ${output} DESTINATION ${destination})
endfunction()
