#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks) and runs every test, then
# the Windows program and its tests under Wine (below).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
# Every test again under AddressSanitizer with UndefinedBehaviorSanitizer, then under ThreadSanitizer.
if [ "${PK_SANITIZERS:-1}" != 0 ]; then
    bash scripts/sanitize.sh address
    bash scripts/sanitize.sh thread
fi
# The Windows build and its tests under Wine. The cross-built Qt they need is made once when missing
# (scripts/windows/build-qt.sh, every core), on a machine with at least 4 cores; on a smaller one the
# Windows part is left out, and said so. PK_WINDOWS=0 leaves it out too.
qt_done=${PARLOKEEPER_CACHE:-$HOME/.cache/parlokeeper}/qt-6.4.2-mingw64/.parlokeeper-complete
if [ "${PK_WINDOWS:-1}" = 0 ]; then
    echo "test: the Windows build and its tests were skipped (PK_WINDOWS=0)."
elif [ -f "$qt_done" ] || [ "$(nproc)" -ge 4 ]; then
    [ -f "$qt_done" ] || bash scripts/windows/build-qt.sh
    bash scripts/windows/build.sh
    bash scripts/windows/test.sh
else
    echo "test: the Windows build and its tests were SKIPPED: the cross-built Qt is missing, and making it" \
        "on $(nproc) cores takes too long (at least 4 are needed; run scripts/windows/build-qt.sh once by hand)."
fi
