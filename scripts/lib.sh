# Shared by the run and test commands: package installation and builds.
# Sourced, not run.

set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${JOBS:-$(nproc)}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whichever of the named Debian packages are missing.
need_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What the Linux program needs to build is what the Debian package needs:
# debian/control's Build-Depends, with build-essential, which
# need_build_packages installs. At run time it draws text in a DejaVu face
# that fontconfig finds (and any installed face for a character DejaVu
# lacks).
PROGRAM_PACKAGES=(fonts-dejavu-core)

# Installs what debian/control's Build-Depends name, and build-essential,
# when any of it is missing or too old.
need_build_packages() {
    need_packages dpkg-dev
    dpkg-checkbuilddeps "$ROOT/debian/control" 2>/dev/null && return 0
    echo "Installing the build dependencies of debian/control"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq --no-install-recommends "$ROOT"
}

# What building the Windows program and running the tests need besides; the
# display and end-to-end tests run their own X server, drive it with xdotool
# and read it back with xwd (x11-apps). The install test is written in
# Python and checks the desktop entries with desktop-file-validate and the
# manual page with man and lexgrog (man-db). The display tests run a window
# manager too: evilwm, which needs the core fonts (xfonts-base). The typing
# tests switch keyboard layouts with setxkbmap (x11-xkb-utils, which the
# server also needs to compile them, from xkb-data). Xephyr shows a screen
# of two monitors, which Xvfb cannot. The dialogs' owner tests run openbox,
# which keeps the EWMH window states that evilwm ignores. The text tests draw
# emoji and CJK from fonts that DejaVu leaves to others: a colour emoji font
# and a small CJK one. The monitor tests set RandR monitors with libXrandr.
# What depends on the window manager's policy (moves, panels, focus) is
# tried under GNOME's mutter and Xfce's xfwm4 as well, each started in a
# bus of its own (dbus-run-session, from dbus-daemon), beside another program
# (xmessage, from x11-utils, whose xprop tells when the manager is up). The README's recipe
# for a fortune collection runs on fortunes-min's. The scaling tests set
# the desktop's Xft.dpi with xrdb (x11-xserver-utils). The sources' format
# and bug-prone patterns are checked with clang-format and clang-tidy.
TEST_PACKAGES=(googletest libgtest-dev g++-mingw-w64-i686 binutils-mingw-w64-i686 file
               clang libclang-rt-14-dev xvfb xdotool x11-apps python3 desktop-file-utils man-db
               evilwm xfonts-base x11-xkb-utils xkb-data xserver-xephyr openbox fonts-noto-color-emoji
               fonts-wqy-microhei libxrandr-dev mutter xfwm4 dbus-daemon x11-utils fortunes-min x11-xserver-utils
               clang-format clang-tidy)

# What the benchmarks need besides the program's packages; the window
# benchmark runs its own X server and sets the program against xmessage
# (x11-utils), and times a tagline of emoji and CJK, drawn from a colour
# emoji font and a small CJK one.
BENCH_PACKAGES=(libbenchmark-dev xvfb x11-utils fonts-noto-color-emoji fonts-wqy-microhei)

# What the packages need besides the program's build packages: lintian
# checks the Debian packages, appstreamcli (appstream) the software centres'
# metainfo, and autopkgtest runs the package's own test; the Windows
# packages need the Windows program's compiler, nsis makes the installer and
# zip the portable archive.
PACKAGE_PACKAGES=(lintian appstream autopkgtest g++-mingw-w64-i686 nsis zip)

# Wine runs the Windows program's tests; its 32-bit loader is a package of
# the i386 architecture. The Windows build compiles GoogleTest from its
# source package (googletest, above). Wine finds the monitors of the screen
# through the 32-bit Xinerama and RandR libraries; without them it takes a
# screen of two monitors for one.
WINE_PACKAGES=(wine wine32:i386 libxinerama1:i386 libxrandr2:i386)

need_wine() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    need_packages "${WINE_PACKAGES[@]}"
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1; shift
    cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
    cmake --build "$ROOT/$dir" -j "$JOBS"
}

build_linux() {
    # The compile commands are clang-tidy's (scripts/check-style).
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@"
}

# The Windows build's folder; the reproducibility check builds a second one.
WINDOWS_BUILD=${WINDOWS_BUILD:-build-win32}
build_windows() {
    configure_and_build "$WINDOWS_BUILD" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/i686-w64-mingw32.cmake" "$@"
}

# The version that the top CMakeLists.txt gives the project.
project_version() {
    sed -n 's/^project(Jestomat VERSION \([0-9.]*\) .*/\1/p' "$ROOT/CMakeLists.txt"
}

# Where scripts/package-deb leaves the Debian packages.
deb_package_path() {
    echo "$ROOT/build-deb/jestomat_$(project_version)_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
}
source_package_path() {
    echo "$ROOT/build-deb/jestomat_$(project_version).dsc"
}

# Where scripts/package-windows leaves the installer and the portable zip.
WINDOWS_PACKAGES_DIR="$ROOT/build-windows-packages"
windows_installer_path() {
    echo "$WINDOWS_PACKAGES_DIR/jestomat-$(project_version)-setup.exe"
}
windows_zip_path() {
    echo "$WINDOWS_PACKAGES_DIR/jestomat-$(project_version)-windows.zip"
}

# The time that packages give their files, so that two builds of one commit
# are the same byte for byte: SOURCE_DATE_EPOCH when it is set, else the time
# of the last commit, else that of debian/changelog's last entry.
source_date_epoch() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    elif ! git -C "$ROOT" log -1 --format=%ct 2>/dev/null; then
        dpkg-parsechangelog -l "$ROOT/debian/changelog" -S Timestamp
    fi
}

# copy_clean_tree DESTINATION: the source tree as git has it, without build
# folders, caches or anything else that git ignores; changes not yet
# committed are included.
copy_clean_tree() {
    local destination=$1
    mkdir -p "$destination"
    git -C "$ROOT" ls-files -z --cached --others --exclude-standard |
        (cd "$ROOT" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
        tar -C "$ROOT" --null -T - -cf - | tar -C "$destination" -xf -
}
