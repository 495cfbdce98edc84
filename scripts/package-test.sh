#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and checks what a
# user gets: a release build without compiler warnings, a package lintian
# finds no error in, Depends found by shlibdeps, the files a menu needs, man
# pages and a changelog compressed reproducibly, a desktop entry and metainfo
# that validate, and an installed program that starts, shows its window with
# the desktop entry's window class, exits with status 0 when closed and
# leaves its copied line on the clipboard, served by the installed clipboard
# keeper. The installed program is driven as the end-to-end tests drive the
# built one, in their frame (tests/e2e/lib/frame.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/apt.sh
source scripts/lib/jobs.sh
source scripts/lib/lintian.sh
source tests/e2e/lib/frame.sh
jobs=$(pimask_jobs)

for tool in lintian groff xprop readelf; do
    command -v "$tool" >/dev/null || fail "$tool not found: run scripts/install-deps.sh"
done

# Compiler warnings fail the test. Ninja shows them only for the files it
# compiles, so this sees all of them on a fresh build directory, as the test
# command's, and the new ones on any other.
cmake --preset release
cmake --build --preset release -j "$jobs" 2>&1 | tee "$work/build.log"
if grep -n 'warning:' "$work/build.log"; then
    fail "the release build has compiler warnings (above)"
fi
rm -rf build/release/package
cpack --config build/release/CPackConfig.cmake -B build/release/package
deb=$(ls build/release/package/*.deb)
echo "== $deb"
dpkg-deb --info "$deb"
lint_package "$deb" || fail "lintian refuses the package (above)"

arch=$(dpkg --print-architecture)
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "package is not for $arch"
depends=$(dpkg-deb -f "$deb" Depends)
# The linked libraries (t64 names on Debian 13 included), Qt's printing
# library, which the printing module links, and the package of Qt's SVG
# image plugin, which is loaded, not linked.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libxcb1 \
    "$(qt_svg_plugin_package)"; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# Recommends names the package that holds Qt's Wayland platform plugin on
# this release, for QT_QPA_PLATFORM=wayland.
recommends=$(dpkg-deb -f "$deb" Recommends)
wayland_plugin=$(qtpaths6 --plugin-dir)/platforms/libqwayland-generic.so
wayland_owner=$(dpkg-query -S "$wayland_plugin" 2>/dev/null | sed 's/:.*//')
[ -n "$wayland_owner" ] || fail "no installed package holds $wayland_plugin (install qt6-wayland)"
grep -qw "$wayland_owner" <<<"$recommends" ||
    fail "Recommends lacks $wayland_owner, which holds Qt's Wayland platform plugin: '$recommends'"

root="$work/root"
dpkg-deb -x "$deb" "$root"
app_id=io.github.pimask.Pimask
for file in usr/bin/pimask usr/bin/pimask-cli usr/libexec/pimask/pimask-clipboard-keeper \
    usr/lib/pimask/modules/libpimask_print.so \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
    usr/share/man/man1/pimask.1.gz usr/share/man/man1/pimask-cli.1.gz \
    usr/share/doc/pimask/changelog.gz usr/share/doc/pimask/copyright usr/share/doc/pimask/OFL-1.1.txt; do
    [ -e "$root/$file" ] || fail "package lacks /$file"
done
# Compressed as gzip -9n does it (no name, no time stamp), so every build
# gives the same bytes; the man pages format without troff warnings.
for file in usr/share/man/man1/pimask.1.gz usr/share/man/man1/pimask-cli.1.gz \
    usr/share/doc/pimask/changelog.gz; do
    gzip -dc "$root/$file" | gzip -9n | cmp -s - "$root/$file" || fail "/$file is not compressed with gzip -9n"
done
for page in pimask pimask-cli; do
    messages=$(gzip -dc "$root/usr/share/man/man1/$page.1.gz" | groff -k -Tutf8 -man -ww -z 2>&1)
    [ -z "$messages" ] || fail "man page $page.1: $messages"
done
# The copyright file names the font licence where the package puts it.
grep -q '/usr/share/doc/pimask/OFL-1.1.txt' "$root/usr/share/doc/pimask/copyright" ||
    fail "the copyright file does not name /usr/share/doc/pimask/OFL-1.1.txt"
if grep -n 'assets/' "$root/usr/share/doc/pimask/copyright"; then
    fail "the copyright file names a path of the source tree"
fi
for size in 16 22 24 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -e "$icon" ] || fail "package lacks the ${size}x$size icon"
    file "$icon" | grep -q "$size x $size, 8-bit/color RGBA" || fail "$(file "$icon")"
done

# Printing is the module's alone: the program does not load Qt's printing
# library at start.
if readelf -d "$root/usr/bin/pimask" | grep -i 'NEEDED.*PrintSupport'; then
    fail "/usr/bin/pimask links Qt's printing library, which only the printing module should"
fi

desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"

"$root/usr/bin/pimask-cli" --version

# The installed program on a private X server: it must map its window, open
# the print dialog from its wiring dialog, copy its line and end with status
# 0 when Esc closes it; the installed keeper then serves the line.
start_xvfb "$work" || fail "no X server"
start_pimask "$root/usr/bin/pimask" "$work"
await_pimask_window
# The installed printing module is found beside the installed program.
click_pimask_controls "$window" 按钮116 || fail "could not click 接线图"
wait_until 10 wiring_dialog_shown || fail "接线图 opens no wiring dialog"
print_from_wiring_dialog "$dialog" || fail "the installed program cannot print (above)"
timeout 5 xdotool windowfocus --sync "$dialog" || fail "could not focus the wiring dialog"
xdotool key Escape
wait_until 10 wiring_dialog_gone || fail "Esc leaves the wiring dialog open"
# The desktop entry's StartupWMClass is the window's class (WM_CLASS's second
# string), so that docks group the window with its menu entry.
wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
[ -n "$wm_class" ] && [ "$wm_class" = "$entry_class" ] ||
    fail "the window's class is '$wm_class', the desktop entry's StartupWMClass '$entry_class'"
line=$PIMASK_START_LINE
click_pimask_controls "$window" "${PIMASK_COPY_CLICKS[@]}" || fail "could not click 结果 and 复制"
clipboard_holds_line() {
    [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$line" ]
}
# The program has up to 10 s to take the clipboard before the close; what
# the clipboard holds after the close is what the test checks.
wait_until 10 clipboard_holds_line || true
close_pimask_with_esc 10
kept=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) || true
[ "$kept" = "$line" ] || fail "after the close the clipboard holds '$kept', not '$line'"

echo "PASS: package $(basename "$deb") installs, validates and runs"
