#!/usr/bin/env bash
# Two Parlokeeper programs on two stores that two Syncthing instances keep in step, on this machine
# only (127.0.0.1, no discovery, no relays, no NAT traversal). Each program has its own HOME, runtime
# folder and X display, so that they are two instances; the checks read what a program shows through
# its own copy button and the clipboard, and what it remembers in its configuration.ini.
#
#   bash tests/system/sync-test.sh [program]      default: build/bin/parlokeeper
#
# 1. a speech edited and saved in A arrives in B's store, and B shows the new text without a restart;
# 2. the same speech edited in both before the sync settles: both texts end up in both stores;
# 3. a speech and a forum added in A appear in B's lists;
# 4. Syncthing's own folder in the store root is not listed as a forum.
# Ends with 77 (skipped) when syncthing, Xvfb, xdotool or xclip is missing. Everything it started is
# ended by process id, and everything it wrote is removed.
set -euo pipefail
cd "$(dirname "$0")/../.."
script_name=sync-test
. tests/system/lib.sh

program=$(realpath -m "${1:-build/bin/parlokeeper}")
for tool in syncthing Xvfb xdotool xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done
[ -x "$program" ] || fail "no program at $program"
[ -f "$(dirname "$program")/langues.ini" ] || fail "no langues.ini beside $program"

started=$(date +%s)
work=$(mktemp -d /tmp/parlokeeper-sync.XXXXXX)
pids=()
cleanup() {
    end_processes "${pids[@]}"
    if [ "${keep_work:-}" = 1 ]; then
        echo "left for a look: $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

step() { echo "[$(($(date +%s) - started)) s] $*"; }
problem() {
    keep_work=${KEEP:-0}
    for x in a b; do
        echo "--- syncthing $x log (end)" >&2
        tail -n 20 "$work/st-$x.log" >&2 || true
    done
    fail "$*"
}

# A TCP port of 127.0.0.1 that nothing listens on.
free_port() {
    local port
    while :; do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return
        fi
    done
}


# --- Two stores, two Syncthing instances ------------------------------------------------------------
for x in a b; do
    mkdir -p "$work/store-$x/.stfolder"
    syncthing generate --home="$work/st-$x" >"$work/st-$x.id" 2>&1 || problem "syncthing generate failed"
    sed -n 's/.*Device ID: *//p' "$work/st-$x.id" >"$work/st-$x.device"
    [ -s "$work/st-$x.device" ] || problem "no device id from syncthing generate"
done
mkdir -p "$work/store-a/Aide"
printf 'bonjour' >"$work/store-a/Aide/Accueil.txt"
printf 'bienvenue' >"$work/store-a/Aide/Bienvenue.txt"

id_a=$(cat "$work/st-a.device")
id_b=$(cat "$work/st-b.device")
port_a=$(free_port)
port_b=$(free_port)
gui_a=$(free_port)
gui_b=$(free_port)

write_config() { # home store own-port gui-port
    cat >"$1/config.xml" <<XML
<configuration version="36">
    <folder id="parlokeeper" label="store" path="$2" type="sendreceive" rescanIntervalS="60" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="$id_a"></device>
        <device id="$id_b"></device>
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="$id_a" name="a" compression="metadata"><address>tcp://127.0.0.1:$port_a</address></device>
    <device id="$id_b" name="b" compression="metadata"><address>tcp://127.0.0.1:$port_b</address></device>
    <gui enabled="true" tls="false"><address>127.0.0.1:$4</address><apikey>parlokeeper-test</apikey></gui>
    <options>
        <listenAddress>tcp://127.0.0.1:$3</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <startBrowser>false</startBrowser>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <crashReportingEnabled>false</crashReportingEnabled>
        <reconnectionIntervalS>1</reconnectionIntervalS>
        <setLowPriority>false</setLowPriority>
    </options>
</configuration>
XML
}
write_config "$work/st-a" "$work/store-a" "$port_a" "$gui_a"
write_config "$work/st-b" "$work/store-b" "$port_b" "$gui_b"

for x in a b; do
    STNODEFAULTFOLDER=1 STNOUPGRADE=1 HOME="$work/st-$x" syncthing serve --home="$work/st-$x" \
        --no-browser --no-restart --no-upgrade --logfile="$work/st-$x.log" >/dev/null 2>&1 &
    pids+=($!)
done
step "syncthing started ($id_a on $port_a, $id_b on $port_b)"

# The visible files of a store: hidden entries (Syncthing's folder and temporary files) left out.
listing() { (cd "$1" && find . -path '*/.*' -prune -o -print | sort); }
same_stores() { [ "$(listing "$work/store-a")" = "$(listing "$work/store-b")" ] &&
    diff -r -x '.*' "$work/store-a" "$work/store-b" >/dev/null; }
wait_until 60 same_stores || problem "the first sync did not bring A's store to B"
step "stores in step"

# --- Two programs ------------------------------------------------------------------------------------
start_program() { # name
    local x=$1 app=$work/app-$1 display
    mkdir -p "$app" "$work/home-$x" "$work/run-$x"
    chmod 700 "$work/run-$x"
    cp "$program" "$(dirname "$program")/langues.ini" "$app/"
    printf '[Parlokeeper]\r\nCanneds=%s/\r\nLangue=Aide\r\nLangue2=Français\r\nScale=100\r\nFontSize=8\r\nMaximized=0\r\nHeight=414\r\nWidth=736\r\nSplitter=150\r\nProfile=0\r\n' \
        "$work/store-$x" >"$app/configuration.ini"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display-$x" >/dev/null 2>&1 &
    pids+=($!)
    wait_until 10 test -s "$work/display-$x" || problem "Xvfb did not start"
    display=:$(head -1 "$work/display-$x")
    echo "$display" >"$work/display-$x"
    env -u WAYLAND_DISPLAY HOME="$work/home-$x" XDG_RUNTIME_DIR="$work/run-$x" XDG_CONFIG_HOME="$work/home-$x/.config" \
        XDG_DATA_HOME="$work/home-$x/.local/share" XDG_STATE_HOME="$work/home-$x/.local/state" \
        DISPLAY="$display" QT_QPA_PLATFORM=xcb "$app/parlokeeper" >"$work/program-$x.log" 2>&1 &
    pids+=($!)
    local wid
    wid=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^Parlokeeper' | head -1)
    [ -n "$wid" ] || problem "program $x showed no window"
    echo "$wid" >"$work/window-$x"
}
start_program a
start_program b
sleep 1
step "two programs on two displays"

# xdo NAME ARGS...: xdotool on program NAME's display; positions are relative to its window.
xdo() { DISPLAY=$(cat "$work/display-$1") xdotool "${@:2}"; }
click() { # name x y [button]
    xdo "$1" mousemove --window "$(cat "$work/window-$1")" "$2" "$3" click "${4:-1}"
    sleep 0.3
}
row() { echo $((4 + 13 * $1 + 6)); } # the middle of the list's row n
open_row() { click "$1" 40 "$(row "$2")"; }
type_text() { # name text: replaces the editor's text
    click "$1" 444 173
    xdo "$1" key ctrl+a
    xdo "$1" type --delay 20 "$2"
    sleep 0.2
}
clipboard() { DISPLAY=$(cat "$work/display-$1") xclip -selection clipboard -o 2>/dev/null || true; }
# What program NAME shows in its editor, read through its copy button.
shown_text() {
    click "$1" 228 16
    clipboard "$1"
}
shows() { [ "$(shown_text "$1")" = "$2" ]; }
setting() { sed -n "s/^$2=//p" "$work/app-$1/configuration.ini" | tr -d '\r'; }

# --- 1. Edited and saved in A: B shows it -------------------------------------------------------------
open_row a 0
open_row b 0
shows b bonjour || problem "B does not show Accueil: '$(shown_text b)'"
type_text a "Texte de A"
open_row a 1 # the selection change saves Accueil
wait_until 30 grep -qx "Texte de A" "$work/store-b/Aide/Accueil.txt" || problem "A's save did not reach B's store"
wait_until 5 shows b "Texte de A" || problem "B shows '$(shown_text b)' after the sync"
step "1. A's edit shows in B without a restart"

# --- 2. Both edit Accueil before the sync settles ------------------------------------------------------
open_row a 0
type_text a "Version de A"
type_text b "Version de B"
open_row a 1
open_row b 1
has_both() {
    grep -rqx -- "Version de A" "$1/Aide" && grep -rqx -- "Version de B" "$1/Aide"
}
wait_until 60 eval 'has_both "$work/store-a" && has_both "$work/store-b" && same_stores' ||
    problem "both versions are not in both stores: $(listing "$work/store-a" | tr '\n' ' ') / $(listing "$work/store-b" | tr '\n' ' ')"
step "2. both versions in both stores: $(ls "$work/store-b/Aide" | tr '\n' '|')"

# --- 3. A speech and a forum added in A show in B ------------------------------------------------------
click a 40 300 3 # the list's menu, below the entries
xdo a key Down Return
sleep 0.5
xdo a type --delay 20 "Nouveau"
xdo a key Return
sleep 0.5
xdo a type --delay 20 "Texte nouveau"
open_row a 0
click a 416 365 # add a forum
sleep 0.5
xdo a type --delay 20 "Jeux"
xdo a key Return
sleep 0.3
xdo a key Escape
wait_until 30 test -d "$work/store-b/Jeux" -a -f "$work/store-b/Aide/Nouveau.txt" || problem "A's additions did not reach B's store"
# B finds the new speech by its name in the list search, and shows its text.
find_new() {
    click b 166 398
    xdo b key ctrl+a
    xdo b type --delay 20 "Nouveau"
    sleep 0.3
    shows b "Texte nouveau"
}
wait_until 10 find_new || problem "B does not list Nouveau"
# B picks the new forum in its box.
pick_jeux() {
    click b 540 340
    xdo b key End Return
    sleep 0.5
    [ "$(setting b Langue)" = Jeux ]
}
wait_until 10 pick_jeux || problem "B does not list the forum Jeux"
step "3. the speech and the forum added in A are listed in B"

# --- 4. Syncthing's folder is no forum: the first forum of B's box (which shows Jeux) is Aide -------
click b 540 340
xdo b key Home Return
sleep 0.5
[ "$(setting b Langue)" = Aide ] || problem "B's first forum is '$(setting b Langue)'"
step "4. .stfolder is not listed as a forum"

step "done"
