#!/usr/bin/env bash
# An emulated arm64 machine that runs LinuxCNC's real hal_gpio driver
# (Debian's own arm64 linuxcnc-uspace, the only build that ships it) against
# a simulated GPIO chip named as a Raspberry Pi 5's or Pi 4's.
#
# Debian 12's arm64 kernel boots under qemu-system-aarch64 -M virt with its
# whole root file system in the initramfs. Debian builds that kernel without
# gpio-sim, so gpio-sim.c and irq_sim.c from its linux-source package are
# built here as one module against the kernel's headers, with a cross
# compiler. Everything comes from Debian's package mirror through private apt
# lists (the host's own apt settings are left alone) and is cached, keyed by
# the versions used, outside the source tree.
#
# Usage: gpio-sim-vm.sh prepare     builds the machine unless cached; prints its folder
#        gpio-sim-vm.sh run CASES   boots it and runs each case, a folder
#                                   CASES/NAME holding "chip" (pi4 or pi5) and
#                                   "hal" (a HAL file halcmd -k -f runs);
#                                   prints the transcript, whose lines for the
#                                   host start "@@ "
# PIMASK_CACHE sets the cache's folder (default ~/.cache/pimask).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/jobs.sh"

cache=${PIMASK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pimask}/gpio-sim-vm
mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security

fail() {
    echo "gpio-sim-vm: $*" >&2
    exit 1
}

need_tools() {
    local tool missing=()
    for tool in qemu-system-aarch64 aarch64-linux-gnu-gcc make cpio gzip xz dpkg-deb readelf \
        apt-get flock timeout; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ ${#missing[@]} -eq 0 ] || fail "missing tools: ${missing[*]} (run scripts/install-deps.sh)"
}

# private_apt NAME ARCHS SOURCE...: apt settings of their own in $cache/apt-NAME.
private_apt() {
    local dir=$cache/apt-$1 archs=$2 arch source
    shift 2
    mkdir -p "$dir/lists/partial" "$dir/archives/partial" "$dir/etc/apt.conf.d" \
        "$dir/etc/preferences.d" "$dir/etc/sources.list.d"
    touch "$dir/status"
    for source in "$@"; do
        echo "deb [arch=${archs// /,} signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $source main"
    done >"$dir/etc/sources.list"
    {
        echo "APT::Architecture \"${archs%% *}\";"
        echo "APT::Architectures {"
        for arch in $archs; do echo "  \"$arch\";"; done
        echo "};"
        cat <<EOF
Dir::State "$dir";
Dir::State::Lists "$dir/lists";
Dir::State::status "$dir/status";
Dir::Cache "$dir";
Dir::Cache::archives "$dir/archives";
Dir::Etc::SourceList "$dir/etc/sources.list";
Dir::Etc::SourceParts "$dir/etc/sources.list.d";
Dir::Etc::Parts "$dir/etc/apt.conf.d";
Dir::Etc::Preferences "$dir/etc/preferences";
Dir::Etc::PreferencesParts "$dir/etc/preferences.d";
Acquire::Languages "none";
APT::Sandbox::User "root";
// unstable's Release file is fresh on the mirror but may look expired to
// a machine whose clock runs ahead; its signature is still checked.
Acquire::Check-Valid-Until "false";
EOF
    } >"$dir/apt.conf"
}

apt_in() {  # NAME apt-get/apt-cache arguments
    local name=$1
    shift
    APT_CONFIG=$cache/apt-$name/apt.conf timeout 300 "$@"
}

# The newest version of a package in a private list, or nothing.
candidate() {  # NAME PACKAGE
    apt_in "$1" apt-cache show --no-all-versions "$2" 2>/dev/null | sed -n 's/^Version: //p' | head -1
}

# The sid packages whose files the machine runs: linuxcnc-uspace and the
# libraries of halcmd, rtapi_app and hal_gpio.so. A library missing from
# them stops the build with its name (see copy_with_libraries).
SID_PACKAGES=(linuxcnc-uspace libc6 libgcc-s1 libstdc++6 libgpiod3 libtirpc3t64 libudev1 libcap2
    libedit2 libbsd0 libmd0 libtinfo6)
BUSYBOX_APPLETS=(sh mount umount mkdir rmdir cat echo printf sed tr cut basename sleep chmod chown
    insmod poweroff pidof kill ipcrm timeout ls rm cp ln grep head tail wc test true false env)

# Copies the ELF files given (paths inside $stage) into $root, with every
# library they need, found in $stage's library folders.
copy_with_libraries() {
    local todo=("$@") done=" " file soname found dir
    while [ ${#todo[@]} -gt 0 ]; do
        file=${todo[0]}
        todo=("${todo[@]:1}")
        case "$done" in *" $file "*) continue ;; esac
        done+="$file "
        mkdir -p "$root/$(dirname "$file")"
        cp -L "$stage/$file" "$root/$file"
        for soname in $(readelf -d "$stage/$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
            found=
            for dir in usr/lib/aarch64-linux-gnu usr/lib lib/aarch64-linux-gnu lib; do
                if [ -e "$stage/$dir/$soname" ]; then
                    found=$dir/$soname
                    break
                fi
            done
            [ -n "$found" ] || fail "$file needs $soname, which none of ${SID_PACKAGES[*]} holds"
            todo+=("$found")
        done
    done
}

prepare() {
    need_tools
    mkdir -p "$cache"
    exec 9>"$cache/lock"
    timeout 900 flock 9 || fail "another build of the machine holds $cache/lock for 15 minutes"

    private_apt bookworm "arm64 amd64" "$mirror bookworm" "$mirror bookworm-updates" \
        "$security bookworm-security"
    private_apt sid arm64 "$mirror sid"
    local name kernel_abi kernel_version linuxcnc_version
    for name in bookworm sid; do
        if ! apt_in "$name" apt-get -q update >"$cache/apt-$name.log" 2>&1 ||
            grep -qE '^(E:|W: (GPG error|Failed))' "$cache/apt-$name.log"; then
            if [ -e "$cache/current/ready" ]; then
                echo "gpio-sim-vm: cannot update the package lists ($cache/apt-$name.log): using the cached machine" >&2
                readlink -f "$cache/current"
                return 0
            fi
            cat "$cache/apt-$name.log" >&2
            fail "cannot read Debian's $name package lists from $mirror"
        fi
    done
    kernel_abi=$(apt_in bookworm apt-cache show --no-all-versions linux-image-arm64 |
        sed -n 's/^Depends: \(linux-image-[^ ]*-arm64\) .*/\1/p' | sed 's/^linux-image-//' | head -1)
    [ -n "$kernel_abi" ] || fail "bookworm's arm64 lists name no linux-image-arm64 kernel"
    kernel_version=$(candidate bookworm "linux-image-$kernel_abi")
    linuxcnc_version=$(candidate sid linuxcnc-uspace)
    [ -n "$linuxcnc_version" ] || fail "unstable's arm64 lists have no linuxcnc-uspace"
    local key
    key=linux-$kernel_version-linuxcnc-${linuxcnc_version//:/_}-$(cat "$0" "$here/gpio-sim-vm/init" |
        sha256sum | cut -c1-12)
    if [ -e "$cache/$key/ready" ]; then
        ln -sfn "$key" "$cache/current"
        echo "$cache/$key"
        return 0
    fi

    local started=$SECONDS
    echo "gpio-sim-vm: building the machine ($key)" >&2
    work=$(mktemp -d "$cache/build.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/debs" "$work/kdebs"
    (cd "$work/kdebs" && apt_in bookworm apt-get -q download "linux-image-$kernel_abi" \
        "linux-headers-$kernel_abi" "linux-headers-${kernel_abi%-arm64}-common" \
        "linux-kbuild-${kernel_version%.*}:amd64=$kernel_version" \
        "linux-source-${kernel_version%.*}=$kernel_version" busybox-static) >"$work/download.log" 2>&1 || {
        cat "$work/download.log" >&2
        fail "cannot download the kernel's packages $kernel_version"
    }
    (cd "$work/debs" && apt_in sid apt-get -q download "${SID_PACKAGES[@]}") >"$work/download.log" 2>&1 || {
        cat "$work/download.log" >&2
        fail "cannot download linuxcnc-uspace $linuxcnc_version and its libraries from unstable"
    }

    # The module: gpio-sim and the interrupt simulator it needs, as one.
    local kroot=$work/kroot headers mod=$work/mod series=${kernel_version%.*}
    mkdir "$kroot" "$mod"
    for deb in "$work"/kdebs/linux-headers-*.deb "$work"/kdebs/linux-kbuild-*.deb; do
        dpkg-deb -x "$deb" "$kroot"
    done
    headers=$kroot/usr/src/linux-headers-$kernel_abi
    sed -i "s|include /usr/src/|include $kroot/usr/src/|" "$headers/Makefile"
    dpkg-deb --fsys-tarfile "$work"/kdebs/linux-source-*.deb |
        tar -xO "./usr/src/linux-source-$series.tar.xz" |
        tar -xJ -C "$work" --strip-components=1 "linux-source-$series/drivers/gpio/gpio-sim.c" \
            "linux-source-$series/drivers/gpio/gpiolib.h" "linux-source-$series/kernel/irq/irq_sim.c"
    cp "$work/drivers/gpio/gpio-sim.c" "$work/drivers/gpio/gpiolib.h" "$work/kernel/irq/irq_sim.c" "$mod/"
    # The kernel does not export irq_to_desc to modules; generic_handle_irq
    # runs the same handler that the simulator's domain gave the interrupt.
    sed -i 's/handle_simple_irq(irq_to_desc(irqnum));/generic_handle_irq(irqnum);/' "$mod/irq_sim.c"
    grep -q 'generic_handle_irq(irqnum);' "$mod/irq_sim.c" ||
        fail "irq_sim.c of linux-source $kernel_version no longer calls irq_to_desc as expected"
    printf 'obj-m := gpio-sim.o\ngpio-sim-y := gpio-sim-main.o irq_sim.o\n' >"$mod/Kbuild"
    mv "$mod/gpio-sim.c" "$mod/gpio-sim-main.c"
    # The headers build with the compiler the kernel was built with (gcc-12
    # for Debian 12's, so aarch64-linux-gnu-gcc-12); where this release has
    # no such cross compiler (Debian 13), its own builds the module.
    local compiler
    compiler=$(sed -n 's/^CONFIG_CC_VERSION_TEXT="\([^ ]*\) .*/\1/p' "$headers/.config")
    local -a cc=()
    if [ -z "$compiler" ] || ! command -v "aarch64-linux-gnu-$compiler" >/dev/null; then
        cc=(CC=aarch64-linux-gnu-gcc)
    fi
    make -s -C "$headers" M="$mod" ARCH=arm64 CROSS_COMPILE=aarch64-linux-gnu- "${cc[@]}" \
        -j"$(pimask_jobs)" modules >"$work/module.log" 2>&1 || {
        cat "$work/module.log" >&2
        fail "gpio-sim does not build against linux-headers-$kernel_abi"
    }

    # The root file system.
    stage=$work/stage
    root=$work/root
    mkdir -p "$stage" "$root"/usr/{bin,sbin,lib/modules} "$root"/{proc,sys,dev,tmp,run,etc,cases}
    for deb in "$work"/debs/*.deb "$work"/kdebs/busybox-static_*.deb; do
        dpkg-deb -x "$deb" "$stage"
    done
    ln -s usr/bin "$root/bin"
    ln -s usr/sbin "$root/sbin"
    ln -s usr/lib "$root/lib"
    copy_with_libraries usr/bin/halcmd usr/bin/rtapi_app usr/lib/linuxcnc/modules/hal_gpio.so \
        usr/lib/linuxcnc/modules/hal_lib.so usr/lib/linuxcnc/modules/threads.so
    cp -L "$stage/usr/lib/ld-linux-aarch64.so.1" "$root/usr/lib/"
    mkdir -p "$root/etc/linuxcnc"
    cp "$stage/etc/linuxcnc/rtapi.conf" "$root/etc/linuxcnc/"
    cp "$stage/bin/busybox" "$root/usr/bin/busybox"
    for applet in "${BUSYBOX_APPLETS[@]}"; do
        ln -s busybox "$root/usr/bin/$applet"
    done
    printf 'root:x:0:0:root:/root:/bin/sh\nnobody:x:65534:65534:nobody:/nonexistent:/bin/sh\n' \
        >"$root/etc/passwd"
    printf 'root:x:0:\nnogroup:x:65534:\n' >"$root/etc/group"
    cp "$here/gpio-sim-vm/init" "$root/init"
    cp "$mod/gpio-sim.ko" "$root/usr/lib/modules/"
    dpkg-deb --fsys-tarfile "$work"/kdebs/linux-image-*.deb |
        tar -x -C "$work" "./boot/vmlinuz-$kernel_abi" \
            "./lib/modules/$kernel_abi/kernel/fs/configfs/configfs.ko"
    cp "$work/lib/modules/$kernel_abi/kernel/fs/configfs/configfs.ko" "$root/usr/lib/modules/"

    local out=$work/$key
    mkdir "$out"
    cp "$work/boot/vmlinuz-$kernel_abi" "$out/vmlinuz"
    (cd "$root" && find . | LC_ALL=C sort | cpio -o -H newc -R 0:0 --quiet | gzip -1) >"$out/initrd.gz"
    echo "$key, built in $((SECONDS - started)) s" >"$out/ready"
    rm -rf "${cache:?}/$key"
    mv "$out" "$cache/$key"
    ln -sfn "$key" "$cache/current"
    # Older machines are not used again.
    for old in "$cache"/linux-*; do
        [ "$old" = "$cache/$key" ] || rm -rf "$old"
    done
    echo "gpio-sim-vm: built in $((SECONDS - started)) s" >&2
    echo "$cache/$key"
}

run() {  # CASES
    local cases machine
    cases=$(realpath "$1")
    need_tools
    machine=$(prepare)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir "$work/tree"
    cp -r "$cases" "$work/tree/cases"
    # A second archive after the machine's adds /cases to its root.
    # The kernel reads the next archive only from a 4-byte boundary.
    cp "$machine/initrd.gz" "$work/initrd"
    truncate -s %4 "$work/initrd"
    (cd "$work/tree" && find cases | LC_ALL=C sort | cpio -o -H newc -R 0:0 --quiet) >>"$work/initrd"
    local status=0
    timeout "${PIMASK_VM_TIMEOUT:-600}" qemu-system-aarch64 -M virt -cpu cortex-a72 -smp 2 -m 1024 \
        -accel tcg,thread=multi -display none -monitor none -nic none -serial "file:$work/console" \
        -no-reboot -kernel "$machine/vmlinuz" -initrd "$work/initrd" \
        -append "console=ttyAMA0 rdinit=/init quiet loglevel=1 panic=-1" </dev/null || status=$?
    tr -d '\r' <"$work/console"
    [ "$status" -eq 0 ] || fail "the machine did not power off by itself (qemu status $status)"
    grep -q '^@@ done' "$work/console" || fail "the machine stopped before running every case"
}

case "${1:-}" in
    prepare) prepare ;;
    run) run "${2:?usage: gpio-sim-vm.sh run CASES}" ;;
    *) fail "usage: gpio-sim-vm.sh prepare | run CASES" ;;
esac
