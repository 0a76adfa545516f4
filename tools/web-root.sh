# shellcheck shell=bash
# Sourced by tools/build-qt-web and tools/build-web: the Debian 13 root that builds for
# the browser. Debian 12's emscripten (3.1.6) is far older than any Qt 6 for WebAssembly
# asks for, and Qt's host tools (moc, rcc, uic) must be of the Qt being built, so both
# come from Debian 13: its emscripten 3.1.69 and Qt 6.8.2, in a minimal root made once
# with debootstrap and reused after, beside the Qt built in it:
#
#   ${VENDRILY_CACHE:-/var/cache/vendrily}/web-root
#
# The build machine's apt configuration stays as it was; only the root's apt installs.
# Folders of the build machine that a build in the root reads or writes (the Qt folder,
# the work tree) are bind-mounted into the root at their own paths, so the paths inside
# and outside are the same. The caller is root and sources tools/script-library.sh first.

VENDRILY_WEB_CACHE=${VENDRILY_CACHE:-/var/cache/vendrily}
VENDRILY_WEB_ROOT=$VENDRILY_WEB_CACHE/web-root
# Inside the root: the compilers, Qt's host tools and CMake packages, and what building
# Qt and unpacking its source take.
VENDRILY_WEB_ROOT_PACKAGES=(emscripten qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev xz-utils perl
    python3 ca-certificates)
# Qt finds emscripten through an SDK folder (EMSDK) whose .emscripten names the compiler's
# folder; Debian's emscripten has none, so the root gets one pointing at /usr/share/emscripten.
VENDRILY_WEB_EMSDK=/usr/local/lib/vendrily-emsdk
# shellcheck disable=SC2034 # for the scripts that source this
VENDRILY_WEB_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# vendrily_web_qt_version: the upstream version of the root's Qt (6.8.2), read from its
# dpkg database without entering it; nothing when the root is not made yet.
vendrily_web_qt_version() {
    local version
    [[ -f $VENDRILY_WEB_ROOT/etc/vendrily-web-root ]] || return 0
    version=$(dpkg-query --admindir="$VENDRILY_WEB_ROOT/var/lib/dpkg" -W -f='${source:Version}' qt6-base-dev-tools \
        2>/dev/null) || return 0
    version=${version#*:}
    echo "${version%%[+~-]*}"
}

# vendrily_web_root_make: makes the root once (debootstrap, minbase), with Debian 13's
# updates and source entries, and installs what is missing in it.
vendrily_web_root_make() {
    local root=$VENDRILY_WEB_ROOT made=$VENDRILY_WEB_ROOT/etc/vendrily-web-root
    vendrily_install debootstrap
    if [[ ! -e $made ]]; then
        if [[ -e $root && -n $(ls -A "$root") ]]; then
            echo "$root is not empty and not a finished root of this script: remove it and run this again." >&2
            exit 1
        fi
        echo "Making a Debian 13 root in $root (log: $root.debootstrap.log) ..." >&2
        mkdir -p "$root"
        debootstrap --variant=minbase trixie "$root" http://deb.debian.org/debian >"$root.debootstrap.log" 2>&1 \
            || { echo "debootstrap failed (log: $root.debootstrap.log): is Debian's archive reachable?" >&2; exit 1; }
        cat >"$root/etc/apt/sources.list" <<'EOF'
deb http://deb.debian.org/debian trixie main
deb-src http://deb.debian.org/debian trixie main
deb http://deb.debian.org/debian trixie-updates main
deb-src http://deb.debian.org/debian trixie-updates main
deb http://deb.debian.org/debian-security trixie-security main
deb-src http://deb.debian.org/debian-security trixie-security main
EOF
        touch "$made"
    fi
}

# vendrily_web_root_enter [FOLDER...]: mounts what a build in the root needs (proc, dev)
# and binds each FOLDER of the build machine at its own path; what it mounted is
# unmounted when the script ends, newest first. What another run mounted is left to it.
VENDRILY_WEB_MOUNTED=()
vendrily_web_root_leave() {
    local i
    for ((i = ${#VENDRILY_WEB_MOUNTED[@]} - 1; i >= 0; i--)); do
        # A process of the root that is still ending can hold a mount a moment: then it is
        # detached now and let go when that ends, never left mounted.
        umount "${VENDRILY_WEB_MOUNTED[i]}" 2>/dev/null || umount --lazy "${VENDRILY_WEB_MOUNTED[i]}" || true
    done
    VENDRILY_WEB_MOUNTED=()
}
vendrily_web_root_enter() {
    local root=$VENDRILY_WEB_ROOT dir
    trap vendrily_web_root_leave EXIT
    for dir in /proc /dev /dev/pts "$@"; do
        mountpoint -q "$root$dir" && continue
        mkdir -p "$root$dir"
        if [[ $dir == /proc ]]; then
            mount -t proc proc "$root/proc"
        else
            mount --bind "$dir" "$root$dir"
        fi
        VENDRILY_WEB_MOUNTED+=("$root$dir")
    done
}

# vendrily_in_web_root COMMAND...: runs it in the root with a clean environment.
vendrily_in_web_root() {
    chroot "$VENDRILY_WEB_ROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        EMSDK="$VENDRILY_WEB_EMSDK" "$@"
}

# vendrily_web_root_install: installs what is missing in the root, with the scripts'
# library (a copy of it in the root), and gives its emscripten the SDK folder Qt wants.
vendrily_web_root_install() {
    local here
    here=$(dirname "${BASH_SOURCE[0]}")
    rm -rf "$VENDRILY_WEB_ROOT/usr/local/lib/vendrily"
    mkdir -p "$VENDRILY_WEB_ROOT/usr/local/lib/vendrily"
    cp -r "$here/." "$VENDRILY_WEB_ROOT/usr/local/lib/vendrily/"
    vendrily_in_web_root bash -c 'source /usr/local/lib/vendrily/script-library.sh && vendrily_install "$@"' bash \
        "${VENDRILY_WEB_ROOT_PACKAGES[@]}" || return 1
    mkdir -p "$VENDRILY_WEB_ROOT$VENDRILY_WEB_EMSDK"
    ln -sfn /usr/share/emscripten "$VENDRILY_WEB_ROOT$VENDRILY_WEB_EMSDK/emscripten"
    echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$VENDRILY_WEB_ROOT$VENDRILY_WEB_EMSDK/.emscripten"
}

# The browser tests (tests/web/): Debian's Chromium, driven headless by Playwright, and
# Debian's Firefox ESR, driven headless by Puppeteer over WebDriver BiDi, both under Node;
# Python's web server and ImageMagick for the enlarged screenshots. tests/web/setup
# installs them (Debian's nodejs and npm where no node and npm are there already) and the
# two libraries, as tests/web/package-lock.json pins them, into VENDRILY_WEB_TEST_MODULES;
# neither downloads a browser of its own.
VENDRILY_WEB_TEST_PACKAGES=(python3 imagemagick)
VENDRILY_WEB_TEST_COMMANDS=(node npm)
# Each browser: its Debian package and the Node library that drives it.
declare -gA VENDRILY_WEB_BROWSER_PACKAGE=([chromium]=chromium [firefox]=firefox-esr)
declare -gA VENDRILY_WEB_BROWSER_DRIVER=([chromium]=playwright-core [firefox]=puppeteer-core)
VENDRILY_WEB_TEST_MODULES=$VENDRILY_WEB_CACHE/web-test/node_modules

# vendrily_web_test_missing [BROWSER]: what the browser tests need and do not find, one a
# line with what makes it; nothing when they can run. Without BROWSER, what building and
# serving the page needs; with it (chromium or firefox), what playing it in that browser
# needs besides.
vendrily_web_test_missing() {
    local version command browser=${1:-}
    if [[ -n $browser ]]; then
        vendrily_missing "${VENDRILY_WEB_BROWSER_PACKAGE[$browser]}" | sed 's/$/ (tests\/web\/setup)/'
        [[ -f $VENDRILY_WEB_TEST_MODULES/${VENDRILY_WEB_BROWSER_DRIVER[$browser]}/package.json ]] \
            || echo "${VENDRILY_WEB_BROWSER_DRIVER[$browser]} (tests/web/setup)"
        return 0
    fi
    version=$(vendrily_web_qt_version)
    [[ -n $version && -f $VENDRILY_WEB_CACHE/qt-$version-wasm/vendrily-qt-complete ]] \
        || echo "Qt for WebAssembly (tools/build-qt-web)"
    vendrily_missing "${VENDRILY_WEB_TEST_PACKAGES[@]}" | sed 's/$/ (tests\/web\/setup)/'
    for command in "${VENDRILY_WEB_TEST_COMMANDS[@]}"; do
        command -v "$command" >/dev/null || echo "$command (tests/web/setup)"
    done
}
