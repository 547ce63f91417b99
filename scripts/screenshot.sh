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

# The example store: two forums, a few texts, one of them with a short alternative (Doublon.court).
mkdir -p "$store/Aide informatique" "$store/Jardinage" "$(dirname "$config")"
printf '%s\r\n' \
    "Bonjour et bienvenue sur [b]Aide informatique[/b] !" \
    "" \
    "Avant de poster, lisez les [url=https://example.org/regles]règles du forum[/url]" \
    "et donnez toujours :" \
    "[list]" \
    "[*]votre système et sa version ;" \
    "[*]le [i]message d'erreur exact[/i] ;" \
    "[*]ce que vous avez déjà essayé." \
    "[/list]" \
    "Bonne visite !" >"$store/Aide informatique/Bienvenue.txt"
printf 'Ce sujet existe déjà, je le ferme.' >"$store/Aide informatique/Doublon.court"
printf 'Merci de rester dans le sujet de la discussion.' >"$store/Aide informatique/Hors sujet.txt"
printf 'Ce sujet existe déjà : [url]https://example.org/t/42[/url]' >"$store/Aide informatique/Doublon.txt"
printf 'Sujet résolu, je le ferme. Merci à tous !' >"$store/Aide informatique/Résolu.txt"
printf 'Pensez à indiquer votre région et la nature du sol.' >"$store/Jardinage/Bienvenue.txt"
printf '[Parlokeeper]\nLangue=Aide informatique\nLangue2=%s\nWidth=900\nHeight=560\n' \
    "${PARLOKEEPER_LANGUAGE:-Français}" >"$config"

env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u USERPROFILE HOME="$home" \
    xvfb-run -a -s "-screen 0 1280x800x24" bash "$repo/scripts/screenshot.sh" --inside-xvfb "$program" "$out"
echo "$out"
