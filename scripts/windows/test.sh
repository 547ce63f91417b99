#!/usr/bin/env bash
# Runs every Windows test program of build-win/ under Wine (offscreen platform) and closes with the
# same line as ctest. Programs or cases that cannot run under Wine are listed with the reason.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
bash "$here/setup.sh" test >/dev/null
source "$here/wine-env.sh"

bin=build-win/bin
if ! ls "$bin"/*.exe >/dev/null 2>&1; then
    echo "No Windows build in $bin: run scripts/windows/build.sh first." >&2
    exit 1
fi

# Programs of build-win/bin that are not tests.
not_tests=" parlokeeper.exe instance_probe.exe journal_probe.exe save_loop.exe "
# Test programs that cannot run under Wine, with the reason. (None at the moment.)
declare -A cannot_run=()

# Programs that ctest runs on a desktop in another language than the others' (tests/ui/CMakeLists.txt).
declare -A locale_of=([FirstStartTest.exe]=en_US.UTF-8)

# Each process that the kill test starts costs about a second under Wine: 30 kills instead of 300.
export PK_KILLS=${PK_KILLS:-30}

started=$(date +%s)
wine_locale
wine_start
# Two drive letters on scratch folders, as two USB sticks: a portable copy's store must follow its
# folder from one letter to another.
drives=$PWD/build-win/drives
rm -rf "$drives" && mkdir -p "$drives/p" "$drives/q"
ln -sfn "$drives/p" "$WINEPREFIX/dosdevices/p:"
ln -sfn "$drives/q" "$WINEPREFIX/dosdevices/q:"
end_wine() {
    rm -f "$WINEPREFIX/dosdevices/p:" "$WINEPREFIX/dosdevices/q:"
    rm -rf "$drives"
    wine_stop
}
trap end_wine EXIT
logs=build-win/test-logs
rm -rf "$logs" && mkdir -p "$logs"

passed=0
failed=0
failures=()
for exe in "$bin"/*.exe; do
    name=$(basename "$exe")
    [[ $not_tests == *" $name "* ]] && continue
    if [ -n "${cannot_run[$name]:-}" ]; then
        echo "not run under Wine: ${name%.exe}: ${cannot_run[$name]}"
        continue
    fi
    args=()
    case $name in
        SingleInstanceTest.exe) args=() ;;          # a Qt Test program without widgets: no platform
        *Test.exe) args=(-platform offscreen) ;;  # Qt Test programs (GoogleTest ones are *_tests.exe)
        fuzz_*) args=(3 1) ;;                     # random input, 3 seconds, fixed seed (as in ctest)
        *) args=() ;;                             # GoogleTest programs
    esac
    t0=$(date +%s%N)
    (cd "$bin" && LC_ALL=${locale_of[$name]:-$LC_ALL} timeout 300 "$wine" "$name" "${args[@]}") \
        >"$logs/${name%.exe}.log" 2>&1
    rc=$?
    ms=$(( ($(date +%s%N) - t0) / 1000000 ))
    t=$(printf '%d.%02d' $((ms / 1000)) $((ms % 1000 / 10)))
    if [ $rc -eq 0 ]; then
        passed=$((passed + 1))
        printf '      Test: %-28s Passed  %6s sec\n' "${name%.exe}" "$t"
    else
        failed=$((failed + 1))
        failures+=("${name%.exe}")
        printf '      Test: %-28s ***Failed (exit %s)  %6s sec\n' "${name%.exe}" "$rc" "$t"
        tail -n 40 "$logs/${name%.exe}.log" | sed 's/^/        | /'
    fi
done

# The program's own resources (icon, version, manifest), read back from the exe.
if bash "$here/check-resources.sh" >"$logs/check-resources.log" 2>&1; then
    passed=$((passed + 1))
    printf '      Test: %-28s Passed\n' check-resources
else
    failed=$((failed + 1))
    failures+=(check-resources)
    printf '      Test: %-28s ***Failed\n' check-resources
    sed 's/^/        | /' "$logs/check-resources.log"
fi

# The cases the programs skipped on Windows, each with its reason.
skips=$(awk '
    /^\[ RUN +\] / { name = $NF }
    /: Skipped\r?$/ { getline reason; sub(/\r$/, "", reason); print "  " name ": " reason }
    /^SKIP +: / { sub(/\r$/, ""); print "  " substr($0, index($0, ":") + 2) }
' "$logs"/*.log)
if [ -n "$skips" ]; then
    echo "Skipped on Windows (the reasons are the tests' own):"
    echo "$skips"
fi

total=$((passed + failed))
if [ $total -eq 0 ]; then
    echo "No test program ran." >&2
    exit 1
fi
echo
echo "$(( passed * 100 / total ))% tests passed, $failed tests failed out of $total"
echo
echo "Total Test time (real) = $(( $(date +%s) - started )).00 sec"
if [ $failed -ne 0 ]; then
    echo
    echo "The following tests FAILED:"
    printf '\t%s (Failed)\n' "${failures[@]}"
    exit 8
fi
