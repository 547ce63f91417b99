#!/usr/bin/env bash
# Reads back the resources of build-win/bin/parlokeeper.exe with icoutils' wrestool: the icon at the
# Windows sizes, the version of the project (CMakeLists.txt) in the version information, and the
# manifest's long-path awareness, per-monitor DPI awareness and common-controls dependency.
set -euo pipefail
cd "$(dirname "$0")/../.."
exe=${1:-build-win/bin/parlokeeper.exe}
fail() { echo "check-resources: $*" >&2; exit 1; }
[ -f "$exe" ] || fail "no $exe: run scripts/windows/build.sh first"
command -v wrestool >/dev/null || fail "no wrestool (Debian's icoutils; scripts/windows/setup.sh test installs it)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

wrestool -x -t 14 "$exe" >"$work/icon.ico" || fail "no icon group"
sizes=$(identify "$work/icon.ico" | awk '{print $3}' | sort -n | tr '\n' ' ')
for size in 16x16 24x24 32x32 48x48 64x64; do
    [[ " $sizes" == *" $size "* ]] || fail "the icon has no $size image (it has: $sizes)"
done

version=$(sed -n 's/^project(Parlokeeper VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
strings=$(wrestool -x --raw -t 16 "$exe" | iconv -f utf-16le -t utf-8 2>/dev/null | tr -c '[:print:]' '\n' | grep -a .)
for key in FileVersion ProductVersion; do
    [ "$(grep -a -A1 -x "$key" <<<"$strings" | tail -1)" = "$version" ] || fail "$key is not $version"
done
grep -a -qx "ProductName" <<<"$strings" || fail "no ProductName"

manifest=$(wrestool -x --raw -t 24 "$exe")
grep -q '<longPathAware[^>]*>true</longPathAware>' <<<"$manifest" || fail "the manifest is not long-path aware"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<<"$manifest" || fail "the manifest has no per-monitor DPI awareness"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest" ||
    fail "the manifest does not ask for the common controls 6"
echo "check-resources: icon ($sizes), version $version, manifest: long paths, per-monitor DPI, common controls 6"
