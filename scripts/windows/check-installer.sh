#!/usr/bin/env bash
# Runs the NSIS installer silently under Wine in a scratch Wine prefix and checks what a user gets:
# the program in Program Files in the installed layout (langues.ini in share\parlokeeper, none beside
# the exe), the Start-menu shortcut and the uninstall entry; then that the uninstaller removes all of
# these and leaves the user's settings and texts alone.
#   bash scripts/windows/check-installer.sh [Parlokeeper-<version>-setup.exe]
# The default is the installer that scripts/windows/package.sh left in build-win/dist/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/../.."
script_name=windows/check-installer
. scripts/lib.sh

setup=${1:-$(ls build-win/dist/Parlokeeper-*-setup.exe 2>/dev/null | tail -n1)}
[ -n "$setup" ] && [ -f "$setup" ] || fail "no installer: run scripts/windows/package.sh first"
setup=$(realpath "$setup")
bash "$here/setup.sh" test >/dev/null

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
work=$(mktemp -d)
# Wine links the profile's Documents and Desktop to the Unix home folder: a scratch one, so that
# nothing lands in the real home.
mkdir -p "$work/home"
export HOME=$work/home WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb=
trap '"$wineserver" -k 2>/dev/null || true; [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
# The program writes its settings once its window has painted: a display of its own (as the window
# would have on a desktop), whatever display this shell has or lacks.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(head -1 "$work/display")
"$wine" wineboot --init >/dev/null 2>&1 || true
"$wineserver" -w

checks=0
check() { # description, command...
    local what=$1
    shift
    "$@" || fail "$what"
    checks=$((checks + 1))
}
has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
# The installer shows the program's icon (its largest image the same pixels), not NSIS's.
same_icon() {
    wrestool -x -t 14 "$setup" >"$work/setup.ico" &&
        cmp -s <(convert "$work/setup.ico[0]" rgba:-) <(convert resources/parlokeeper.ico[0] rgba:-)
}
check "the installer does not show the program's icon" same_icon
lacks_key() { ! has_key "$1"; }

c=$WINEPREFIX/drive_c
installed="$c/Program Files/Parlokeeper"
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Parlokeeper.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Parlokeeper'
profile=$(ls -d "$c/users/"* | grep -v -x "$c/users/Public" | head -n1)

"$wine" "$setup" /S
"$wineserver" -w
check "the program is not in Program Files\\Parlokeeper\\bin" test -f "$installed/bin/parlokeeper.exe"
check "no windows platform plugin" test -f "$installed/bin/platforms/qwindows.dll"
check "no French Qt translation" test -f "$installed/bin/translations/qtbase_fr.qm"
check "no Qt library beside the program" test -f "$installed/bin/Qt6Core.dll"
check "no langues.ini in share\\parlokeeper" test -f "$installed/share/parlokeeper/langues.ini"
check "a langues.ini beside the exe would make it a portable copy" test ! -e "$installed/bin/langues.ini"
check "no Start-menu shortcut" test -f "$shortcut"
# The picker's shortcut, named in the installer's language: "--pick" among its arguments (UTF-16 in
# the link) and Ctrl+Alt+P as its key (the link's HotKey field at byte 64: 'P', then CONTROL|ALT).
pick=$(ls "$(dirname "$shortcut")"/Parlokeeper\ -\ *.lnk 2>/dev/null | head -n1)
check "no Start-menu shortcut for the picker" test -n "$pick"
check "the picker's shortcut does not pass --pick" \
    python3 -c 'import sys; sys.exit("--pick".encode("utf-16-le") not in open(sys.argv[1], "rb").read())' "$pick"
check "the picker's shortcut has not Ctrl+Alt+P as its key" \
    test "$(od -A n -t x1 -j 64 -N 2 "$pick" | tr -d ' ')" = 5006
check "no uninstall entry" has_key "$uninstall_key"
echo "installed: $(find "$installed" -type f | wc -l) files, $(du -sk "$installed" | cut -f1) KiB"

# The installed program's first start: its settings in %APPDATA%, its store in the documents, nothing
# beside the exe. (The settings are written after the window's first paint, on the display above.)
settings="$profile/AppData/Roaming/Parlokeeper/configuration.ini"
(cd "$installed/bin" && exec "$wine" parlokeeper.exe) >/dev/null 2>&1 &
for _ in $(seq 60); do
    grep -q '^Profile=' "$settings" 2>/dev/null && break
    sleep 0.5
done
check "the installed program kept no settings in %APPDATA%\\Parlokeeper" grep -q '^Profile=' "$settings"
check "the installed program made no store in the documents" test -d "$profile/Documents/Parlokeeper/Canneds"
check "the installed program wrote beside itself" \
    test -z "$(find "$installed" -newer "$installed/bin/parlokeeper.exe" -type f ! -name uninstall.exe)"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w

# What the program writes for its user, as the installed program would.
mkdir -p "$profile/AppData/Roaming/Parlokeeper" "$profile/Documents/Parlokeeper/Canneds/Aide"
printf '[Parlokeeper]\r\nLangue=Aide\r\n' >"$profile/AppData/Roaming/Parlokeeper/configuration.ini"
printf 'Bonjour' >"$profile/Documents/Parlokeeper/Canneds/Aide/Accueil.txt"

"$wine" "C:\\Program Files\\Parlokeeper\\uninstall.exe" /S
# The uninstaller runs from a copy of itself in the temporary folder: wait for every Wine process.
"$wineserver" -w
check "the uninstaller left the program" test ! -e "$installed"
check "the uninstaller left the shortcut" test ! -e "$shortcut"
check "the uninstaller left the picker's shortcut" test ! -e "$pick"
check "the uninstaller left the uninstall entry" lacks_key "$uninstall_key"
check "the uninstaller removed the settings" test -f "$profile/AppData/Roaming/Parlokeeper/configuration.ini"
check "the uninstaller removed the texts" test -f "$profile/Documents/Parlokeeper/Canneds/Aide/Accueil.txt"
echo "check-installer: $checks checks passed ($(basename "$setup"))"
