#!/usr/bin/env bash
# Whole-process start-up of Parlokeeper against two floors: a bare Qt window, and the same window showing
# an editor, a list and labelled buttons (Qt's text stack, none of the program's work). On a real X server
# (Xvfb): from exec to the window mapped and fully painted, CPU, and peak memory from the kernel at exit.
# The program starts with a last forum of 10,000 and of 100,000 speeches, installed-style over scratch
# home and XDG folders made here; the four programs run interleaved, round by round
# (bench/startup/watch.py says what each figure is).
#
# The windows live under openbox, as on a desktop, unless "none" asks for the bare X server.
#
#   bash bench/startup/startup.sh [ROUNDS] [openbox|none]   (15 rounds, openbox by default; the build goes to build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$(pwd)
rounds=${1:-15}
wm=${2:-openbox}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source bench/startup/scratch.sh
scratch_install "$work"
make_forum() { # name, speeches
    mkdir -p "$store/$1"
    (cd "$store/$1" && seq -f 'Réponse %06g.txt' 0 $(($2 - 1)) | xargs -d '\n' touch)
}
make_forum Big10k 10000
make_forum Big100k 100000
for forum in Big10k Big100k; do
    scratch_config "$work" "$forum" "$forum"
done

run() { # forum -> the program's command with its scratch folders
    echo "env XDG_CONFIG_HOME=$work/config-$1 $work/prefix/bin/parlokeeper"
}
scratch_xvfb "$work" /usr/bin/python3 "$repo/bench/startup/watch.py" --wm "$wm" --floors 2 "$rounds" \
    "bare window=$repo/build/bin/bench_bare_window" \
    "text window=$repo/build/bin/bench_bare_window --text" \
    "10,000 speeches=$(run Big10k)" \
    "100,000 speeches=$(run Big100k)"
