#!/usr/bin/env bash
# Cross-builds Qt 6.4.2 for 64-bit Windows from Debian's own qt6-base source, once, into a cache
# folder outside the tree (~/.cache/parlokeeper/qt-6.4.2-mingw64). A second run with the cache
# present does nothing. Long (tens of minutes): run it in the background, e.g.
#   nice -n 19 nohup bash scripts/windows/build-qt.sh > qt-build.log 2>&1 &
# The last line of the log says how it ended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

cache=${PARLOKEEPER_CACHE:-$HOME/.cache/parlokeeper}
prefix=$cache/qt-6.4.2-mingw64
work=$cache/qt-6.4.2-mingw64-build
# All cores unless JOBS says otherwise: about 4.5 minutes with 8 jobs, 23 with 2.
jobs=${JOBS:-$(nproc)}
started=$(date +%s)

finish() {
    local rc=$?
    if [ $rc -eq 0 ]; then
        echo "=== build-qt: DONE in $(( $(date +%s) - started )) s, Qt in $prefix ==="
    else
        echo "=== build-qt: FAILED (exit $rc) after $(( $(date +%s) - started )) s ==="
    fi
}
trap finish EXIT
# Stopped by a signal, bash runs the exit trap with the last command's status, which may be 0: say so.
for sig in TERM INT HUP; do
    trap "trap - EXIT; echo \"=== build-qt: STOPPED by SIG$sig after \$(( \$(date +%s) - started )) s ===\"; exit 1" "$sig"
done

if [ -f "$prefix/.parlokeeper-complete" ]; then
    echo "Qt for Windows already in $prefix"
    exit 0
fi

bash "$here/setup.sh" build

# Debian's source of the very Qt the Linux build uses (bookworm main only).
src_list=/etc/apt/sources.list.d/parlokeeper-bookworm-src.sources
if ! [ -f "$src_list" ]; then
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${sudo_cmd[@]}" tee "$src_list" >/dev/null
    "${sudo_cmd[@]}" apt-get update -qq
fi

mkdir -p "$work"
cd "$work"
srcdir=$(find . -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n1)
if [ -z "$srcdir" ]; then
    echo "Fetching Debian's qt6-base source"
    apt-get source -qq qt6-base
    srcdir=$(find . -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n1)
fi
srcdir=$(cd "$srcdir" && pwd)

# Our own patches, each with its reason in its first line; applied once.
for p in "$here"/qt-patches/[0-9]*.patch; do
    stamp="$srcdir/.parlokeeper-$(basename "$p").applied"
    [ -f "$stamp" ] && continue
    echo "Patch $(basename "$p"): $(head -n1 "$p")"
    patch -d "$srcdir" -p1 --forward --batch < "$p"
    touch "$stamp"
done

# The toolchain file is kept beside the build, so the build does not depend on this checkout staying.
toolchain=$work/mingw-w64-x86_64.cmake
cmp -s "$root/cmake/mingw-w64-x86_64.cmake" "$toolchain" || cp "$root/cmake/mingw-w64-x86_64.cmake" "$toolchain"

mkdir -p build
cd build
# A build configured with a toolchain file that is gone (an older checkout) is configured again; the
# compiled objects stay and are not rebuilt.
if [ -f CMakeCache.txt ]; then
    cached=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' CMakeCache.txt)
    [ -n "$cached" ] && ! [ -f "$cached" ] && rm -f CMakeCache.txt build.ninja
fi
if ! [ -f build.ninja ]; then
    "$srcdir/configure" -prefix "$prefix" \
        -xplatform win32-g++ -qt-host-path /usr \
        -release -shared -nomake examples -nomake tests \
        -no-opengl -no-dbus -no-icu -no-direct2d -no-openssl -schannel \
        -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype \
        -no-feature-sql -no-feature-xml -no-feature-printsupport -no-feature-concurrent \
        -no-feature-vulkan \
        -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
fi
cmake --build . --parallel "$jobs"
cmake --install .
touch "$prefix/.parlokeeper-complete"
du -sh "$prefix"
