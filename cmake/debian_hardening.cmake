# Builds meant for Debian packages (the release preset and the Raspberry Pi
# cross builds) take the hardening flags Debian builds its own packages
# with, as dpkg-buildflags gives them for the target architecture with every
# hardening feature on: _FORTIFY_SOURCE, the stack protector, a read-only
# relocation table bound at start (-z relro -z now), and whatever else the
# release adds. The build type keeps choosing optimisation and debug
# information. Where dpkg-buildflags is missing (not a Debian system) the
# build goes on without them.
option(PIMASK_DEBIAN_HARDENING "Compile and link with dpkg-buildflags' hardening flags" OFF)

function(pimask_debian_build_flags variable kind)
    set(host_arch)
    if(PIMASK_DEBIAN_ARCHITECTURE)
        set(host_arch DEB_HOST_ARCH=${PIMASK_DEBIAN_ARCHITECTURE})
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${host_arch}
                ${PIMASK_DPKG_BUILDFLAGS} --get ${kind}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${status})")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimisation and debug information are the build type's.
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?)$")
    set(${variable} ${flags} PARENT_SCOPE)
endfunction()

if(PIMASK_DEBIAN_HARDENING)
    find_program(PIMASK_DPKG_BUILDFLAGS dpkg-buildflags)
    if(PIMASK_DPKG_BUILDFLAGS)
        pimask_debian_build_flags(cppflags CPPFLAGS)
        pimask_debian_build_flags(cxxflags CXXFLAGS)
        pimask_debian_build_flags(ldflags LDFLAGS)
        add_compile_options(${cppflags} ${cxxflags})
        add_link_options(${ldflags})
        message(STATUS "Debian's hardening flags: ${cppflags} ${cxxflags} ${ldflags}")
    else()
        message(STATUS "No dpkg-buildflags: built without Debian's hardening flags")
    endif()
endif()
