#!/usr/bin/env bash
# Builds the screenshot program and runs it under Xvfb; the pictures land in shots/window/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target window_shots parlokeeper -j 2 >/dev/null
mkdir -p shots/window
xvfb-run -a -s "-screen 0 1280x800x24" env QT_QPA_PLATFORM=xcb \
    build/bin/window_shots build/bin/langues.ini shots/window
ls shots/window
