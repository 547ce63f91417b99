#!/usr/bin/env bash
# The picker has the keyboard focus after `parlokeeper --pick` on an X11 desktop: Xvfb with openbox,
# the window manager deciding which window gets the focus, as on a desktop. A placeholder window
# (instance_probe) stands for the browser the user types in. Each check waits for the picker to have
# the focus, leaves it half a second (a window raised late would take the focus, and the picker hides
# when it loses it), types a few letters and Enter at the keyboard (xdotool), and reads the clipboard:
# only a picker that kept the focus copies the text those letters find.
#
# 1. the program runs, its window behind the placeholder;
# 2. the program runs, its window minimised;
# 3. Ctrl+F typed in the main window;
# 4. the program started from nothing with --pick, its window minimised, the focus back afterwards.
#
#   bash tests/system/x11-focus-test.sh [program] [instance_probe]     default: build/bin/...
# Ends with 77 (skipped) when Xvfb, openbox, xdotool, xclip or xprop is missing. Everything it started
# is ended by process id, and everything it wrote is removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
script_name=x11-focus-test
. tests/system/lib.sh

program=$(realpath -m "${1:-build/bin/parlokeeper}")
probe=$(realpath -m "${2:-build/bin/instance_probe}")
for tool in Xvfb openbox xdotool xclip xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done
[ -x "$program" ] || fail "no program at $program"
[ -x "$probe" ] || fail "no instance_probe at $probe"

work=$(mktemp -d /tmp/parlokeeper-x11focus.XXXXXX)
pids=()
cleanup() {
    end_processes "${pids[@]}"
    rm -rf "$work"
}
trap cleanup EXIT

# --- A portable copy of the program, its store with two forums ---------------------------------------
app=$work/app
mkdir -p "$app/Canneds/Aide" "$app/Canneds/Jeux" "$work/home" "$work/run"
chmod 700 "$work/run"
portable_copy "$program" "$app"
printf 'Bonjour' >"$app/Canneds/Aide/Bienvenue.txt"
printf 'Les règles du jeu' >"$app/Canneds/Jeux/Règles.txt"
expected='Les règles du jeu' # what typing "regles" and Enter in the picker copies
picker_title=$(sed -n '/^\[English\]/,/^\[/s/^ChoisirReponse=//p' "$app/langues.ini" | tr -d '\r' | head -1)
[ -n "$picker_title" ] || fail "no picker title in langues.ini"

# --- The desktop -------------------------------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
export QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_RUNTIME_DIR="$work/run" LC_ALL=C.UTF-8
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

focused_name() { xdotool getwindowfocus getwindowname 2>/dev/null || true; }

# The window the user works in; instance_probe ends by itself after 30 s, so it is started anew when
# needed. It is clicked, as a user does, and has the focus afterwards.
placeholder_pid=
work_in_placeholder() {
    if [ -z "$placeholder_pid" ] || ! kill -0 "$placeholder_pid" 2>/dev/null; then
        "$probe" "$work/probe-run" placeholder >/dev/null 2>&1 &
        placeholder_pid=$!
        pids+=("$placeholder_pid")
    fi
    local wid
    wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$placeholder_pid" | head -1)
    [ -n "$wid" ] || fail "the placeholder window did not show"
    xdotool windowactivate --sync "$wid" mousemove --window "$wid" 50 50 click 1
    wait_until 5 sh -c "[ \"\$(xdotool getwindowfocus)\" = $wid ]" || fail "the placeholder did not get the focus"
    placeholder_wid=$wid
}

# After something asked for the picker: the picker gets the focus and keeps it, and the letters typed
# then find the text that Enter copies.
expect_picker_takes_the_keys() {
    local what=$1
    printf 'before' | xclip -selection clipboard -i
    wait_until 5 sh -c "[ \"\$(xdotool getwindowfocus getwindowname 2>/dev/null)\" = \"$picker_title\" ]" ||
        fail "$what: the focus is on \"$(focused_name)\", not on the picker"
    sleep 0.5
    [ "$(focused_name)" = "$picker_title" ] || fail "$what: the picker lost the focus to \"$(focused_name)\""
    xdotool type --delay 30 regles
    xdotool key Return
    wait_until 3 sh -c "[ \"\$(xclip -selection clipboard -o 2>/dev/null)\" = \"$expected\" ]" ||
        fail "$what: the clipboard holds \"$(xclip -selection clipboard -o 2>/dev/null)\" after typing in the picker"
    echo "$what: the picker had the focus and copied the text found"
}

main_window() { timeout 10 xdotool search --sync --onlyvisible --pid "$1" --name '^Parlokeeper' | head -1; }

work_in_placeholder
"$app/parlokeeper" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
main=$(main_window "$program_pid")
[ -n "$main" ] || fail "the main window did not show"

# 1. The program's window behind the window the user works in.
work_in_placeholder
"$app/parlokeeper" --pick || fail "--pick ended with $?"
expect_picker_takes_the_keys "running, its window behind another"

# 2. The program's window minimised.
xdotool windowminimize --sync "$main"
work_in_placeholder
"$app/parlokeeper" --pick || fail "--pick ended with $?"
expect_picker_takes_the_keys "running, its window minimised"

# 3. Ctrl+F in the main window.
xdotool windowactivate --sync "$main"
wait_until 5 sh -c "[ \"\$(xdotool getwindowfocus)\" = $main ]" || fail "the main window did not get the focus"
xdotool key ctrl+f
expect_picker_takes_the_keys "Ctrl+F in the main window"

# 4. Started from nothing with --pick: its window waits minimised, and after Enter the user is back in
# the window they worked in.
kill "$program_pid"
timeout 15 tail --pid="$program_pid" -f /dev/null || fail "the program did not end"
work_in_placeholder
"$app/parlokeeper" --pick >"$work/program-pick.log" 2>&1 &
pick_pid=$!
pids+=("$pick_pid")
expect_picker_takes_the_keys "started with --pick"
# The main window is the one the window manager manages (it has a WM_STATE); Qt names others alike.
main_state() {
    local wid
    for wid in $(xdotool search --pid "$pick_pid" --name '^Parlokeeper'); do
        xprop -id "$wid" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p'
    done
}
state=
for _ in $(seq 25); do
    state=$(main_state)
    [ "$state" = Iconic ] && break
    sleep 0.2
done
[ "$state" = Iconic ] || fail "the main window of the program started with --pick is not minimised: state \"$state\""
wait_until 5 sh -c "[ \"\$(xdotool getwindowfocus)\" = $placeholder_wid ]" ||
    fail "after Enter the focus is on \"$(focused_name)\", not back in the window the user worked in"
echo "started with --pick: the main window waits minimised, the focus is back where the user worked"
