#!/usr/bin/env bash
# pimask-cli port writes its folder to the disk before it renames it into
# place, and the rename after: traced with strace, every file and folder of
# the hidden copy is fsynced before the rename, and the folder that holds
# the port after it.
# Usage: port_durable.sh PIMASK_CLI
set -euo pipefail
cli=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAIL: $*"
    exit 1
}
command -v strace >/dev/null || fail "strace is missing (scripts/install-deps.sh installs it)"

mkdir -p mill/macros mill/empty
printf 'loadrt hal_parport cfg=0x378\naddf parport.0.read base-thread\n' >mill/mill.hal
printf 'addf parport.0.write base-thread\nnet x parport.0.pin-02-out\n' >>mill/mill.hal
echo 'o<touch> sub' >mill/macros/touch.ngc
echo notes >mill/notes.txt
ln -s notes.txt mill/link
chmod 200 mill/notes.txt  # a file only its owner may write, not read
# LeakSanitizer cannot run under ptrace: a sanitizer build traced goes
# without it.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    strace -f -y -qq -e trace=fsync,fdatasync,rename,renameat,renameat2 -o trace \
    "$cli" port --out pi mill/mill.hal >out 2>err || fail "the port failed: $(cat err)"
chmod 600 mill/notes.txt

# The hidden copy's name, from the rename that put it at pi.
rename_line=$(grep -n 'rename.*"[^"]*/\.pi\.pimask-[0-9]*", .*"[^"]*/pi"' trace | head -n 1) ||
    fail "no rename of a hidden copy to pi: $(cat trace)"
renamed_at=${rename_line%%:*}
hidden=$(sed -n 's/.*"\([^"]*\/\.pi\.pimask-[0-9]*\)".*/\1/p' <<<"$rename_line")

synced_before() {  # PATH: an fsync of PATH before the rename
    head -n "$((renamed_at - 1))" trace | grep -qF "fsync(" &&
        head -n "$((renamed_at - 1))" trace | grep -F "fsync(" | grep -qF "<$1>)"
}
for entry in mill.hal notes.txt macros/touch.ngc macros empty; do
    synced_before "$hidden/$entry" || fail "$entry of the copy is not fsynced before the rename"
done
synced_before "$hidden" || fail "the copy's own folder is not fsynced before the rename"
tail -n "+$((renamed_at + 1))" trace | grep -F "fsync(" | grep -qF "<$work>)" ||
    fail "the folder holding the port is not fsynced after the rename"
cmp -s mill/macros/touch.ngc pi/macros/touch.ngc && [ "$(readlink pi/link)" = notes.txt ] ||
    fail "the port is not a copy of the folder"
echo "durable: every file and folder fsynced before the rename, the parent after it"
