#!/usr/bin/env bash
# The picker pastes a pick into the text field of another program on an X11 desktop (Xvfb with openbox):
# a Tk window's field has the keyboard focus, `parlokeeper --pick` is called, letters and Enter are typed
# at the keyboard (xdotool). The field must then hold the text, its line break kept and no Return typed
# into it, and the clipboard must hold again what it held before. Shift+Enter only copies. Checked with
# the program running and started from nothing; prints the time from Enter to the text in the field.
#
#   bash tests/system/paste-test.sh [program]     default: build/bin/parlokeeper
# Ends with 77 (skipped) when Xvfb, openbox, xdotool, xclip or python3-tk is missing. Everything it
# started is ended by process id, and everything it wrote is removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
script_name=paste-test
. tests/system/lib.sh

program=$(realpath -m "${1:-build/bin/parlokeeper}")
for tool in Xvfb openbox xdotool xclip python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done
if ! python3 -c 'import tkinter' 2>/dev/null; then
    echo "skipped: python3-tk is not installed (scripts/setup.sh installs it)"
    exit 77
fi
[ -x "$program" ] || fail "no program at $program"

work=$(mktemp -d /tmp/parlokeeper-paste.XXXXXX)
pids=()
cleanup() {
    end_processes "${pids[@]}"
    rm -rf "$work"
}
trap cleanup EXIT

app=$work/app
mkdir -p "$app/Canneds/Aide" "$work/home" "$work/run"
chmod 700 "$work/run"
portable_copy "$program" "$app"
printf 'Les règles\r\ndu jeu' >"$app/Canneds/Aide/Règles.txt"
expected=$'Les règles\ndu jeu'
picker_title=$(sed -n '/^\[English\]/,/^\[/s/^ChoisirReponse=//p' "$app/langues.ini" | tr -d '\r' | head -1)

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
export QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_RUNTIME_DIR="$work/run" LC_ALL=C.UTF-8
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

# A fresh Tk field, clicked into as a user does; its text lands in $field_out.
field_out=
type_in_a_field() {
    field_out=$work/field-$1
    [ -z "${field_pid:-}" ] || kill "$field_pid" 2>/dev/null || true
    python3 tests/system/paste_target.py "$field_out" 60 "Paste target $1" >"$work/tk-$1.log" 2>&1 &
    field_pid=$!
    pids+=("$field_pid")
    local wid
    wid=$(timeout 10 xdotool search --sync --onlyvisible --name "^Paste target $1\$" | head -1)
    [ -n "$wid" ] || fail "the Tk window did not show"
    xdotool windowactivate --sync "$wid" mousemove --window "$wid" 100 100 click 1
    wait_until 5 sh -c "[ \"\$(xdotool getwindowfocus getwindowname 2>/dev/null)\" = 'Paste target $1' ]" ||
        fail "the Tk window did not get the focus"
}

clipboard() { xclip -selection clipboard -o 2>/dev/null || true; }
now() { date +%s.%N; }

# Calls the picker, types "regles" and the given Enter; the picker must have the focus first.
pick_with() {
    local enter=$1
    wait_until 10 sh -c "[ \"\$(xdotool getwindowfocus getwindowname 2>/dev/null)\" = \"$picker_title\" ]" ||
        fail "the picker did not get the focus"
    sleep 0.3
    xdotool type --delay 30 regles
    sleep 0.3
    entered=$(now)
    xdotool key "$enter"
}

expect_pasted() {
    local what=$1
    wait_until 5 sh -c "[ -s '$field_out' ]" || fail "$what: the field got nothing; clipboard \"$(clipboard)\""
    [ "$(cat "$field_out")" = "$expected" ] || fail "$what: the field holds \"$(cat "$field_out")\""
    [ ! -e "$field_out.returns" ] || fail "$what: Return was typed into the field"
    local ms
    ms=$(echo "($(cat "$field_out.first") - $entered) * 1000" | bc -l | cut -d. -f1)
    wait_until 5 sh -c "[ \"\$(xclip -selection clipboard -o 2>/dev/null)\" = before ]" ||
        fail "$what: the clipboard holds \"$(clipboard)\", not what it held before"
    echo "$what: pasted, line break kept, clipboard given back; Enter to text in the field: ${ms:-?} ms"
}

# 1. The program running.
"$app/parlokeeper" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" --name '^Parlokeeper' >/dev/null ||
    fail "the main window did not show"
for run in 1 2 3; do
    type_in_a_field "running-$run"
    printf 'before' | xclip -selection clipboard -i
    "$app/parlokeeper" --pick || fail "--pick ended with $?"
    pick_with Return
    expect_pasted "running ($run)"
done

# 2. Shift+Enter: copied, not pasted, and the copy stays.
type_in_a_field shift
printf 'before' | xclip -selection clipboard -i
"$app/parlokeeper" --pick || fail "--pick ended with $?"
pick_with shift+Return
wait_until 3 sh -c "[ \"\$(xclip -selection clipboard -o 2>/dev/null)\" = \"\$1\" ]" _ "$expected" ||
    fail "Shift+Enter: the clipboard holds \"$(clipboard)\""
sleep 2
[ ! -s "$field_out" ] || fail "Shift+Enter: the field got \"$(cat "$field_out")\""
[ "$(clipboard)" = "$expected" ] || fail "Shift+Enter: the copy did not stay on the clipboard"
echo "Shift+Enter: copied only"

# 3. Started from nothing with --pick.
kill "$program_pid"
timeout 15 tail --pid="$program_pid" -f /dev/null || fail "the program did not end"
type_in_a_field nothing
printf 'before' | xclip -selection clipboard -i
"$app/parlokeeper" --pick >"$work/program-pick.log" 2>&1 &
pids+=($!)
pick_with Return
expect_pasted "started with --pick"
