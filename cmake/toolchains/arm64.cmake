# 64-bit Raspberry Pi OS / Debian arm64 (Pi 3, 4, 5).
set(PIMASK_TARGET_TRIPLET aarch64-linux-gnu)
set(PIMASK_TARGET_PROCESSOR aarch64)
set(PIMASK_DEBIAN_ARCHITECTURE arm64)
set(PIMASK_QEMU qemu-aarch64-static qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
