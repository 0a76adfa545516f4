# The project's scripts' shared library, sourced by ./play, ./check, ./package, ./bench and
# tools/...: the Debian packages each kind of work needs and their installation (only
# what is missing, so that a second run installs nothing), configuring and building a
# build folder, the sanitizers' environment, and the scripts' steps.

# What building the program needs.
VENDRILY_BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libxcb-xkb-dev)
# A private X desktop: a virtual server and a window manager.
VENDRILY_X_DESKTOP_PACKAGES=(xvfb xauth openbox)
# The monkey, built with the tests.
VENDRILY_MONKEY_PACKAGES=(libgtest-dev)
# The monkey on a real desktop: it reaches the platform through Qt's private headers and
# sends its input through XTest.
VENDRILY_X_MONKEY_PACKAGES=("${VENDRILY_MONKEY_PACKAGES[@]}" qt6-base-private-dev libx11-dev libxtst-dev
    "${VENDRILY_X_DESKTOP_PACKAGES[@]}")
# A private Wayland desktop: sway's headless compositor, its keyboard and screenshots,
# and Qt's Wayland platform.
VENDRILY_WAYLAND_DESKTOP_PACKAGES=(sway wtype grim qt6-wayland)
# ./bench: Google Benchmark, valgrind's instruction counts, an X desktop and a Wayland one.
VENDRILY_BENCH_PACKAGES=(libgtest-dev libbenchmark-dev valgrind "${VENDRILY_X_DESKTOP_PACKAGES[@]}"
    "${VENDRILY_WAYLAND_DESKTOP_PACKAGES[@]}")
# Two monitors on one private X server: Xorg with its dummy video driver, and xrandr.
VENDRILY_X_MONITORS_PACKAGES=(xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils)
# What the tests need on top of the build: GoogleTest, Qt's private headers (assistive
# technology is switched on through the platform), an X desktop, one of two monitors and
# their tools for the real-X tests, a Wayland desktop for the real-Wayland tests, and the
# validators of the desktop files.
VENDRILY_TEST_PACKAGES=(libgtest-dev libbenchmark-dev qt6-base-private-dev "${VENDRILY_X_DESKTOP_PACKAGES[@]}" x11-utils
    "${VENDRILY_X_MONITORS_PACKAGES[@]}" libx11-dev libxfixes-dev libxtst-dev "${VENDRILY_WAYLAND_DESKTOP_PACKAGES[@]}"
    libcanberra0 desktop-file-utils appstream imagemagick)
# What writing the Debian package needs on top of the build: Debian's build tools, what
# debian/control's Build-Depends adds (the suites that the package build runs), lintian.
VENDRILY_PACKAGE_PACKAGES=(build-essential dpkg-dev debhelper libgtest-dev qt6-base-private-dev desktop-file-utils
    appstream libcanberra0 lintian)
# Everything ./check installs. In a clone, git too: the source date is the last commit's
# time (a source archive states its own in dist/source-date).
VENDRILY_CHECK_PACKAGES=("${VENDRILY_BUILD_PACKAGES[@]}" "${VENDRILY_TEST_PACKAGES[@]}" "${VENDRILY_PACKAGE_PACKAGES[@]}")
[[ -e "$(dirname "${BASH_SOURCE[0]}")/../.git" ]] && VENDRILY_CHECK_PACKAGES+=(git)

# vendrily_installed PACKAGE: whether dpkg has the package installed (for one of the
# architectures, where several are). The whole status is read before it is compared, so
# no pipe can end early and misreport.
vendrily_installed() {
    local status
    status=$(dpkg-query -W -f='${db:Status-Status}\n' "$1" 2>/dev/null) || return 1
    [[ $'\n'$status$'\n' == *$'\ninstalled\n'* ]]
}

# vendrily_missing PACKAGE...: prints those that are not installed, one a line, each
# once however many of the lists given name it.
vendrily_missing() {
    local package
    local -A seen=()
    for package in "$@"; do
        [[ -n ${seen[$package]:-} ]] && continue
        seen[$package]=1
        vendrily_installed "$package" || echo "$package"
    done
}

# vendrily_install PACKAGE...: installs those that are missing, through sudo when not
# root. When that fails it says in one sentence what failed and what to do, and ends the
# script with status 1.
vendrily_install() {
    local missing
    mapfile -t missing < <(vendrily_missing "$@")
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "Installing failed: these packages are missing and installing them needs root; run this again as root, or install sudo: ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    local log
    log=$(mktemp)
    # A lock held for a while (an update running in the background) is waited for.
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=120)
    # An update that could not reach every source still lets the install try: its
    # messages stay in the log, and say why when the install fails.
    "${apt[@]}" update > >(tee "$log") 2>&1 || true
    wait $!
    local status=0
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}" > >(tee -a "$log") 2>&1 || status=$?
    wait $! # all of apt-get's output is in the log
    if ((status == 0)); then
        rm -f "$log"
        return 0
    fi
    echo "Installing failed: $(vendrily_install_failure "$log" "${missing[*]}")" >&2
    rm -f "$log"
    exit 1
}

# vendrily_install_failure LOG PACKAGES: what went wrong in apt-get's log, and what to do.
# The first row whose pattern the log holds says it; %s stands for the packages.
VENDRILY_INSTALL_FAILURES=(
    'sudo: .*password|is not in the sudoers file|is not allowed to (run|execute)|sudo would not run apt-get; run this again as root, or as a user that sudo lets install packages.'
    "Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock|another program is installing packages (an automatic update, perhaps) and holds the package manager's lock; wait until it has finished and run this again."
    'Are you root|Permission denied|apt-get was not allowed to install packages; run this again as root.'
    'Temporary failure resolving|Could not resolve|Failed to fetch|Unable to connect|Network is unreachable|Connection (timed out|refused)|the package archive could not be reached; check the network connection and the apt sources (/etc/apt/sources.list*), then run this again.'
    'Unable to locate package|has no installation candidate|apt could not find every package (%s); this needs Debian 12 or 13 with its main archive in the apt sources.'
    "unmet dependencies|held broken packages|apt could not resolve these packages' dependencies (%s); finish or repair the system's pending upgrades (apt-get -f install), then run this again."
)
vendrily_install_failure() {
    local log=$1 packages=$2 row
    for row in "${VENDRILY_INSTALL_FAILURES[@]}"; do
        if grep -qE "${row%|*}" "$log"; then
            # shellcheck disable=SC2059 # the row is the format
            printf "${row##*|}\n" "$packages"
            return
        fi
    done
    echo "apt-get could not install $packages; its last lines are above."
}

# vendrily_build_in FOLDER [CMAKE_OPTION...] [-- BUILD_OPTION...]
# Configures FOLDER and builds into it, incrementally; progress goes to
# FOLDER/last-build.log, shown when the build fails. Configuring runs every time: it
# takes a second, and CMake looks again for what an earlier run did not find, so a
# package installed since (GoogleTest, a validator, Xvfb) brings its tests back.
# With VENDRILY_CONFIGURE_ONLY=1 the calling script ends after configuring (the
# scripts' own test compares what they register without building). With
# VENDRILY_WARNINGS_RETRIED=1, a build that fails on warnings made errors alone ends
# with status 3 and shows nothing: its caller builds again with warnings allowed.
vendrily_build_in() {
    local folder=$1 configure=()
    shift
    while (($#)) && [[ $1 != -- ]]; do
        configure+=("$1")
        shift
    done
    (($#)) && shift
    mkdir -p "$folder"
    if ! cmake -S . -B "$folder" "${configure[@]}" >"$folder/last-configure.log" 2>&1; then
        cat "$folder/last-configure.log"
        echo "Configuring $folder/ failed (log: $folder/last-configure.log)." >&2
        exit 1
    fi
    [[ ${VENDRILY_CONFIGURE_ONLY:-} == 1 ]] && exit 0
    echo "Building into $folder/ ..."
    if ! cmake --build "$folder" -j"$(nproc)" "$@" >"$folder/last-build.log" 2>&1; then
        if [[ ${VENDRILY_WARNINGS_RETRIED:-} == 1 ]] && grep -q -- '\[-Werror' "$folder/last-build.log" &&
            ! grep -E ' error: ' "$folder/last-build.log" | grep -qv -- '\[-Werror'; then
            exit 3
        fi
        cat "$folder/last-build.log"
        if grep -q 'No rule to make target' "$folder/last-build.log"; then
            echo "A target asked for is not defined in $folder/: $folder/last-configure.log says what CMake did not find." >&2
        else
            echo "The build failed (log: $folder/last-build.log)." >&2
        fi
        exit 1
    fi
    grep -i 'warning' "$folder/last-build.log" || true
}

# The release build in build/ that ./play and ./check share; the arguments go to
# `cmake --build` (for example --target vendrily). A new build/ is configured with the
# tests only when GoogleTest is installed (./check installs it); once it has them, the
# folder keeps them. It is configured as ./check configures it, warnings being errors, so
# that neither compiles again what the other compiled. A compiler warning does not stop
# it, though: a player's newer compiler may warn where ours does not. Then build/ is
# built again with warnings allowed, and stays so until ./check configures it again.
vendrily_build() {
    local testing=() status=0
    if [[ ! -f build/CMakeCache.txt ]]; then
        testing=(-DBUILD_TESTING="$(vendrily_installed libgtest-dev && echo ON || echo OFF)")
    elif grep -qx 'CMAKE_COMPILE_WARNING_AS_ERROR:BOOL=OFF' build/CMakeCache.txt; then
        vendrily_build_in build -DCMAKE_BUILD_TYPE=Release -- "$@"
        return
    fi
    (VENDRILY_WARNINGS_RETRIED=1 vendrily_build_in build -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVENDRILY_CHECK=OFF "${testing[@]}" -- "$@") || status=$?
    [[ ${VENDRILY_CONFIGURE_ONLY:-} == 1 ]] && exit "$status"
    ((status == 0)) && return 0
    ((status == 3)) || exit "$status"
    echo "The compiler warned (build/last-build.log): building again with warnings allowed ..."
    vendrily_build_in build -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF -- "$@"
}

# ./check's build/: the same folder with the tests, where every compiler warning is an
# error, whichever run compiled the file, and every test ./check runs must be registered
# (VENDRILY_CHECK). It says which tries on other platforms are not run here, and fails
# on any warning the build printed (the linker's, moc's).
vendrily_build_with_tests() {
    vendrily_build_in build -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=ON \
        -DVENDRILY_CHECK=ON -- "$@"
    sed -n 's/^-- \(.*(not run).*\)/\1/p' build/last-configure.log
    if grep -E '(warning|Warning):' build/last-build.log; then
        echo "The build printed warnings (above; log: build/last-build.log)." >&2
        exit 1
    fi
}

# The Debug build with AddressSanitizer (LeakSanitizer comes with it) and
# UndefinedBehaviorSanitizer in build-asan/, that the monkeys play under; the arguments go
# to `cmake --build`. Debug keeps the release build's _FORTIFY_SOURCE out: it and ASan
# intercept the same calls. -g1 gives the sanitizers' reports their functions, files and
# lines, and compiles faster than full debugging information. With
# VENDRILY_SANITIZED_BUILT=1 it does nothing: the caller has built it just now, and runs
# the monkeys beside each other (./check).
vendrily_build_sanitized() {
    [[ ${VENDRILY_SANITIZED_BUILT:-} == 1 ]] && return 0
    vendrily_build_in build-asan -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
        -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -- "$@"
}

# Around a sanitized run: the first report ends it, leaks are reported with their
# objects, what Qt itself keeps for good is named in tools/leaks-inside-qt.supp, and no
# session bus (Qt's D-Bus thread would keep a little memory inside libdbus for good).
vendrily_sanitized_environment() {
    export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/vendrily-monkey
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS=report_objects=1:print_suppressions=0:suppressions=$PWD/tools/leaks-inside-qt.supp
}

# vendrily_once_per_input RECORDS [--through RUNNER] PROGRAM ARGUMENT...: runs a program
# (through RUNNER: `RUNNER PROGRAM ARGUMENT...`) unless this same input passed before: the
# bytes of the program, of the runner and of every library the program loads, every
# installed package and its version (Qt's plugins load late; the desktop's servers are
# programs of their own), the arguments and the QT_, ASAN_, UBSAN_ and LSAN_ environment.
# A pass is recorded in the folder RECORDS. VENDRILY_RERUN=1 runs it anyway.
vendrily_once_per_input() {
    local records=$1 runner=() input status=0
    shift
    if [[ $1 == --through ]]; then
        runner=("$2")
        shift 2
    fi
    local program=$1
    input=$( {
        sha256sum "${runner[@]}" "$program" $(ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// {print $3}' | sort -u)
        dpkg-query -W -f='${Package} ${Version}\n' 2>/dev/null | sort
        printf '%s\n' "$@"
        env | grep -E '^(QT|ASAN|UBSAN|LSAN)_' | sort
    } | sha256sum | cut -d' ' -f1)
    if [[ ${VENDRILY_RERUN:-} != 1 && -f $records/$input ]]; then
        echo "Passed on $(cat "$records/$input") with this same program, libraries, packages and arguments:" \
            "not run again (VENDRILY_RERUN=1 runs it)."
        return 0
    fi
    "${runner[@]}" "$@" || status=$?
    if ((status == 0)); then
        mkdir -p "$records"
        date -u '+%Y-%m-%d %H:%M UTC' >"$records/$input"
    fi
    return "$status"
}

# vendrily_past_tracer_crash COMMAND...: runs a sanitized program's command, and once
# more if it failed only because LeakSanitizer's own tracer crashed in the leak check at
# exit ("Tracer caught signal 11", a fault of the sanitizer runtime that comes and goes
# with no thread left but the main one; google/sanitizers#1353): that is no report about
# the program, and a second run of the same input gives the check its answer.
vendrily_past_tracer_crash() {
    local log status=0
    log=$(mktemp)
    "$@" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
    if ((status != 0)) && grep -q '^Tracer caught signal' "$log" &&
        grep -q 'LeakSanitizer has encountered a fatal error' "$log" &&
        ! grep -q -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error:' "$log" &&
        ! grep -q -E '\b[1-9][0-9]* violations' "$log"; then
        echo "LeakSanitizer's tracer crashed in the leak check at exit, which reports nothing about the program:" \
            "the same run once more."
        status=0
        "$@" || status=$?
    fi
    rm -f "$log"
    return "$status"
}

# vendrily_without_qt_notes COMMAND...: runs it with Qt's notes left out of its standard
# error: that the offscreen platform cannot raise windows, and that XDG_RUNTIME_DIR is
# not set.
vendrily_without_qt_notes() {
    "$@" 2> >(grep -v -e 'does not support' -e '^QStandardPaths:' >&2)
}

# vendrily_recorded FILE COMMAND...: runs it without Qt's notes; its output is shown and
# added to FILE (./bench's results).
vendrily_recorded() {
    local file=$1
    shift
    vendrily_without_qt_notes "$@" | tee -a "$file"
}

# Private desktops, and programs run on them with bounds.
source "$(dirname "${BASH_SOURCE[0]}")/private-desktop.sh"

# The Windows build's packages, and Wine.
source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"

# Debian roots made with debootstrap, and commands run in them.
source "$(dirname "${BASH_SOURCE[0]}")/debian-root.sh"
