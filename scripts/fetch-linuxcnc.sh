#!/usr/bin/env bash
# Unpacks Debian's linuxcnc-uspace package (without installing it) into
# build/linuxcnc-uspace/root: the tests read its sample configurations and
# run its halcmd, rtapi_app, start script and hal_pi_gpio driver. The
# shared libraries those programs link are installed from the package's own
# Depends, as installing the package would. Safe to run again: it unpacks
# nothing when the copy is of the version the package lists offer, and
# calls apt-get only when one of those libraries is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/apt.sh

dest=build/linuxcnc-uspace
stamp=$dest/unpacked     # holds the unpacked version
depends=$dest/depends    # the package's Depends field, as dpkg-deb printed it

offered() {
    apt-cache show --no-all-versions linuxcnc-uspace 2>/dev/null | sed -n 's/^Version: //p'
}

# The packages of a Depends field that hold run-time libraries: the
# "lib..." entries other than "-dev" ones, the first of each alternative,
# without version constraints. The rest (Python modules, Tk programs,
# headers, udev, iptables) serve LinuxCNC's GUIs and hardware, which no
# test runs.
library_packages() {
    tr ',' '\n' <"$1" | sed 's/|.*//; s/(.*)//; s/[[:space:]]//g' |
        grep '^lib' | grep -v -- '-dev$' | sort -u
}

unpack() {
    local version
    version=$(offered)
    if [ -f "$stamp" ] && [ -f "$depends" ] &&
        { [ -z "$version" ] || [ "$(cat "$stamp")" = "$version" ]; }; then
        return 0
    fi
    if [ -z "$version" ]; then
        as_root apt-get -o DPkg::Lock::Timeout=900 update
        version=$(offered)
    fi
    rm -rf "$dest"
    mkdir -p "$dest/download"
    # apt's download sandbox user must be able to write there.
    chmod 777 "$dest/download"
    (cd "$dest/download" && apt-get download linuxcnc-uspace)
    dpkg-deb -x "$dest"/download/linuxcnc-uspace_*.deb "$dest/root"
    dpkg-deb -f "$dest"/download/linuxcnc-uspace_*.deb Depends >"$depends"
    rm -rf "$dest/download"
    echo "$version" >"$stamp"
    echo "Unpacked linuxcnc-uspace $version into $dest/root"
}

unpack
mapfile -t libraries < <(library_packages "$depends")
[ ${#libraries[@]} -gt 0 ] || { echo "fetch-linuxcnc.sh: no libraries in $depends" >&2; exit 1; }
install_missing_packages "${libraries[@]}"
