#!/usr/bin/env bash
# Every machine configuration that LinuxCNC ships as a sample must check
# clean: none of them loads a Pi GPIO driver, and all of them are read the
# way LinuxCNC reads them. The few that LinuxCNC itself cannot start must
# fail with exactly one error, which names what LinuxCNC says.
# Usage: sample_configs.sh PIMASK_CLI LINUXCNC_ROOT
set -uo pipefail
cli=$1
root=$2
samples=$root/usr/share/doc/linuxcnc/examples/sample-configs
if [ ! -d "$samples" ]; then
    echo "FAIL: LinuxCNC's sample configurations are missing ($samples): run scripts/install-deps.sh"
    exit 1
fi
export HALLIB_DIR=$root/usr/share/linuxcnc/hallib

# Samples that name a HAL file the package does not hold (nor, but for
# tester_postgui.hal, LinuxCNC's source tree), with LinuxCNC's own words:
# its start script's (craftsmancnc-axis.ini once update_ini has brought it
# to the current INI format), or halcmd's as the GUI runs the
# POSTGUI_HALFILE and then ends.
declare -A linuxcnc_fails=(
    [sim/craftsman/craftsmancnc-axis.ini]="CANNOT FIND FILE FOR:custom.hal"
    [sim/qtdragon/qtdragon_multi_joint/qtdragon_xyyz.ini]="CANNOT FIND FILE FOR:simulated-xyyz-home.hal"
    [sim/qtvcp_screens/qtdragon/qtdragon_xyyz.ini]="CANNOT FIND FILE FOR:simulated-xyyz-home.hal"
    [attic/demo_mazak/demo_mazak.ini]="Could not open command file 'panel.hal'"
    [sim/gscreen/gscreen_custom/tester.ini]="Could not open command file 'tester_postgui.hal'"
    [sim/gscreen/gscreen_custom/tester_metric.ini]="Could not open command file 'tester_postgui.hal'"
)

checked=0
failed=0
while IFS= read -r -d '' ini; do
    checked=$((checked + 1))
    out=$("$cli" check "$ini" 2>&1)
    status=$?
    says=${linuxcnc_fails[${ini#"$samples"/}]:-}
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
        echo "FAIL: $ini"
        echo "$out" | grep -v ': note: '
    fi
done < <(find "$samples" -name '*.ini' -print0 | sort -z)

echo "checked $checked sample configurations, $failed failed"
if [ "$checked" -lt 250 ]; then
    echo "FAIL: expected LinuxCNC's 300 or so sample configurations"
    exit 1
fi
[ "$failed" -eq 0 ]
