# 32-bit Raspberry Pi OS / Debian armhf (ARMv7 with hardware floating point).
set(PIMASK_TARGET_TRIPLET arm-linux-gnueabihf)
set(PIMASK_TARGET_PROCESSOR armv7l)
set(PIMASK_DEBIAN_ARCHITECTURE armhf)
set(PIMASK_QEMU qemu-arm-static qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
