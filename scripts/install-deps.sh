#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
    build-essential
    cmake
    ninja-build
    pkg-config
    xvfb
    xdotool
    xclip
    imagemagick
    libxcb1-dev
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    qt6-base-dev
    qt6-svg-dev
    python3-fonttools
    fonts-noto-cjk
    clang-16            # for libFuzzer; clang 14 cannot compile libstdc++ 12's <ranges>
    libclang-rt-16-dev  # libFuzzer itself, only recommended by clang-16
    clang-tidy-16
    clang-format
    cppcheck
    python3
    dpkg-dev            # dpkg-shlibdeps, for the package's Depends
    desktop-file-utils
    appstream
    file
)

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
