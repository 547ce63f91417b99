# Sourced by the Windows scripts: a Wine prefix of the project's own under build-win/, the cross-built
# Qt and the MinGW runtime on the Windows PATH, Qt's settings in the prefix's registry (Wine hands the
# program no QT_* variable of the Linux environment), and one wineserver kept running for all runs.
qt=${PARLOKEEPER_CACHE:-$HOME/.cache/parlokeeper}/qt-6.4.2-mingw64
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing is downloaded, and no program here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's Recycle Bin is the desktop's trash of XDG_DATA_HOME: the tests' deletes go to a trash in the
# build folder, never to the user's own.
export XDG_DATA_HOME=$PWD/build-win/xdg-data
mkdir -p "$XDG_DATA_HOME"
winpath() { echo "Z:${1//\//\\}"; }
export WINEPATH="$(winpath "$qt/bin");$(winpath /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(winpath /usr/x86_64-w64-mingw32/lib)"

# The desktop's language for Wine comes from the Unix locale. ctest runs the Linux tests in a locale
# whose language the catalogue lacks (C.UTF-8), so they expect French; Wine maps C to English. French
# and English UTF-8 locales of our own (glibc's data, compiled into build-win/locale, nothing
# installed system-wide) give the Windows tests the same desktops and UTF-8 file names. French is the
# default; a program that ctest runs in English gets LC_ALL=en_US.UTF-8 from test.sh.
wine_locale() {
    local dir=$PWD/build-win/locale name
    mkdir -p "$dir"
    for name in fr_FR en_US; do
        [ -d "$dir/$name.UTF-8" ] || localedef -i "$name" -f UTF-8 "$dir/$name.UTF-8" >/dev/null 2>&1 ||
            [ -d "$dir/$name.UTF-8" ] || { echo "localedef could not make $name.UTF-8" >&2; return 1; }
    done
    export LOCPATH=$dir LC_ALL=fr_FR.UTF-8
    unset LANGUAGE
}

wine_start() {
    if ! [ -f "$WINEPREFIX/.parlokeeper-ready" ]; then
        mkdir -p "$WINEPREFIX"
        "$wine" wineboot --init >/dev/null 2>&1 || true
        "$wineserver" -w
        local key='HKCU\Environment'
        "$wine" reg add "$key" /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null 2>&1
        "$wine" reg add "$key" /v QT_QPA_FONTDIR /d "$(winpath /usr/share/fonts/truetype/dejavu)" /f >/dev/null 2>&1
        "$wineserver" -w
        touch "$WINEPREFIX/.parlokeeper-ready"
    fi
    # Kept running, so each program starts in a fraction of a second instead of seconds.
    "$wineserver" -p 2>/dev/null || true  # fails when one runs already: that one serves
}

wine_stop() {
    "$wineserver" -k 2>/dev/null || true
}
