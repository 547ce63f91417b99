#!/usr/bin/env bash
# Builds the program and its tests with a sanitizer and runs every test under it:
#   bash scripts/sanitize.sh address   # AddressSanitizer + UndefinedBehaviorSanitizer, in build-asan/
#   bash scripts/sanitize.sh thread    # ThreadSanitizer, in build-tsan/
# Further arguments go to ctest (for example -R Picker). Any report fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-address}"
shift || true
supp="$PWD/tests/sanitizers"
case "$kind" in
address)
    dir=build-asan
    option=PARLOKEEPER_SANITIZE_ADDRESS
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
    export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
    ;;
thread)
    dir=build-tsan
    option=PARLOKEEPER_SANITIZE_THREAD
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:die_after_fork=0:suppressions=$supp/tsan.supp"
    ;;
*)
    echo "usage: $0 address|thread [ctest arguments]" >&2
    exit 2
    ;;
esac
jobs="${PK_JOBS:-$(nproc)}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -D"$option"=ON \
    -DPARLOKEEPER_BUILD_BENCH=OFF -DPARLOKEEPER_BUILD_TOOLS=OFF >/dev/null
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
