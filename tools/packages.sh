# Sourced by the scripts that build (./play, ./check, ./package, ./bench, tools/...):
# installs the Debian packages a step needs, and only those that are missing, so a
# second run installs nothing; then configures and builds a build folder.

# What building the program needs.
VENDRILY_BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libxcb-xkb-dev)
# What the tests need on top: GoogleTest, an X server for the real-X tests, and the
# validators of the desktop files.
VENDRILY_TEST_PACKAGES=(libgtest-dev libbenchmark-dev qt6-base-private-dev xvfb xauth openbox x11-utils libx11-dev
    libxfixes-dev libxtst-dev libcanberra0 desktop-file-utils appstream imagemagick
    sway wtype grim qt6-wayland)
# What writing the Debian package needs on top of the build: CPack's DEB generator
# calls `file`, and dpkg-shlibdeps computes the dependencies.
VENDRILY_PACKAGE_PACKAGES=(file dpkg-dev)

vendrily_install() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { echo "Please run as root or install sudo: apt-get needs it." >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# vendrily_build_in FOLDER [CMAKE_OPTION...] [-- BUILD_OPTION...]
# Configures FOLDER and builds into it, incrementally; progress goes to
# FOLDER/last-build.log, shown when the build fails. Configuring runs every time: it
# takes a second, and CMake looks again for what an earlier run did not find, so a
# package installed since (GoogleTest, a validator, Xvfb) brings its tests back.
# With VENDRILY_CONFIGURE_ONLY=1 the calling script ends after configuring (the
# scripts' own test compares what they register without building).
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
        cat "$folder/last-build.log"
        echo "The build failed (log: $folder/last-build.log)." >&2
        exit 1
    fi
    grep -i 'warning' "$folder/last-build.log" || true
}

# The release build in build/ that ./play, ./check and ./package share; the arguments
# go to `cmake --build` (for example --target vendrily).
vendrily_build() {
    vendrily_build_in build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -- "$@"
}

# The Debug build with AddressSanitizer (LeakSanitizer comes with it) and
# UndefinedBehaviorSanitizer in build-asan/, that the monkeys play under; the arguments go
# to `cmake --build`. Debug keeps the release build's _FORTIFY_SOURCE out: it and ASan
# intercept the same calls.
vendrily_build_sanitized() {
    vendrily_build_in build-asan -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
        -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -- "$@"
}

# Around a sanitized run: the first report ends it, leaks are reported with their
# objects, and no session bus (Qt's D-Bus thread would keep a little memory inside libdbus
# for good).
vendrily_sanitized_environment() {
    export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/vendrily-monkey
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    export LSAN_OPTIONS=report_objects=1
}
