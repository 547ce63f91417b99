#!/usr/bin/env bash
# Pictures of the markup toolbar in each dialect, of its two menus and of the phpBB report, taken under
# Xvfb, and of the preview page that the program renders from scripts/samples/preview-sample.txt,
# taken by headless Chromium. Everything lands in shots/toolbar/ (not tracked).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh xvfb xauth imagemagick chromium
cmake --build build --target toolbar_shots -j 2 >/dev/null
out=shots/toolbar
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    . scripts/lib.sh
    start_window_manager
    QT_QPA_PLATFORM=xcb build/bin/toolbar_shots build/bin/langues.ini scripts/samples/preview-sample.txt "$0"' "$out"

profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
# The page asks for nothing from the network; these switches keep the browser from asking either.
chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$profile" --hide-scrollbars \
    --window-size=1000,1100 --screenshot="$(realpath "$out")/preview.png" "file://$(realpath "$out")/preview.html" \
    2>/dev/null
ls "$out"
