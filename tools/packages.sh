# Sourced by ./play, ./check and ./bench: installs the Debian packages a step needs,
# and only those that are missing, so a second run installs nothing.

# What building the program needs.
VENDRILY_BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev fonts-wine)
# What the tests need on top: GoogleTest, an X server for the real-X tests, and the
# validators of the desktop files.
VENDRILY_TEST_PACKAGES=(libgtest-dev libbenchmark-dev qt6-base-private-dev xvfb xauth openbox libx11-dev libxfixes-dev desktop-file-utils appstream imagemagick)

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

# Configures build/ (release) once and builds the given targets, incrementally.
vendrily_build() {
    if [[ ! -f build/CMakeCache.txt ]]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null || {
            echo "Configuring the build failed." >&2
            exit 1
        }
    fi
    # Progress goes to a log; on failure the log is shown.
    echo "Building into build/ ..."
    if ! cmake --build build -j"$(nproc)" "$@" >build/last-build.log 2>&1; then
        cat build/last-build.log
        echo "The build failed (log: build/last-build.log)." >&2
        exit 1
    fi
    grep -i 'warning' build/last-build.log || true
}
