#!/usr/bin/env bash
# Installs the Debian packages the build needs, and (without --build-only)
# those the tests and tools need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail
source "$(dirname "$0")/lib/apt.sh"
llvm=$(llvm_version)

# What building and running the program needs.
BUILD_PACKAGES=(
    build-essential
    cmake
    ninja-build
    pkg-config
    qt6-base-dev
    qt6-svg-dev         # renders our SVG artwork at build time
    "$(qt_svg_plugin_package)" # and at run time
    libxcb1-dev         # the clipboard keeper; the window watches X11 for its own window's destruction
    libwayland-dev      # the clipboard keeper on native Wayland (data-control)
    python3
    python3-fonttools   # cuts the embedded font down at build time
    fonts-noto-cjk      # the embedded font's source
    libfontconfig-dev   # the window loads the font configuration itself
    fonts-dejavu-core   # the wiring sheet's text, as its SVG names it
)

# What the tests, checks, benchmarks and the package test need on top.
TEST_PACKAGES=(
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    libxcb-damage0-dev  # the start-up benchmark sees the first frame through DAMAGE
    xvfb
    xdotool
    xclip
    xfce4-settings      # xfsettingsd: a real clipboard manager for the end-to-end test
    weston              # a Wayland compositor beside Xvfb
    sway                # wlroots compositors with XWayland, as on Raspberry Pi OS
    xwayland
    wl-clipboard        # wl-copy and wl-paste: a Wayland program's side of the clipboard
    wtype               # keys typed through a compositor's virtual keyboard
    wlr-randr           # labwc's headless output set to 1920x1080
    grim                # a screenshot of a compositor's output: labwc's frame as seen
    qt6-wayland         # Qt's Wayland platform: not picked beside an X server; no compositor fails clearly
    dbus-daemon         # the session bus xfsettingsd wants
    imagemagick
    openbox             # a window manager, for the window destroyed while framed
    x11-utils           # xprop, to see that the window manager runs
    x11-xserver-utils   # xrandr, to switch the X server's output off
    "clang-$llvm"           # for libFuzzer (scripts/lib/apt.sh says which version)
    "libclang-rt-$llvm-dev" # libFuzzer itself, only recommended by clang
    "clang-tidy-$llvm"
    clang-format
    cppcheck
    dpkg-dev            # dpkg-shlibdeps, for the package's Depends
    lintian             # the package test's checks of the .deb (brings groff for its man pages)
    desktop-file-utils
    appstream
    file
    groff-base          # the man page test
    git                 # the static checks list the files git knows of
    tesseract-ocr          # reads the captions back for scripts/readability.sh
    tesseract-ocr-chi-sim
    util-linux             # unshare, for the test against the real driver; setpriv
    tcl8.6                 # LinuxCNC's start script (linuxcnc -k in that test) checks the INI with tclsh8.6
    procps                 # ... and looks for its processes with ps and pidof
    acl                    # setfacl, getfacl: fit --in-place keeps a file's ACL
    attr                   # setfattr, getfattr: and its extended attributes
    strace                 # the port's folder is fsynced before its rename
)

# labwc, Raspberry Pi OS's compositor, is in the archive from Debian 13 on.
if [ "$(debian_codename)" != bookworm ]; then
    TEST_PACKAGES+=(labwc wlrctl) # wlrctl: finds a native window on labwc
fi

# The test against the real hal_gpio (scripts/gpio-sim-vm.sh): an emulated
# arm64 machine, the cross compiler for its gpio-sim module, its initramfs,
# and the keys of Debian's archive for its private package lists.
if [ "$(dpkg --print-architecture)" = amd64 ]; then
    TEST_PACKAGES+=(qemu-system-arm gcc-aarch64-linux-gnu cpio xz-utils debian-archive-keyring)
fi

# Usage: install-deps.sh [--build-only]
PACKAGES=("${BUILD_PACKAGES[@]}")
if [ "${1:-}" != "--build-only" ]; then
    PACKAGES+=("${TEST_PACKAGES[@]}")
fi

install_missing_packages "${PACKAGES[@]}"

# LinuxCNC itself, unpacked but not installed, for the tests of check and fit.
if [ "${1:-}" != "--build-only" ]; then
    "$(dirname "$0")/fetch-linuxcnc.sh"
fi
