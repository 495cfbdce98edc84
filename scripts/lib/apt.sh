# Installing Debian packages for the project's scripts. Sourced, not run.

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# install_missing_packages PACKAGE...
# Installs those of the packages (NAME or NAME:ARCH) that are not installed;
# calls apt-get only when something is missing. Waits for another apt-get
# that holds the lock instead of failing.
install_missing_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    as_root apt-get -o DPkg::Lock::Timeout=900 update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 \
        install -y --no-install-recommends "${missing[@]}"
}

# The release this machine runs, e.g. bookworm or trixie.
debian_codename() {
    . /etc/os-release
    echo "${VERSION_CODENAME:-unknown}"
}

# The LLVM version the fuzzing and clang-tidy use on this release: the newest
# one the release has (clang 14, bookworm's default, cannot compile GCC 12's
# <ranges>).
llvm_version() {
    case "$(debian_codename)" in
        bookworm) echo 16 ;;
        trixie) echo 19 ;;
        *)
            echo "llvm_version: no LLVM version chosen for $(debian_codename)" >&2
            return 1
            ;;
    esac
}

# The package holding Qt's SVG image plugin, which draws the pictures from
# the artwork at run time: part of libqt6svg6 on Debian 12, a package of its
# own on Debian 13.
qt_svg_plugin_package() {
    case "$(debian_codename)" in
        bookworm) echo libqt6svg6 ;;
        *) echo qt6-svg-plugins ;;
    esac
}

# The package of the static qemu-user emulators: qemu-user-static on Debian
# 12; on Debian 13 qemu-user itself is static, and qemu-user-static only adds
# -static names and the binfmt registration, which nothing here needs.
qemu_user_package() {
    case "$(debian_codename)" in
        bookworm) echo qemu-user-static ;;
        *) echo qemu-user ;;
    esac
}
