#!/usr/bin/env bash
# The program run from a build folder, as README's first command runs it: its settings and texts go to
# the user's folders, and nothing is left in the build folder that a rebuild would delete. The build
# folder is a copy (bin/ with the program and langues.ini, CMakeCache.txt beside it), so that a store
# in the real build folder is never touched.
#
#   bash tests/system/build-folder-test.sh [program]      default: build/bin/parlokeeper
set -euo pipefail
script_name=build-folder-test
source "$(dirname "$0")/lib.sh"
program=$(realpath -m "${1:-build/bin/parlokeeper}")
[ -x "$program" ] || fail "no program at $program"

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && end_processes "$pid"
    rm -rf "$work"
}
trap cleanup EXIT

build=$work/build
mkdir -p "$build/bin" "$work/home" "$work/run" "$work/cwd"
chmod 700 "$work/run"
cp "$program" "$(dirname "$program")/langues.ini" "$build/bin/"
: >"$build/CMakeCache.txt"
before=$(cd "$build" && find . | sort)

cd "$work/cwd"
env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    "$build/bin/parlokeeper" >"$work/out.log" 2>&1 &
pid=$!
# configuration.ini is written once the window has painted.
config=$work/home/.config/Parlokeeper/configuration.ini
wait_until 30 grep -q '^Splitter=' "$config" 2>/dev/null || fail "no settings in the home folder: $(cat "$work/out.log")"
end_processes "$pid"
pid=

after=$(cd "$build" && find . | sort)
[ "$before" = "$after" ] || fail "the build folder changed: $(diff <(echo "$before") <(echo "$after") || true)"
[ -d "$work/home/.local/share/Parlokeeper/Canneds" ] || fail "no store in the home folder"
grep -q "^Canneds=$work/home/.local/share/Parlokeeper/Canneds/" "$config" || fail "Canneds: $(grep Canneds "$config")"
echo "build-folder-test: the build folder holds only what the build put there"
