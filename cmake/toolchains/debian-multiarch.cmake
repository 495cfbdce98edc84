# Cross build against a Debian multiarch installation: the target's libraries
# (qt6-base-dev:ARCH, ...) sit beside the build machine's own under
# /usr/lib/<triplet>, and crossbuild-essential-ARCH gives the compilers.
# Included by the per-architecture toolchain files, which set
# PIMASK_TARGET_TRIPLET, PIMASK_TARGET_PROCESSOR, PIMASK_DEBIAN_ARCHITECTURE
# and PIMASK_QEMU (the emulator's names, the static one first) first.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${PIMASK_TARGET_PROCESSOR})
set(CMAKE_C_COMPILER ${PIMASK_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${PIMASK_TARGET_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PIMASK_TARGET_TRIPLET})

# Everything is installed in the one root, so search it as usual: CMake looks
# under lib/<triplet> for the target's libraries and packages.
set(CMAKE_FIND_ROOT_PATH /)

# pkg-config must report the target's .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${PIMASK_TARGET_TRIPLET}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# moc and rcc come from the build machine's Qt (qt6-base-dev-tools).
if(NOT DEFINED QT_HOST_PATH)
    execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
        OUTPUT_VARIABLE pimask_build_triplet OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(QT_HOST_PATH /usr CACHE PATH "Root of the build machine's Qt")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${pimask_build_triplet}/cmake CACHE PATH
        "CMake packages of the build machine's Qt")
endif()

# The target's programs (tests, gtest's test listing) run under qemu-user;
# the dynamic loader and libraries come from the multiarch packages.
find_program(PIMASK_QEMU_PROGRAM NAMES ${PIMASK_QEMU} NO_CMAKE_FIND_ROOT_PATH)
if(NOT PIMASK_QEMU_PROGRAM)
    message(FATAL_ERROR "None of ${PIMASK_QEMU} found: install qemu-user-static "
        "(Debian 12) or qemu-user (Debian 13)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${PIMASK_QEMU_PROGRAM})

# The Debian package's Architecture field.
set(PIMASK_DEBIAN_ARCHITECTURE ${PIMASK_DEBIAN_ARCHITECTURE} CACHE STRING
    "Debian architecture of the package")
