#!/usr/bin/env bash
# Static checks over the project's own C++ sources, found at run time:
#   1. clang-format: every .cpp/.h file git knows of must match .clang-format;
#   2. clang-tidy with the committed .clang-tidy;
#   3. cppcheck.
# Steps 2 and 3 read the compile commands of the dev build (built here if
# needed), plus the bench and fuzz configurations for the files only they
# compile; generated files in the build directories are left out. cppcheck
# gets a copy without the moc output directories on its include path: a
# test's `#include "x.moc"` is then skipped instead of stopping the file at
# moc's #error, which wants Qt's headers that cppcheck does not read.
# All three steps run; the script fails if any of them finds something.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/apt.sh
source scripts/lib/jobs.sh
root=$(pwd -P)
jobs=$(pimask_jobs 8)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The project's directories, as .clang-tidy's HeaderFilterRegex lists them:
# clang-tidy reports on headers in these only.
own_dirs=$(sed -n "s|^HeaderFilterRegex: '/(\([a-z|]*\))/.*|\1|p" .clang-tidy)
[ -n "$own_dirs" ] || { echo "no folder list in .clang-tidy's HeaderFilterRegex" >&2; exit 2; }

failed=()
step_start=0
start_step() {
    echo "== $1"
    step_start=$(date +%s)
}
end_step() {  # name, exit status
    if [ "$2" -ne 0 ]; then
        failed+=("$1")
    fi
    echo "-- $1: $([ "$2" -eq 0 ] && echo passed || echo FAILED) in $(( $(date +%s) - step_start )) s"
}

# Tracked and new (not ignored) files, so the build directories never count.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    while read -r file; do [ -f "$file" ] && echo "$file"; done)

start_step clang-format
status=0
clang-format --dry-run --Werror "${sources[@]}" || status=$?
end_step clang-format "$status"

# One compile database holding the project's own files once each, the dev
# build's entry first.
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs" >/dev/null
cmake --preset bench >/dev/null
cmake --preset fuzz >/dev/null
printf '%s\n' "${sources[@]}" | python3 -c '
import json, os, re, sys
root, out, databases = sys.argv[1], sys.argv[2], sys.argv[3:]
own = {os.path.join(root, line.strip()) for line in sys.stdin if line.strip()}
seen, entries = set(), []
for database in databases:
    for entry in json.load(open(database)):
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if path in own and path not in seen:
            seen.add(path)
            entries.append(entry)
json.dump(entries, open(os.path.join(out, "compile_commands.json"), "w"), indent=1)

moc_output = re.compile(r"-I\S*_autogen/include/?")
for entry in entries:
    if "arguments" in entry:
        entry["arguments"] = [a for a in entry["arguments"] if not moc_output.fullmatch(a)]
    else:
        entry["command"] = " ".join(
            a for a in entry["command"].split(" ") if not moc_output.fullmatch(a))
os.makedirs(os.path.join(out, "cppcheck"))
json.dump(entries, open(os.path.join(out, "cppcheck", "compile_commands.json"), "w"), indent=1)
unbuilt = sorted(p for p in own - seen if p.endswith(".cpp"))
if unbuilt:
    print("note: not compiled by any build, so not analysed:", *unbuilt, sep="\n  ")
print(len(entries), "translation units")
' "$root" "$scratch" build/dev/compile_commands.json build/bench/compile_commands.json \
    build/fuzz/compile_commands.json

start_step clang-tidy
status=0
root_pattern=$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|/]/\\&/g')
# Headers are reached through each target's exported folder in the build
# tree (cmake/export_headers.cmake) as well as in place.
exported_pattern='(build/[^/]+/include/[^/]+/)?'
# Two checks grew new rules after clang-tidy 16 (member initialisers that
# repeat the default, rewind()): newer versions leave them to 16 as well.
# clang-tidy 16's unchecked-optional-access has no bound on its solver: on a
# long test function it can run for ever, depending on the order of
# pointers in memory (seen on the window's odd-load-line test, stuck in
# WatchedLiteralsSolver::solve after 25 minutes, where the same file takes
# 23 s in another run). It runs with clang-tidy 19 (Debian 13), whose
# solver gives up within its limit.
version_checks=(-checks=-bugprone-unchecked-optional-access)
if [ "$(llvm_version)" -gt 16 ]; then
    version_checks=(-checks=-readability-redundant-member-init,-bugprone-unsafe-functions)
fi
run-clang-tidy-"$(llvm_version)" -p "$scratch" -j "$jobs" -quiet "${version_checks[@]}" \
    -header-filter="^$root_pattern/$exported_pattern($own_dirs)/" >"$scratch/clang-tidy.log" 2>&1 ||
    status=$?
# Keep the findings, drop the per-file progress and warning counts.
grep -vE '^(clang-tidy(-[0-9]+)? |\[[0-9]+/[0-9]+\]|[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Running clang-tidy|Enabled checks)' \
    "$scratch/clang-tidy.log" || true
end_step clang-tidy "$status"

start_step cppcheck
status=0
# normalCheckLevelMaxBranches (cppcheck 2.14 and later) only says that branch
# analysis was cut short, as older versions always did; it is not a finding,
# yet it counts for --error-exitcode. Older versions ignore the unknown id.
cppcheck --project="$scratch/cppcheck/compile_commands.json" -j "$jobs" --quiet \
    --enable=warning,performance,portability --error-exitcode=1 --inline-suppr \
    --suppress=normalCheckLevelMaxBranches \
    --library=qt --library=googletest || status=$?
end_step cppcheck "$status"

if [ ${#failed[@]} -ne 0 ]; then
    echo "static checks failed: ${failed[*]}"
    exit 1
fi
echo "static checks passed"
