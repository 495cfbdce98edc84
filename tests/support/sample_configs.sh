# Sourced by the tests that port LinuxCNC's sample configurations.

# config_of HAL_FILE: the configuration to port for a HAL file: the INI of
# its folder that names it in HALFILE, else the file itself.
config_of() {
    local hal=$1 ini
    for ini in "$(dirname "$hal")"/*.ini; do
        [ -f "$ini" ] || continue
        if grep -qE "^[[:space:]]*(POSTGUI_)?HALFILE[[:space:]]*=[[:space:]]*$(basename "$hal")[[:space:]]*$" "$ini"; then
            echo "$ini"
            return
        fi
    done
    echo "$hal"
}
