#!/usr/bin/env bash
# Builds the picker's screenshot program and runs it under Xvfb in a light and a dark palette; the
# pictures land in shots/picker/. With openbox installed the windows get their frames and captions.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target picker_shots parlokeeper -j 2 >/dev/null
mkdir -p shots/picker
for theme in light dark; do
    xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
        . scripts/lib.sh
        start_window_manager
        QT_QPA_PLATFORM=xcb build/bin/picker_shots build/bin/langues.ini shots/picker $theme"
done
ls shots/picker
