#!/usr/bin/env bash
# Runs one of the README's commands on a fresh Debian system: a new root made
# with debootstrap (minbase: apt and little else), this repository cloned
# into it at its current commit, and the command run there inside chroot, as
# root, from the clone, as CI runs it: CI=true and no locale set (no LANG).
# The root is removed afterwards (PIMASK_KEEP_ROOT=1 keeps it). Not part of
# the test command; needs root and the Debian mirror.
#
# Usage: scripts/fresh-root.sh SUITE 'COMMAND'
#   e.g. scripts/fresh-root.sh trixie scripts/test.sh
# PIMASK_MIRROR overrides the mirror (default: the first one apt uses here);
# PIMASK_JOBS, when set, is passed on to the command.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=${1:?usage: scripts/fresh-root.sh SUITE 'COMMAND'}
command=${2:?usage: scripts/fresh-root.sh SUITE 'COMMAND'}
[ "$(id -u)" -eq 0 ] || { echo "fresh-root.sh: debootstrap and chroot need root" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "fresh-root.sh: install debootstrap" >&2; exit 2; }

default_mirror() {
    cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
        sed -n 's/^URIs: *\([^ ]*\).*/\1/p; s/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' |
        grep -v security | head -n 1 || true
}
mirror=${PIMASK_MIRROR:-$(default_mirror)}
mirror=${mirror:-http://deb.debian.org/debian}

root=$(mktemp -d "/var/tmp/pimask-$suite-XXXXXX")
# mktemp makes it 0700; as the new root's "/" it must be 0755, or no user but
# root can reach any file in it (apt's _apt, and rtapi_app after it drops to
# its RTAPI_UID, both fail with "Permission denied").
chmod 755 "$root"
cleanup() {
    # Unmount everything below the root before removing anything; rm stays
    # on the root's own file system in any case.
    local mount
    for mount in tmp dev sys proc; do
        if mountpoint -q "$root/$mount"; then
            umount -R "$root/$mount" 2>/dev/null || umount -R -l "$root/$mount"
        fi
    done
    if mountpoint -q "$root"; then
        umount "$root" 2>/dev/null || umount -l "$root"
    fi
    if findmnt -rn -o TARGET | grep -q "^$root/"; then
        echo "fresh-root.sh: something is still mounted below $root: not removed" >&2
        return
    fi
    if [ "${PIMASK_KEEP_ROOT:-0}" = 1 ]; then
        echo "fresh-root.sh: root kept in $root"
    else
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT

echo "== debootstrap $suite from $mirror into $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 30 "$root.debootstrap.log" >&2; exit 1; }
rm -f "$root.debootstrap.log"

# What a program in the root expects of a running system. The root is a
# mount point of its own, so that a test can make private mount namespaces
# in it, and shares the build machine's /tmp, so that its X servers pick
# display numbers apart from the machine's (their abstract sockets are
# shared, as the network is).
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys"
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
mount --bind /tmp "$root/tmp"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A clone, as a user would have: committed files only, with their history.
git clone -q --no-hardlinks "$(pwd)" "$root/src/pimask"

echo "== $suite: $command"
start=$(date +%s)
status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" CI=true \
    ${PIMASK_JOBS:+PIMASK_JOBS="$PIMASK_JOBS"} \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /src/pimask || exit 1; $command" || status=$?
echo "== $suite: '$command' ended with status $status after $(($(date +%s) - start)) s"
exit "$status"
