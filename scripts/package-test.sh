#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and checks what a
# user gets: Depends found by shlibdeps, the files a menu needs, a desktop
# entry and metainfo that validate, and an installed program that starts,
# shows its window and exits with status 0 when closed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xvfb.sh

work=$(mktemp -d)
trap 'stop_pimask_and_xvfb "$work" 2>/dev/null' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --preset release
cmake --build --preset release -j "${PIMASK_JOBS:-$(nproc)}"
rm -rf build/release/package
cpack --config build/release/CPackConfig.cmake -B build/release/package
deb=$(ls build/release/package/*.deb)
echo "== $deb"
dpkg-deb --info "$deb"

arch=$(dpkg --print-architecture)
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "package is not for $arch"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
app_id=io.github.pimask.Pimask
for file in usr/bin/pimask usr/bin/pimask-cli \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    usr/share/man/man1/pimask-cli.1 usr/share/doc/pimask/copyright usr/share/doc/pimask/OFL-1.1.txt; do
    [ -e "$root/$file" ] || fail "package lacks /$file"
done
for size in 16 22 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -e "$icon" ] || fail "package lacks the ${size}x$size icon"
    file "$icon" | grep -q "$size x $size, 8-bit/color RGBA" || fail "$(file "$icon")"
done

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

"$root/usr/bin/pimask-cli" --version

# The installed program on a private X server: it must map its window and
# end with status 0 when Esc closes it.
start_xvfb "$work" || fail "no X server"
start_pimask "$root/usr/bin/pimask" "$work"
window=$(wait_for_pimask_window "$PIMASK_PID" 30) || fail "the installed pimask showed no window"
timeout 5 xdotool windowfocus --sync "$window" || fail "could not focus the window"
xdotool key Escape
status=0
timeout 10 tail --pid="$PIMASK_PID" -f /dev/null || fail "still running 10 s after Esc"
wait "$PIMASK_PID" || status=$?
PIMASK_PID=
[ "$status" -eq 0 ] || fail "the installed pimask exited with status $status"

echo "PASS: package $(basename "$deb") installs, validates and runs"
