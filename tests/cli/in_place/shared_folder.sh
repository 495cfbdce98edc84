#!/usr/bin/env bash
# fit --in-place in a folder other users share. Run as root: a link that
# the user nobody planted in a sticky folder everyone may write, pointing
# at root's own file (a HAL file, or the INI given with --ini that the
# line takes its value from), is not followed, so nobody cannot choose
# what root's fit rewrites; root's own link there is. A lock that nobody
# holds on root's file makes fit say that it waits and for whom, then give
# up (status 2) with nothing changed.
# Usage: shared_folder.sh PIMASK_CLI   (as root)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" -eq 0 ] || fail "needs root, to act as two users"
for tool in setpriv flock; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
as_nobody() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}
chmod 755 "$work"

# Root's files, which only root may read, and a folder like /tmp.
mkdir -m 0700 "$work/root"
write_mill "$work/root/m.hal"
cp -p "$work/root/m.hal" "$work/m-before.hal"
printf '%s\n' '[PINS]' 'OUT = GPIO4' >"$work/root/machine.ini"
cp -p "$work/root/machine.ini" "$work/ini-before"
chmod 0600 "$work/root/m.hal" "$work/root/machine.ini"
mkdir -m 1777 "$work/tmp"

# expect_refused WHAT ARGUMENT...: fit ends with 2 naming the link, and
# root's files are as they were.
expect_refused() {
    local what=$1 status=0
    shift
    "$cli" fit --in-place "$@" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 2 ] || fail "fit through $what ended with $status, not 2: $(cat "$work/err")"
    grep -q "symbolic link.*nobody" "$work/err" ||
        fail "the refusal through $what does not name the link and its owner: $(cat "$work/err")"
    grep -q 'nothing was changed' "$work/err" ||
        fail "the refusal through $what does not say that nothing was changed: $(cat "$work/err")"
    cmp -s "$work/root/m.hal" "$work/m-before.hal" || fail "fit through $what rewrote root's HAL file"
    cmp -s "$work/root/machine.ini" "$work/ini-before" || fail "fit through $what rewrote root's INI file"
    expect_no_temporary "$work/root" "by the fit through $what"
}

# nobody's link to the file, and nobody's link to its folder.
as_nobody ln -s "$work/root/m.hal" "$work/tmp/mill.hal"
expect_refused "nobody's link to the HAL file" "$work/tmp/mill.hal"
as_nobody ln -s "$work/root" "$work/tmp/config"
expect_refused "nobody's link to its folder" "$work/tmp/config/m.hal"

# The INI given with --ini: the line takes its outputs from [PINS]OUT.
mkdir "$work/config"
printf '%s\n' 'loadrt hal_gpio outputs=[PINS]OUT' 'addf hal_gpio.read servo-thread' \
    'addf hal_gpio.write servo-thread' 'net a hal_gpio.GPIO17-out' 'net b hal_gpio.GPIO18-out' \
    >"$work/config/mill.hal"
cp "$work/config/mill.hal" "$work/config-before.hal"
as_nobody ln -s "$work/root/machine.ini" "$work/tmp/mill.ini"
expect_refused "nobody's link given with --ini" --names pi5 --ini "$work/tmp/mill.ini" \
    "$work/config/mill.hal"
cmp -s "$work/config/mill.hal" "$work/config-before.hal" || fail "the refused fit changed the HAL file"

# Root's own link in the same folder is followed, as the kernel does.
ln -s "$work/root/m.hal" "$work/tmp/own.hal"
"$cli" fit --in-place "$work/tmp/own.hal" >/dev/null 2>"$work/err" ||
    fail "fit refused root's own link: $(cat "$work/err")"
head -n 1 "$work/root/m.hal" | grep -qx 'loadrt hal_pi_gpio dir=32768 exclude=33521663' ||
    fail "root's own link did not lead to the fitted file"
[ -L "$work/tmp/own.hal" ] || fail "the link was replaced instead of the file it names"

# nobody's shared lock on a file of root's that everyone may read.
mkdir -m 0777 "$work/marks"
write_mill "$work/locked.hal"
chmod 0644 "$work/locked.hal"
cp -p "$work/locked.hal" "$work/locked-before.hal"
setpriv --reuid=nobody --regid=nogroup --clear-groups sh -c "exec 9<'$work/locked.hal'; flock -s 9; touch '$work/marks/held'; exec sleep 300" &
holder=$!
for ((tries = 0; tries < 200; tries++)); do
    [ -e "$work/marks/held" ] && break
    sleep 0.05
done
[ -e "$work/marks/held" ] || fail "nobody did not take the lock"
status=0
timeout 120 "$cli" fit --in-place "$work/locked.hal" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "fit under nobody's lock ended with $status, not 2: $(cat "$work/err")"
grep -q "waiting for '$work/locked.hal'.*of the user nobody" "$work/err" ||
    fail "fit did not say that it waits, and for whom: $(cat "$work/err")"
grep -q 'kept it locked.*nothing was changed' "$work/err" ||
    fail "fit did not say why it gave up: $(cat "$work/err")"
cmp -s "$work/locked.hal" "$work/locked-before.hal" || fail "fit changed the locked file"
expect_no_temporary "$work" "by the fit that gave up"
kill "$holder"
wait "$holder" 2>/dev/null || true
holder=
"$cli" fit --in-place "$work/locked.hal" >/dev/null 2>"$work/err" ||
    fail "fit once the lock was let go: $(cat "$work/err")"

echo "links of another user in a shared folder not followed (HAL file, its folder, --ini); own link followed; another user's lock waited for, then given up"
