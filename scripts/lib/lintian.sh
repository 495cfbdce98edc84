# lintian's checks of a built package, for the package test and the cross
# builds. Sourced, not run.

# lint_package DEB: fails (status 1, with lintian's report) when lintian finds
# an error, or when --pedantic reports that the programs were built without
# Debian's hardening flags (cmake/debian_hardening.cmake).
lint_package() {
    local deb=$1 report
    report=$(lintian --pedantic --info --display-experimental "$deb" 2>&1) || true
    echo "$report"
    if grep -q '^E: ' <<<"$report"; then
        echo "lintian finds errors in $deb (above)" >&2
        return 1
    fi
    if grep -E '^.: .*hardening-' <<<"$report" >&2; then
        echo "$deb was built without some of Debian's hardening flags (above)" >&2
        return 1
    fi
}
