#!/usr/bin/env bash
# Unpacks Debian's linuxcnc-uspace package (without installing it) into
# build/linuxcnc-uspace/root: the tests read its sample configurations and
# run its halcmd and hal_pi_gpio driver. Safe to run again: it does nothing
# when the unpacked copy is of the version the system's package lists offer.
set -euo pipefail
cd "$(dirname "$0")/.."

dest=build/linuxcnc-uspace
stamp=$dest/unpacked  # holds the unpacked version

offered() {
    apt-cache show --no-all-versions linuxcnc-uspace 2>/dev/null | sed -n 's/^Version: //p'
}

version=$(offered)
if [ -f "$stamp" ] && { [ -z "$version" ] || [ "$(cat "$stamp")" = "$version" ]; }; then
    exit 0
fi
if [ -z "$version" ]; then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    version=$(offered)
fi

rm -rf "$dest"
mkdir -p "$dest/download"
# apt's download sandbox user must be able to write there.
chmod 777 "$dest/download"
(cd "$dest/download" && apt-get download linuxcnc-uspace)
dpkg-deb -x "$dest"/download/linuxcnc-uspace_*.deb "$dest/root"
rm -rf "$dest/download"
echo "$version" >"$stamp"
echo "Unpacked linuxcnc-uspace $version into $dest/root"
