#!/usr/bin/env bash
# Builds parlokeeper.exe and the test programs for 64-bit Windows into build-win/, against the Qt that
# scripts/windows/build-qt.sh cross-built (it must have run once).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."

qt=${PARLOKEEPER_CACHE:-$HOME/.cache/parlokeeper}/qt-6.4.2-mingw64
if ! [ -f "$qt/.parlokeeper-complete" ]; then
    echo "No cross-built Qt in $qt: run scripts/windows/build-qt.sh first (it takes long)." >&2
    exit 1
fi
bash "$here/setup.sh" build

started=$(date +%s)
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DPARLOKEEPER_BUILD_BENCH=OFF -DPARLOKEEPER_BUILD_TOOLS=OFF >/dev/null
cmake --build build-win -j "${JOBS:-$(nproc)}"
echo "Windows build done in $(( $(date +%s) - started )) s: build-win/bin"
