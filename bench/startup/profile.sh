#!/usr/bin/env bash
# Instruction counts of a whole start-up, which stay the same on a loaded machine: the program over a
# last forum of N speeches and the bare window, each under callgrind on Xvfb, ended (SIGTERM) a few
# seconds after its window is mapped. Prints each main thread's total and where the program's goes.
#
#   bash bench/startup/profile.sh [N]        (10,000 speeches by default; the build goes to build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$(pwd)
n=${1:-10000}

bash scripts/setup.sh xvfb xauth xdotool valgrind
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target parlokeeper bench_bare_window >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prefix/bin" "$work/prefix/share/parlokeeper" "$work/home" "$work/runtime" "$work/out"
chmod 700 "$work/runtime"
cp build/bin/parlokeeper "$work/prefix/bin/"
cp build/bin/langues.ini "$work/prefix/share/parlokeeper/"
mkdir -p "$work/data/Parlokeeper/Canneds/Big" "$work/config/Parlokeeper"
(cd "$work/data/Parlokeeper/Canneds/Big" && seq -f 'Réponse %06g.txt' 0 $((n - 1)) | xargs -d '\n' touch)
printf '[Parlokeeper]\nLangue=Big\nLangue2=Français\nWidth=900\nHeight=560\n' \
    >"$work/config/Parlokeeper/configuration.ini"

cat >"$work/run.sh" <<INNER
profile() { # name, window title, program
    valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$work/out/\$1.%p" "\$3" \
        2>"$work/out/\$1.log" &
    local pid=\$!
    xdotool search --sync --onlyvisible --name "\$2" >/dev/null
    sleep 4
    kill -TERM \$pid
    wait \$pid || true
}
profile program Parlokeeper "$work/prefix/bin/parlokeeper"
profile bare "Bare window" "$repo/build/bin/bench_bare_window"
INNER
env -u USERPROFILE -u QT_QPA_PLATFORM HOME="$work/home" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime" \
    xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/run.sh"

# The first process of each name is the program itself (a later one is a fork that D-Bus makes); its
# thread 01 is the main thread.
main_thread() { ls "$work/out/$1".*-01 | head -n 1; }
for name in bare program; do
    printf '%-8s main thread: %s instructions\n' "$name" \
        "$(callgrind_annotate "$(main_thread "$name")" | awk '/PROGRAM TOTALS/ {print $1}')"
done
echo "The program's main thread, inclusive counts of its main parts:"
callgrind_annotate --inclusive=yes --threshold=100 "$(main_thread program)" |
    grep -E '_dl_start |QApplication::QApplication|MainWindow::MainWindow|QPlainTextEdit::QPlainTextEdit|populateFontDatabase|QFontDatabasePrivate::load\(|MainWindow::start\(\)|startUpSettings|store::ListForum|SpeechList::setAll|nameOrder|QListView::doItemsLayout\(\)|StoreWatcher::setForum|LanguageFile::LanguageFile|QWidget::show\(\)|QApplication::exec|paintAndFlush|QPushButton::paintEvent|QListView::paintEvent' |
    sed 's/ \[.*//'
