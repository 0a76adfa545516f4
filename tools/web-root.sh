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
# the work tree) are bound into the root at their own paths (VENDRILY_ROOT_BINDS), so the
# paths inside and outside are the same. The caller is root and sources
# tools/script-library.sh first.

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
    [[ -f $VENDRILY_WEB_ROOT/etc/vendrily-root ]] || return 0
    version=$(dpkg-query --admindir="$VENDRILY_WEB_ROOT/var/lib/dpkg" -W -f='${source:Version}' qt6-base-dev-tools \
        2>/dev/null) || return 0
    version=${version#*:}
    echo "${version%%[+~-]*}"
}

# What tools/build-qt-web builds, as a number that is raised whenever that changes; it is
# part of the folder's name, so that a machine with Qt of an older kind builds this one
# beside it rather than use it. 2: only the features the program uses, without the
# fonts of the browser's platform, and without asyncify (the program asks for it).
VENDRILY_QT_FOR_WEB_KIND=2

# vendrily_web_qt_folder: the folder of Qt for WebAssembly of this kind for the root's Qt
# version (made or not); nothing when the root is not made yet.
vendrily_web_qt_folder() {
    local version
    version=$(vendrily_web_qt_version)
    # Succeeds with nothing too: a script under set -e goes on to make the root.
    [[ -z $version ]] || echo "$VENDRILY_WEB_CACHE/qt-$version-wasm-kind$VENDRILY_QT_FOR_WEB_KIND"
}

# vendrily_web_root_ready: makes the root once (tools/debian-root.sh), with Debian 13's
# source packages (qt6-base's source is built), copies the scripts' library into it whole,
# installs what is missing there and gives its emscripten the SDK folder Qt wants. Fails,
# saying what failed.
vendrily_web_root_ready() {
    local log=$VENDRILY_WEB_ROOT.install.log
    vendrily_root_make trixie "$VENDRILY_WEB_ROOT" --with-source || return 1
    VENDRILY_ROOT=$VENDRILY_WEB_ROOT vendrily_root_copy_tools
    echo "Installing what is missing in the root (log: $log) ..." >&2
    # shellcheck disable=SC2016 # the inner shell's arguments
    if ! vendrily_in_web_root bash -c 'source /usr/local/lib/vendrily/script-library.sh && vendrily_install "$@"' \
        bash "${VENDRILY_WEB_ROOT_PACKAGES[@]}" >"$log" 2>&1; then
        tail -30 "$log" >&2
        echo "Installing what the browser's build needs in $VENDRILY_WEB_ROOT failed (log: $log)." >&2
        return 1
    fi
    # Written only when it differs: another build in the root may be reading it.
    local sdk=$VENDRILY_WEB_ROOT$VENDRILY_WEB_EMSDK
    mkdir -p "$sdk"
    [[ $(readlink "$sdk/emscripten") == /usr/share/emscripten ]] || ln -sfn /usr/share/emscripten "$sdk/emscripten"
    [[ $(cat "$sdk/.emscripten" 2>/dev/null) == "EMSCRIPTEN_ROOT = 'emscripten'" ]] \
        || echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$sdk/.emscripten"
}

# vendrily_in_web_root [OPTION...] COMMAND...: runs it in the root with a clean
# environment and emscripten's SDK folder, the folders of VENDRILY_ROOT_BINDS bound at their
# own paths; options as vendrily_in_root's (the default limit is an hour).
vendrily_in_web_root() {
    local options=()
    while [[ $1 == --* ]]; do
        options+=("$1" "$2")
        shift 2
    done
    VENDRILY_ROOT=$VENDRILY_WEB_ROOT vendrily_in_root "${options[@]}" EMSDK="$VENDRILY_WEB_EMSDK" -- "$@"
}

# The browser tests (tests/web/): Debian's Chromium, driven headless by Playwright, and
# Debian's Firefox ESR, driven headless by Puppeteer over WebDriver BiDi, both under Node;
# Python for tools/serve-web, ImageMagick for the enlarged screenshots and brotli for the
# compressed site (tools/build-web writes it, tests/web/site-check reads it).
# tests/web/setup installs them (Debian's nodejs and npm where no node and npm are there
# already) and the two libraries, as tests/web/package-lock.json pins them, into
# VENDRILY_WEB_TEST_MODULES; neither downloads a browser of its own.
VENDRILY_WEB_TEST_PACKAGES=(python3 imagemagick brotli)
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
    local folder command browser=${1:-}
    if [[ -n $browser ]]; then
        vendrily_missing "${VENDRILY_WEB_BROWSER_PACKAGE[$browser]}" | sed 's/$/ (tests\/web\/setup)/'
        [[ -f $VENDRILY_WEB_TEST_MODULES/${VENDRILY_WEB_BROWSER_DRIVER[$browser]}/package.json ]] \
            || echo "${VENDRILY_WEB_BROWSER_DRIVER[$browser]} (tests/web/setup)"
        return 0
    fi
    folder=$(vendrily_web_qt_folder)
    [[ -n $folder && -f $folder/vendrily-qt-complete ]] || echo "Qt for WebAssembly (tools/build-qt-web)"
    vendrily_missing "${VENDRILY_WEB_TEST_PACKAGES[@]}" | sed 's/$/ (tests\/web\/setup)/'
    for command in "${VENDRILY_WEB_TEST_COMMANDS[@]}"; do
        command -v "$command" >/dev/null || echo "$command (tests/web/setup)"
    done
}
