#!/usr/bin/env bash
# Pictures of the Windows program, started under Wine, Xvfb and openbox from the unpacked portable zip
# (scripts/windows/package.sh first), with Qt's windows platform as on a real desktop:
#   1-first-start-message   an empty folder: the first-start message over the window
#   2-first-start           the same window once the message is closed
#   3-forum-with-speeches   a small example store, the text "Bienvenue" open, the markup toolbar
#   4-title-dialog          the dialog that "+" opens to name a new speech
# They land in shots/windows/ (or the folder given); the third is copied to docs/screenshot-windows.png.
# Nothing is written outside a scratch folder and the output folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
repo=$(pwd)
script_name=windows/screenshot
. scripts/lib.sh

# Second half, run by xvfb-run below: $2 = portable folder of the first start, $3 = that of the example
# store, $4 = output folder.
if [ "${1:-}" = "--inside-xvfb" ]; then
    first=$2 example=$3 out=$4
    source "$here/wine-env.sh"
    # Only what the zip holds: the cross-built Qt and the MinGW runtime are off the search path, so a
    # missing library shows here as it would on a user's machine.
    export WINEPATH=
    start_window_manager

    start_program() {
        (cd "$1" && exec "$wine" parlokeeper.exe) >>"$out/wine.log" 2>&1 &
        pid=$!
    }
    # Every top-level window of Wine carries its Windows title; the main window's is "Parlokeeper <version>".
    main_window() {
        wait_for_window '^Parlokeeper [0-9]' 60
    }
    # The message box or dialog over the main window: a visible Wine window whose title is not the
    # main window's, and which is not the window manager's.
    dialog_over() {
        local main=$1 wid
        for _ in $(seq 40); do
            for wid in $(xdotool search --onlyvisible --class 'parlokeeper.exe' 2>/dev/null); do
                # A drop-down list is a window of its own too, but without a title.
                [ "$wid" != "$main" ] && [ -n "$(xdotool getwindowname "$wid" 2>/dev/null)" ] &&
                    { echo "$wid"; return; }
            done
            sleep 0.5
        done
    }
    end_program() {
        close_window_and_wait "$1" "$pid"
        # The wineserver outlives the program; the next start reuses it.
    }

    wine_locale
    wine_start
    trap wine_stop EXIT

    start_program "$first"
    # At the first start the message box comes before the main window is shown: shoot the screen.
    wid=$(wait_for_window 'Parlokeeper' 60)
    [ -n "$wid" ] || fail "no window appeared at the first start (see $out/wine.log)"
    sleep 2
    shoot_screen "$out/1-first-start-message.png"
    xdotool key --window "$wid" Return
    wid=$(main_window)
    [ -n "$wid" ] || fail "no main window after the first-start message"
    sleep 2
    shoot_window_with_frame "$wid" "$out/2-first-start.png"
    end_program "$wid"

    start_program "$example"
    wid=$(main_window)
    [ -n "$wid" ] || fail "no main window over the example store (see $out/wine.log)"
    sleep 2
    # Open "Bienvenue": the first entry of the canned list, in the window's top left corner.
    xdotool mousemove --window "$wid" 40 7 click 1
    sleep 1
    shoot_window_with_frame "$wid" "$out/3-forum-with-speeches.png"
    # Insert in the list asks for the name of a new speech, as "+" does.
    xdotool key --window "$wid" Insert
    dialog=$(dialog_over "$wid")
    [ -n "$dialog" ] || fail "no dialog opened over the main window"
    sleep 1
    shoot_screen "$out/4-title-dialog.png"
    xdotool key --window "$dialog" Escape
    sleep 1
    end_program "$wid"
    exit 0
fi

out=$(realpath -m "${1:-shots/windows}")
dist=$(ls -d build-win/dist/Parlokeeper-*-win64 2>/dev/null | tail -n1)
[ -n "$dist" ] && [ -f "$dist/parlokeeper.exe" ] ||
    fail "no portable folder in build-win/dist: run scripts/windows/build.sh and package.sh first"
bash "$here/setup.sh" test >/dev/null
bash scripts/setup.sh xvfb xauth imagemagick xdotool python3-xlib openbox x11-utils >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out"/*.png "$out/wine.log"

# Two copies of the portable folder, as a user unpacks the zip.
cp -r "$dist" "$work/first"
cp -r "$dist" "$work/example"
store=$work/example/Canneds
write_example_store "$store"
printf '[Parlokeeper]\r\nLangue=Aide informatique\r\nLangue2=Français\r\nWidth=900\r\nHeight=560\r\n' \
    >"$work/example/configuration.ini"

xvfb-run -a -s "-screen 0 1280x800x24" \
    bash "$repo/scripts/windows/screenshot.sh" --inside-xvfb "$work/first" "$work/example" "$out"
mkdir -p docs
cp "$out/3-forum-with-speeches.png" docs/screenshot-windows.png
ls "$out"/*.png
