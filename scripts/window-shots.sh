#!/usr/bin/env bash
# Builds the screenshot program and runs it under Xvfb; the pictures land in shots/window/.
# With openbox installed the windows get their frames and captions.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target window_shots parlokeeper -j 2 >/dev/null
mkdir -p shots/window
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    . scripts/lib.sh
    start_window_manager
    QT_QPA_PLATFORM=xcb build/bin/window_shots build/bin/langues.ini shots/window'
ls shots/window
