#!/usr/bin/env bash
# fit --in-place keeps what the file was beside its bytes: run as root on a
# user's file, the owner, group, mode, ACL and extended attributes stay as
# they were (and no ACL comes in from the folder's default); run by a user
# who could not give the new file its owner, it refuses (status 2) and
# changes nothing. Usage: owner.sh PIMASK_CLI   (as root)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" -eq 0 ] || fail "needs root, to give the files other owners"
for tool in setfacl getfacl setfattr getfattr setpriv; do
    command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh"
done
chmod 755 "$work"

# What must stay as it was: owner, group and mode, the ACL, every
# extended attribute, and that the owner can still write it.
metadata() {
    stat -c '%U:%G %a' "$1"
    getfacl -p "$1" 2>/dev/null
    getfattr -d -m - --absolute-names "$1" 2>/dev/null
}

# expect_fitted FILE: fitted, with its metadata as before.
expect_fitted() {
    local file=$1 before=$work/before
    head -n 1 "$file" | grep -qx 'loadrt hal_pi_gpio dir=32768 exclude=33521663' ||
        fail "$file was not fitted: $(head -n 1 "$file")"
    [ "$(metadata "$file")" = "$(cat "$before")" ] ||
        fail "$file lost what it was: $(diff <(cat "$before") <(metadata "$file"))"
    expect_no_temporary "$(dirname "$file")" "beside $file"
}

# A user's file, with an ACL entry for another user and a user attribute.
mkdir "$work/home"
write_mill "$work/home/m.hal"
chown nobody:nogroup "$work/home/m.hal"
chmod 0640 "$work/home/m.hal"
setfacl -m u:daemon:rw "$work/home/m.hal"
setfattr -n user.origin -v 'from the wiring plan' "$work/home/m.hal"
metadata "$work/home/m.hal" >"$work/before"
"$cli" fit --in-place "$work/home/m.hal" >/dev/null || fail "fit refused the user's file"
expect_fitted "$work/home/m.hal"
setpriv --reuid=nobody --regid=nogroup --clear-groups sh -c "echo >>'$work/home/m.hal'" ||
    fail "the owner can no longer write the fitted file"

# A file without an ACL in a folder whose default ACL new files inherit.
mkdir "$work/shared"
setfacl -d -m u:daemon:rwx "$work/shared"
write_mill "$work/shared/m.hal"
setfacl -b "$work/shared/m.hal"
chmod 0600 "$work/shared/m.hal"
metadata "$work/shared/m.hal" >"$work/before"
"$cli" fit --in-place "$work/shared/m.hal" >/dev/null || fail "fit refused the file"
expect_fitted "$work/shared/m.hal"

# Another user's file that nobody may write, in a folder everyone may
# write: the new file would be nobody's, so nothing is written.
mkdir "$work/open"
chmod 0777 "$work/open"
write_mill "$work/open/m.hal"
chown daemon:daemon "$work/open/m.hal"
chmod 0666 "$work/open/m.hal"
cp -p "$work/open/m.hal" "$work/open-before.hal"
metadata "$work/open/m.hal" >"$work/before"
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    "$cli" fit --in-place "$work/open/m.hal" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "fit by another user ended with $status, not 2: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "the refused fit printed $(cat "$work/out")"
grep -q 'owner' "$work/err" || fail "the refusal does not say that the owner cannot be kept: $(cat "$work/err")"
cmp -s "$work/open/m.hal" "$work/open-before.hal" || fail "the refused fit changed the file"
[ "$(metadata "$work/open/m.hal")" = "$(cat "$work/before")" ] || fail "the refused fit changed the file's owner or mode"
expect_no_temporary "$work/open" "by the refused fit"
echo "owner, group, mode, ACL and attributes kept; a fit that cannot keep the owner refused"
