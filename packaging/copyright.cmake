# Install script: writes the copyright file, the licence with the font
# licence's source path (assets/OFL-1.1.txt) replaced by its installed one.
# Set before it runs: pimask_license (the LICENSE file), pimask_docdir.
if(IS_ABSOLUTE "${pimask_docdir}")
    set(docdir "${pimask_docdir}")
else()
    set(docdir "${CMAKE_INSTALL_PREFIX}/${pimask_docdir}")
endif()
file(READ "${pimask_license}" text)
set(source_path "assets/OFL-1.1.txt")
string(FIND "${text}" "${source_path}" found)
if(found EQUAL -1)
    message(FATAL_ERROR "${pimask_license} no longer names ${source_path}")
endif()
string(REPLACE "${source_path} (installed beside this file)" "${docdir}/OFL-1.1.txt" text "${text}")
string(REPLACE "${source_path}" "${docdir}/OFL-1.1.txt" text "${text}")
set(copyright "$ENV{DESTDIR}${docdir}/copyright")
message(STATUS "Installing: ${copyright}")
file(WRITE "${copyright}" "${text}")
