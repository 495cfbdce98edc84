# Each target lets its users include its own headers, as "folder/name.h", and
# no other folder of the source tree: its include directory, in the build
# tree, holds nothing but a link to its folder (or to the few headers it
# shares), so that including a header means linking the target that has it.
#
#   pimask_export_headers(TARGET FOLDER [HEADER...])
#
# FOLDER is a folder under the source root ("core", "tests"); with HEADERs,
# only those of its headers are exported. Where the file system makes no
# links, the whole source root is exported instead: the build still works,
# only the boundaries are no longer enforced.
function(pimask_export_headers target folder)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    set(links ${folder})
    if(ARGN)
        list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE links)
    endif()
    set(exported ${root})
    foreach(link IN LISTS links)
        set(source ${PROJECT_SOURCE_DIR}/${link})
        set(destination ${root}/${link})
        cmake_path(GET destination PARENT_PATH parent)
        file(MAKE_DIRECTORY ${parent})
        if(IS_SYMLINK ${destination})
            file(READ_SYMLINK ${destination} current)
            if(NOT current STREQUAL source)
                file(REMOVE ${destination})
            endif()
        endif()
        if(NOT EXISTS ${destination})
            file(CREATE_LINK ${source} ${destination} RESULT failed SYMBOLIC)
            if(NOT failed EQUAL 0)
                set(exported ${PROJECT_SOURCE_DIR})
            endif()
        endif()
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${exported})
    else()
        target_include_directories(${target} PUBLIC ${exported})
    endif()
endfunction()
