#!/usr/bin/env bash
# Every machine configuration that LinuxCNC ships as a sample must check
# clean: none of them loads a Pi GPIO driver, and all of them are read the
# way LinuxCNC reads them. Usage: sample_configs.sh PIMASK_CLI LINUXCNC_ROOT
set -uo pipefail
cli=$1
root=$2
samples=$root/usr/share/doc/linuxcnc/examples/sample-configs
if [ ! -d "$samples" ]; then
    echo "FAIL: LinuxCNC's sample configurations are missing ($samples): run scripts/install-deps.sh"
    exit 1
fi
export HALLIB_DIR=$root/usr/share/linuxcnc/hallib

checked=0
failed=0
while IFS= read -r -d '' ini; do
    checked=$((checked + 1))
    if ! out=$("$cli" check "$ini" 2>&1); then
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
