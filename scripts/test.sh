#!/usr/bin/env bash
# Installs what is missing, builds everything (program, tests, benchmarks) and runs every test; with
# the cross-built Qt for Windows present, the Windows program and its tests under Wine too.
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
# The Windows build and its tests under Wine, only where the cross-built Qt is present already (it takes
# long to make: scripts/windows/build-qt.sh).
if [ -f "${PARLOKEEPER_CACHE:-$HOME/.cache/parlokeeper}/qt-6.4.2-mingw64/.parlokeeper-complete" ]; then
    bash scripts/windows/build.sh
    bash scripts/windows/test.sh
fi
