#!/usr/bin/env bash
# Builds pimask for a Raspberry Pi on this Debian machine, tests it under
# qemu-user and makes its Debian package:
#   1. installs what is missing: the build packages, the cross compilers, the
#      target's libraries (multiarch, ARCH added to dpkg) and the static
#      qemu-user emulators;
#   2. builds the optimised program and its tests for ARCH (preset cross-ARCH);
#   3. runs the core, command-line and window (offscreen) tests under qemu;
#   4. makes pimask_<version>_<ARCH>.deb, its Depends worked out against the
#      target's libraries, and checks the programs inside it: pimask-cli must
#      write the build machine's lines, and pimask, under qemu on a private X
#      server, must go through the typical use of the end-to-end test on a
#      desktop screen and on an 800 x 480 one.
# The last line of its output is the package's path.
#
# Usage: scripts/cross-build.sh arm64|armhf
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/apt.sh
source scripts/lib/jobs.sh
source scripts/lib/lintian.sh

arch=${1:-}
case "$arch" in
    arm64) qemu_cpu=aarch64 ;;
    armhf) qemu_cpu=arm ;;
    *)
        echo "usage: scripts/cross-build.sh arm64|armhf" >&2
        exit 2
        ;;
esac
preset=cross-$arch
build=build/$preset
jobs=$(pimask_jobs)

step_start=$(date +%s)
step() {
    local now
    now=$(date +%s)
    echo "-- $arch: ${1} in $((now - step_start)) s"
    step_start=$now
}

scripts/install-deps.sh --build-only
if [ "$(dpkg --print-architecture)" != "$arch" ] &&
    ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    as_root dpkg --add-architecture "$arch"
fi
install_missing_packages \
    "crossbuild-essential-$arch" "qt6-base-dev:$arch" "qt6-svg-dev:$arch" \
    "$(qt_svg_plugin_package):$arch" "libxcb1-dev:$arch" "libwayland-dev:$arch" \
    "libgtest-dev:$arch" "libgmock-dev:$arch" "libfontconfig-dev:$arch" \
    "$(qemu_user_package)" dpkg-dev xvfb xdotool xclip
qemu=$(command -v "qemu-$qemu_cpu-static" || command -v "qemu-$qemu_cpu") ||
    { echo "cross-build.sh: no qemu-$qemu_cpu" >&2; exit 1; }
step "packages"

echo "== $preset build"
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
step "build"

echo "== $preset tests under $qemu"
ctest --preset "$preset" -j "$jobs"
step "tests"

echo "== $preset package"
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package"
debs=("$build"/package/pimask_*_"$arch".deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "cross-build.sh: no pimask_*_$arch.deb made" >&2; exit 1; }
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || { echo "$deb is not for $arch" >&2; exit 1; }
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
lint_package "$deb"

# The programs as installed from the package, on the emulator.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
bash tests/cli/compare_with_native.sh "$arch" "$build/host-tools/cli/pimask-cli" \
    "$qemu" "$work/root/usr/bin/pimask-cli"
printf '#!/bin/sh\nexec %s %s "$@"\n' "$qemu" "$work/root/usr/bin/pimask" >"$work/pimask"
chmod +x "$work/pimask"
# On a desktop screen, and on the official 7-inch display where it shrinks.
for screen in 1280x800 800x480; do
    bash tests/e2e/typical_use.sh "$work/pimask" "$screen"
done
step "package"

realpath "$deb"
