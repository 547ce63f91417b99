#!/usr/bin/env bash
# Shows that the Debian package installs and starts on a fresh Debian 12 without anything of ours:
# makes a minimal Debian 12 root with mmdebstrap (no Qt in it), installs build-deb/parlokeeper_*.deb
# there with apt-get, starts the program as a new user under Xvfb, answers the first-start message,
# photographs the window into shots/, closes it and checks where the files went.
#
#   bash scripts/package.sh && bash scripts/check-fresh-install.sh
#
# Needs root and the Debian mirror; takes a few minutes. The scratch root is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
script_name=check-fresh-install
. scripts/lib.sh

if [ "${1:-}" = "--inside-xvfb" ]; then
    # Second half, run by xvfb-run below. The chrooted program reaches the X server through its
    # abstract socket, which a chroot does not hide.
    root=$2
    shots=$3
    chroot "$root" su ana -c "cd /home/ana && DISPLAY=$DISPLAY parlokeeper" &
    box=$(wait_for_window '^Parlokeeper$' 30)
    [ -n "$box" ] || fail "no first-start message appeared"
    sleep 1
    shoot_screen "$shots/fresh-first-message.png"
    xdotool windowfocus --sync "$box" key Return
    wid=$(wait_for_window '^Parlokeeper [0-9]')
    [ -n "$wid" ] || fail "no Parlokeeper window appeared"
    pid=$(xdotool getwindowpid "$wid")
    [ "$(readlink "/proc/$pid/exe")" = "$root/usr/bin/parlokeeper" ] || fail "the window is not the fresh root's program"
    sleep 1
    shoot_screen "$shots/fresh-window.png"
    close_window_and_wait "$wid" "$pid"
    exit 0
fi

[ "$(id -u)" -eq 0 ] || fail "run me as root (chroot)"
deb=$(ls build-deb/parlokeeper_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package: run scripts/package.sh first"
bash scripts/setup.sh mmdebstrap xvfb xauth imagemagick xdotool python3-xlib

shots=$repo/shots
mkdir -p "$shots"
root=$(mktemp -d /tmp/parlokeeper-fresh.XXXXXX)
trap 'rm -rf "$root"' EXIT
mmdebstrap --quiet --variant=apt --mode=root bookworm "$root" \
    "deb http://deb.debian.org/debian bookworm main" \
    "deb http://deb.debian.org/debian-security bookworm-security main"
chroot "$root" dpkg-query -W 'libqt6*' >/dev/null 2>&1 && fail "the fresh root already has Qt"

cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -qq
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >"$shots/fresh-apt.log"
echo "apt-get installed $(grep -c '^Setting up' "$shots/fresh-apt.log") packages; the Qt ones:"
grep -E '^Setting up (libqt6|qt6-qpa|libsimpleini|parlokeeper)' "$shots/fresh-apt.log"
chroot "$root" useradd --create-home --home-dir /home/ana ana
before=$(ls -A "$root/usr/bin" "$root/usr/share/parlokeeper" | md5sum)

xvfb-run -a -s "-ac -screen 0 1280x800x24" bash "$repo/scripts/check-fresh-install.sh" --inside-xvfb "$root" "$shots"

[ "$(ls -A "$root/usr/bin" "$root/usr/share/parlokeeper" | md5sum)" = "$before" ] ||
    fail "the program wrote into /usr/bin or /usr/share/parlokeeper"
config=$root/home/ana/.config/Parlokeeper/configuration.ini
[ -f "$config" ] || fail "no ~/.config/Parlokeeper/configuration.ini"
[ -d "$root/home/ana/.local/share/Parlokeeper/Canneds" ] || fail "no ~/.local/share/Parlokeeper/Canneds"
echo "settings written by the program in the fresh root:"
cat "$config"
echo "check-fresh-install: all checks passed; pictures in $shots"
