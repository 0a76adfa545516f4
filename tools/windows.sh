# Part of the scripts' library (tools/script-library.sh sources it): the Windows build's
# packages, and Wine for trying the Windows program here.

# What cross-building the program for Windows needs: MinGW-w64's GCC with the posix
# thread model, the build machine's Qt for moc, rcc and uic, GoogleTest's source (built
# for Windows with the program's tests), zip and NSIS for what a player downloads.
VENDRILY_WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 qt6-base-dev
    qt6-base-dev-tools googletest zip unzip nsis)
# What trying it under Wine needs: 64-bit Wine, a private X desktop, input through
# xdotool, screenshots through ImageMagick, and xwininfo.
VENDRILY_WINE_PACKAGES=(wine wine64 xdotool imagemagick x11-utils "${VENDRILY_X_DESKTOP_PACKAGES[@]}")

# What tools/build-qt-windows builds, as a number that is raised whenever that changes,
# so that a folder it made before is made again. 2: with Qt Test.
VENDRILY_QT_FOR_WINDOWS_KIND=2

# vendrily_qt_for_windows: the folder of Qt for Windows that tools/build-qt-windows made
# for the build machine's Qt version; fails, printing nothing, while it is not complete
# or was made as another kind.
vendrily_qt_for_windows() {
    local version folder
    version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev 2>/dev/null) || return 1
    version=${version#*:}
    folder=${VENDRILY_CACHE:-/var/cache/vendrily}/qt-${version%%[+~-]*}-windows-x64
    [[ $(sed -n 2p "$folder/vendrily-qt-complete" 2>/dev/null) == "kind $VENDRILY_QT_FOR_WINDOWS_KIND" ]] || return 1
    echo "$folder"
}

# vendrily_wine_prefix FOLDER: a fresh 64-bit Wine prefix in FOLDER (whatever was there
# goes) that reports Windows 10, as Qt 6 needs (Wine 8 reports Windows 7 of its own);
# exports WINEPREFIX and the settings of every Wine program run after it: no debugging
# channels, and no .NET or browser engine, which the program does not use and whose
# installers Wine would otherwise offer. Fails, saying why, where the prefix cannot be
# made.
vendrily_wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    # No 32-bit Wine is needed, nor is its absence worth a line.
    if ! { wineboot --init && wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f && wineserver --wait; } \
        >"$WINEPREFIX.log" 2>&1; then
        cat "$WINEPREFIX.log" >&2
        echo "Wine could not make a prefix in $WINEPREFIX (log: $WINEPREFIX.log)." >&2
        return 1
    fi
    local version
    version=$(wine cmd /c ver 2>/dev/null | tr -d '\r' | grep -o 'Windows [0-9.]*' || true)
    if [[ $version != "Windows 10."* ]]; then
        echo "The Wine prefix in $WINEPREFIX reports ${version:-no version}, not Windows 10." >&2
        return 1
    fi
}

# vendrily_wine_qt_environment: hands Qt's settings (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...)
# on to the Windows programs that Wine starts after it. Wine leaves every QT_ variable of
# Linux's out, as a Linux Qt's settings would mislead a Windows one, and takes WINEQT_...
# for QT_... instead.
vendrily_wine_qt_environment() {
    local name
    for name in $(compgen -e); do
        [[ $name == QT_* ]] && export "WINE$name=${!name}"
    done
    return 0
}

# vendrily_end_wine: ends every Wine program of the prefix and its server, within a bound.
vendrily_end_wine() {
    [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] || return 0
    timeout 20 wineserver --kill 2>/dev/null || true
    timeout 20 wineserver --wait 2>/dev/null || true
}

# vendrily_wine_path QT: the folders a Windows program of the build folder loads its DLLs
# from, for WINEPATH: Qt's, and the compiler's runtime libraries'. (The player's folder
# has them all beside the program.)
vendrily_wine_path() {
    local dll file dir folders=("$1/bin")
    for dll in libstdc++-6.dll libwinpthread-1.dll libssp-0.dll; do
        file=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
        [[ $file == /* ]] || continue
        dir=$(dirname "$(realpath "$file")")
        [[ " ${folders[*]} " == *" $dir "* ]] || folders+=("$dir")
    done
    printf 'Z:%s;' "${folders[@]//\//\\}"
}
