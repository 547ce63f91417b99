#!/usr/bin/env bash
# Makes the README's picture of the window: starts Parlokeeper under Xvfb over a small example store,
# opens one text, photographs the screen and keeps the window with its frame.
#
#   bash scripts/screenshot.sh [output.png]          the program of build/, as a portable copy
#   PARLOKEEPER=/usr/bin/parlokeeper bash scripts/screenshot.sh shots/installed.png
#                                                    an installed program, with a scratch home folder
#
# Neither touches the build folder nor your home folder: everything the program writes goes to a
# scratch folder that is removed at the end. The default output is docs/screenshot.png.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
script_name=screenshot
. scripts/lib.sh

if [ "${1:-}" = "--inside-xvfb" ]; then
    # Second half, run by xvfb-run below: $2 = program, $3 = output.
    program=$2
    out=$3
    cd "$HOME"
    start_window_manager
    "$program" &
    pid=$!
    wid=$(wait_for_window '^Parlokeeper [0-9]')
    if [ -z "$wid" ]; then
        kill "$pid" 2>/dev/null || true
        fail "no Parlokeeper window appeared"
    fi
    sleep 1
    # Open the text "Bienvenue": the first entry of the canned list, in the window's top left corner.
    xdotool mousemove --window "$wid" 40 7 click 1
    sleep 1
    shoot_window_with_frame "$wid" "$out"
    close_window_and_wait "$wid" "$pid"
    exit 0
fi

out=$(realpath -m "${1:-docs/screenshot.png}")
mkdir -p "$(dirname "$out")"
bash scripts/setup.sh xvfb xauth imagemagick xdotool python3-xlib openbox x11-utils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home"

if [ -z "${PARLOKEEPER:-}" ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j "$(nproc)" --target parlokeeper >/dev/null
    mkdir -p "$work/app"
    cp build/bin/parlokeeper build/bin/langues.ini "$work/app/"
    program=$work/app/parlokeeper
    config=$work/app/configuration.ini
    store=$work/app/Canneds
else
    program=$PARLOKEEPER
    config=$home/.config/Parlokeeper/configuration.ini
    store=$home/.local/share/Parlokeeper/Canneds
fi

write_example_store "$store"
mkdir -p "$(dirname "$config")"
printf '[Parlokeeper]\nLangue=Aide informatique\nLangue2=%s\nWidth=900\nHeight=560\n' \
    "${PARLOKEEPER_LANGUAGE:-Français}" >"$config"

env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u USERPROFILE HOME="$home" \
    xvfb-run -a -s "-screen 0 1280x800x24" bash "$repo/scripts/screenshot.sh" --inside-xvfb "$program" "$out"
echo "$out"
