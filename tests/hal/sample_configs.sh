#!/usr/bin/env bash
# Every machine configuration that LinuxCNC ships as a sample must check
# clean: none of them loads a Pi GPIO driver, and all of them are read the
# way LinuxCNC reads them. The few that LinuxCNC itself cannot start must
# fail with exactly one error, which names what LinuxCNC says.
#
# check is run twice over the samples, as on two machines:
# - with the package's hallib folder named as LinuxCNC names it (HALLIB_DIR),
#   as on the machine LinuxCNC runs on: a HAL file found in neither the INI's
#   folder nor there is an error, in the words of LinuxCNC's start script;
# - with no hallib folder at all (a PC without LinuxCNC): such a file is only
#   a note that LinuxCNC would look there next, and check passes.
# Usage: sample_configs.sh PIMASK_CLI LINUXCNC_ROOT
set -uo pipefail
cli=$(realpath "$1")
root=$(realpath "$2")
samples=$root/usr/share/doc/linuxcnc/examples/sample-configs
hallib=$root/usr/share/linuxcnc/hallib
if [ ! -d "$samples" ] || [ ! -d "$hallib" ]; then
    echo "FAIL: LinuxCNC's sample configurations are missing ($samples): run scripts/install-deps.sh"
    exit 1
fi


# Samples that name a HAL file the package may not hold (nor, but for
# tester_postgui.hal, LinuxCNC's source tree), with LinuxCNC's own words:
# its start script's for a HALFILE (craftsmancnc-axis.ini once update_ini has
# brought it to the current INI format), or halcmd's as the GUI runs the
# POSTGUI_HALFILE and then ends. Which of them a release's package holds
# differs (LinuxCNC 2.9.4 ships simulated-xyyz-home.hal in its hallib): one
# it holds must check clean.
declare -A linuxcnc_fails=(
    [sim/craftsman/craftsmancnc-axis.ini]="CANNOT FIND FILE FOR:custom.hal"
    [sim/qtdragon/qtdragon_multi_joint/qtdragon_xyyz.ini]="CANNOT FIND FILE FOR:simulated-xyyz-home.hal"
    [sim/qtvcp_screens/qtdragon/qtdragon_xyyz.ini]="CANNOT FIND FILE FOR:simulated-xyyz-home.hal"
    [attic/demo_mazak/demo_mazak.ini]="Could not open command file 'panel.hal'"
    [sim/gscreen/gscreen_custom/tester.ini]="Could not open command file 'tester_postgui.hal'"
    [sim/gscreen/gscreen_custom/tester_metric.ini]="Could not open command file 'tester_postgui.hal'"
)

# expected_error INI HALLIB: prints what LinuxCNC says of INI where its
# hallib folder is HALLIB (empty: none), or nothing when it starts.
expected_error() {
    local says=${linuxcnc_fails[${1#"$samples"/}]:-} file
    case $says in
        "CANNOT FIND FILE FOR:"*)
            file=${says#CANNOT FIND FILE FOR:}
            # Found in the hallib folder, or only a note where there is none.
            if [ -z "$2" ] || [ -f "$2/$file" ]; then
                says=
            fi
            ;;
    esac
    echo "$says"
}

# check_samples HALLIB: checks every sample with HALLIB as LinuxCNC's hallib
# folder (empty: none); prints the failures and "checked N, M failed".
check_samples() {
    local hallib=$1 checked=0 failed=0 ini out status says errors
    while IFS= read -r -d '' ini; do
        checked=$((checked + 1))
        if [ -n "$hallib" ]; then
            out=$(HALLIB_DIR=$hallib "$cli" check "$ini" 2>&1)
        else
            out=$(env -u HALLIB_DIR "$cli" check "$ini" 2>&1)
        fi
        status=$?
        says=$(expected_error "$ini" "$hallib")
        if [ -n "$says" ]; then
            errors=$(echo "$out" | grep ': error: ')
            if [ "$status" -ne 1 ] || [ "$(echo "$errors" | wc -l)" -ne 1 ] ||
                ! echo "$errors" | grep -qF "$says"; then
                failed=$((failed + 1))
                echo "FAIL: $ini: LinuxCNC says \"$says\"; check (status $status):"
                echo "$out" | grep -v ': note: '
            fi
        elif [ "$status" -ne 0 ]; then
            failed=$((failed + 1))
            echo "FAIL: $ini (hallib folder: ${hallib:-none})"
            echo "$out" | grep -v ': note: '
        fi
    done < <(find "$samples" -name '*.ini' -print0 | sort -z)
    echo "checked $checked sample configurations with hallib folder ${hallib:-none}, $failed failed"
    if [ "$checked" -lt 250 ]; then
        echo "FAIL: expected LinuxCNC's 300 or so sample configurations"
        return 1
    fi
    [ "$failed" -eq 0 ]
}

if [ "${PIMASK_HALLIB_HIDDEN:-}" = 1 ]; then
    # Inside the private mount namespace made below: the second pass only.
    check_samples ""
    exit
fi

status=0
check_samples "$hallib" || status=1
if [ -d /usr/share/linuxcnc/hallib ]; then
    # An installed LinuxCNC's hallib folder, hidden by an empty one for
    # this pass alone.
    [ "$(id -u)" -eq 0 ] ||
        { echo "FAIL: LinuxCNC is installed here: hiding its hallib folder needs root"; exit 1; }
    PIMASK_HALLIB_HIDDEN=1 unshare -m sh -c \
        'mount --make-rprivate / && mount -t tmpfs tmpfs /usr/share/linuxcnc && exec "$@"' \
        sh "$0" "$cli" "$root" || status=1
else
    check_samples "" || status=1
fi
exit "$status"
