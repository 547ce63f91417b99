#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, starts the installed program from its menu
# entry under Xvfb with a fresh home folder, previews a text, closes the window, and checks where
# every file went. Leaves the package installed and pictures in shots/.
#
#   bash scripts/check-package.sh
#
# Needs root or sudo (apt-get install).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
script_name=check-package
. scripts/lib.sh

if [ "${1:-}" = "--inside-xvfb" ]; then
    # Second half, run by xvfb-run below, in the fresh home folder.
    shots=$2
    cd "$HOME"
    # As a desktop's menu does it: through the installed desktop entry.
    gtk-launch parlokeeper
    # A first start has no forum yet: a message box asks to choose one, before the window shows.
    box=$(wait_for_window '^Parlokeeper$')
    [ -n "$box" ] || fail "no first-start message appeared"
    sleep 1
    shoot_screen "$shots/package-first-message.png"
    xdotool windowfocus --sync "$box" key Return
    wid=$(wait_for_window '^Parlokeeper [0-9]')
    [ -n "$wid" ] || fail "no Parlokeeper window appeared"
    pid=$(xdotool getwindowpid "$wid")
    [ "$(readlink "/proc/$pid/exe")" = /usr/bin/parlokeeper ] || fail "the window is not /usr/bin/parlokeeper's"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    shoot_screen "$shots/package-start.png"
    # "Prévisualiser", near the top right corner: the page lands in the current folder and goes to
    # the browser.
    xdotool mousemove --window "$wid" $((WIDTH - 105)) 16 click 1
    sleep 2
    [ -f "$HOME/test.html" ] || fail "the preview wrote no test.html in $HOME"
    grep -q "$HOME/test.html" "$HOME/browser.log" || fail "the browser was not handed test.html"
    shoot_screen "$shots/package-preview.png"
    close_window_and_wait "$wid" "$pid"
    [ ! -e "$HOME/test.html" ] || fail "test.html is still there after close"
    exit 0
fi

bash scripts/setup.sh xvfb xauth imagemagick xdotool python3-xlib libgtk-3-bin desktop-file-utils
bash scripts/package.sh
deb=$(ls build-deb/parlokeeper_*.deb)
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "./$deb" >/dev/null
echo "installed $deb:"
dpkg -L parlokeeper | grep -E '\.(desktop|svg|ini)$|/bin/'
desktop-file-validate /usr/share/applications/parlokeeper.desktop

shots=$repo/shots
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home=$work/home
mkdir -p "$home"
# Stands in for the desktop's browser and notes what it was asked to open: the user's default
# program for web pages, as xdg-open finds it.
printf '#!/bin/sh\necho "$@" >>"%s/browser.log"\n' "$home" >"$work/browser"
chmod +x "$work/browser"
touch "$home/browser.log"
mkdir -p "$home/.local/share/applications" "$home/.config"
printf '[Desktop Entry]\nType=Application\nName=Browser\nExec=%s %%u\nMimeType=text/html;\n' "$work/browser" \
    >"$home/.local/share/applications/check-browser.desktop"
printf '[Default Applications]\ntext/html=check-browser.desktop\n' >"$home/.config/mimeapps.list"
before=$(ls -A /usr/bin /usr/share/parlokeeper | md5sum)

env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u USERPROFILE HOME="$home" \
    xvfb-run -a -s "-screen 0 1280x800x24" bash "$repo/scripts/check-package.sh" --inside-xvfb "$shots"

[ "$(ls -A /usr/bin /usr/share/parlokeeper | md5sum)" = "$before" ] ||
    fail "the program wrote into /usr/bin or /usr/share/parlokeeper"
config=$home/.config/Parlokeeper/configuration.ini
[ -f "$config" ] || fail "no $config"
[ -d "$home/.local/share/Parlokeeper/Canneds" ] || fail "no store root in the data folder"
grep -q "^Canneds=$home/.local/share/Parlokeeper/Canneds/" "$config" || fail "Canneds does not name the data folder"
echo "settings written by the installed program:"
cat "$config"

PARLOKEEPER=/usr/bin/parlokeeper bash scripts/screenshot.sh "$shots/package-window.png" >/dev/null
echo "check-package: all checks passed; pictures in $shots"
