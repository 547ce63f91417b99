#!/usr/bin/env bash
# Whole-process start-up of Parlokeeper against a bare Qt window, on a real X server (Xvfb): from exec to
# the window mapped and fully painted, CPU, and peak memory from the kernel at exit. The program starts
# with a last forum of 10,000 and of 100,000 speeches, installed-style over scratch home and XDG folders
# made here; the three programs run interleaved, round by round (bench/startup/watch.py says what each
# figure is).
#
#   bash bench/startup/startup.sh [ROUNDS]        (15 rounds by default; the build goes to build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$(pwd)
rounds=${1:-15}

bash scripts/setup.sh xvfb xauth python3-xlib
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target parlokeeper bench_bare_window >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Installed layout: langues.ini in <prefix>/share/parlokeeper, settings and texts in the XDG folders.
mkdir -p "$work/prefix/bin" "$work/prefix/share/parlokeeper"
cp build/bin/parlokeeper "$work/prefix/bin/"
cp build/bin/langues.ini "$work/prefix/share/parlokeeper/"
store=$work/data/Parlokeeper/Canneds
make_forum() { # name, speeches
    mkdir -p "$store/$1"
    (cd "$store/$1" && seq -f 'Réponse %06g.txt' 0 $(($2 - 1)) | xargs -d '\n' touch)
}
make_forum Big10k 10000
make_forum Big100k 100000
for forum in Big10k Big100k; do
    mkdir -p "$work/config-$forum/Parlokeeper"
    printf '[Parlokeeper]\nLangue=%s\nLangue2=Français\nWidth=900\nHeight=560\n' "$forum" \
        >"$work/config-$forum/Parlokeeper/configuration.ini"
done

run() { # forum -> the program's command with its scratch folders
    echo "env XDG_CONFIG_HOME=$work/config-$1 $work/prefix/bin/parlokeeper"
}
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
env -u USERPROFILE -u QT_QPA_PLATFORM HOME="$work/home" XDG_DATA_HOME="$work/data" \
    XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" \
    xvfb-run -a -s "-screen 0 1280x800x24" /usr/bin/python3 "$repo/bench/startup/watch.py" "$rounds" \
    "bare window=$repo/build/bin/bench_bare_window" \
    "10,000 speeches=$(run Big10k)" \
    "100,000 speeches=$(run Big100k)"
