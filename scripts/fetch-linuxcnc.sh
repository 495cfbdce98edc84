#!/usr/bin/env bash
# Unpacks Debian's linuxcnc-uspace package (without installing it) into
# build/linuxcnc-uspace/root: the tests read its sample configurations and
# run its halcmd and hal_pi_gpio driver. Safe to run again: it does nothing
# when the unpacked copy is there.
set -euo pipefail
cd "$(dirname "$0")/.."

dest=build/linuxcnc-uspace
if [ -f "$dest/unpacked" ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
if ! apt-cache show linuxcnc-uspace >/dev/null 2>&1; then
    "${sudo[@]}" apt-get update
fi

rm -rf "$dest"
mkdir -p "$dest/download"
# apt's download sandbox user must be able to write there.
chmod 777 "$dest/download"
(cd "$dest/download" && apt-get download linuxcnc-uspace)
dpkg-deb -x "$dest"/download/linuxcnc-uspace_*.deb "$dest/root"
rm -rf "$dest/download"
touch "$dest/unpacked"
echo "Unpacked linuxcnc-uspace into $dest/root"
