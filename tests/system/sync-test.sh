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
# 4. Syncthing's own folder in the store root is not listed as a forum;
# 5. a speech, a speech renamed, a sub-category and a forum (deleted or renamed) that A's side changes
#    while B shows them: B clicks on, and the change stays done in both stores;
# 6. B's `parlokeeper --pick` finds a speech A added in a forum B does not show, and no longer offers it
#    once A deleted it;
# 7. a text A deleted while B showed it stays deleted when B closes its window.
# ROUNDS=N repeats cases 5 and 6 N times (default 1) and prints how many rounds each case passed.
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
# Runs B's program once more with the same home, runtime folder and display (a hand-over to B).
run_b() {
    env -u WAYLAND_DISPLAY HOME="$work/home-b" XDG_RUNTIME_DIR="$work/run-b" XDG_CONFIG_HOME="$work/home-b/.config" \
        XDG_DATA_HOME="$work/home-b/.local/share" XDG_STATE_HOME="$work/home-b/.local/state" \
        DISPLAY="$(cat "$work/display-b")" QT_QPA_PLATFORM=xcb "$work/app-b/parlokeeper" "$@" >>"$work/program-b-more.log" 2>&1
}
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

# --- 5. What A deletes or renames while B shows it stays done, whatever B does next ----------------
# The changes are made in A's store, as a program there would make them: the sync engine carries them
# to B the same way. B shows the text, then clicks another entry, and both stores keep the change.
# Each case runs ROUNDS times (default 1); the counts are printed as they end.
rounds=${ROUNDS:-1}
declare -A done_count=()
count() { done_count[$1]=$((${done_count[$1]:-0} + 1)); }
counts() { for k in "$@"; do printf '%s %s/%s  ' "$k" "${done_count[$k]:-0}" "$rounds"; done; }
in_b() { test -e "$work/store-b/$1"; }
in_a() { test -e "$work/store-a/$1"; }
gone_both() { ! in_a "$1" && ! in_b "$1"; }
# B shows the speech NAME of the forum shown: found with the list's search box, which opens it.
b_opens() { # name text
    click b 166 398
    xdo b key ctrl+a
    xdo b type --delay 20 "$1"
    sleep 0.5
    wait_until 5 shows b "$2"
}
# Time for the sync engines to bring back anything B would have written.
settle_sync() {
    sleep 4
    wait_until 20 same_stores || true
}
pick_forum_b() { # home|end: B picks the first or the last forum of its box
    click b 540 340
    if [ "$1" = home ]; then xdo b key Home Return; else xdo b key End Return; fi
    sleep 0.5
}
expect() { # name command...: counts name when the command succeeds, says so otherwise
    local name=$1
    shift
    if "$@"; then count "$name"; else echo "round $r: $name not done" >&2; fi
}

for ((r = 1; r <= rounds; r++)); do
    printf 'suppr %s' "$r" >"$work/store-a/Aide/Suppr$r.txt"
    wait_until 30 in_b "Aide/Suppr$r.txt" || problem "round $r: the new speech did not reach B"
    b_opens "Suppr$r" "suppr $r" || problem "round $r: B does not show Suppr$r"
    rm "$work/store-a/Aide/Suppr$r.txt"
    wait_until 30 eval '! in_b "Aide/Suppr$r.txt"' || problem "round $r: the delete did not reach B"
    sleep 1
    open_row b 0
    settle_sync
    expect delete gone_both "Aide/Suppr$r.txt"

    printf 'renomme %s' "$r" >"$work/store-a/Aide/Ancien$r.txt"
    wait_until 30 in_b "Aide/Ancien$r.txt" || problem "round $r: the speech to rename did not reach B"
    b_opens "Ancien$r" "renomme $r" || problem "round $r: B does not show Ancien$r"
    mv "$work/store-a/Aide/Ancien$r.txt" "$work/store-a/Aide/Nouveau$r.txt"
    wait_until 30 eval 'in_b "Aide/Nouveau$r.txt" && ! in_b "Aide/Ancien$r.txt"' ||
        problem "round $r: the rename did not reach B"
    sleep 1
    open_row b 0
    settle_sync
    expect rename eval 'gone_both "Aide/Ancien$r.txt" && in_a "Aide/Nouveau$r.txt" && in_b "Aide/Nouveau$r.txt"'

    printf 'texte %s' "$r" >"$work/store-a/Aide/Sous$r.txt"
    printf 'court %s' "$r" >"$work/store-a/Aide/Sous$r.court"
    printf 'long %s' "$r" >"$work/store-a/Aide/Sous$r.long"
    wait_until 30 in_b "Aide/Sous$r.long" || problem "round $r: the sub-categories did not reach B"
    b_opens "Sous$r" "court $r" || problem "round $r: B does not show the sub-category court of Sous$r"
    rm "$work/store-a/Aide/Sous$r.court"
    wait_until 30 eval '! in_b "Aide/Sous$r.court"' || problem "round $r: the sub-category delete did not reach B"
    sleep 1
    expect subcat_next_shown wait_until 5 shows b "long $r"
    open_row b 0
    settle_sync
    expect subcat_delete gone_both "Aide/Sous$r.court"

    # A forum that B shows, with one of its texts open: deleted, then another one renamed.
    for what in delete rename; do
        forum=Zz$what$r
        mkdir "$work/store-a/$forum"
        printf 'forum %s' "$r" >"$work/store-a/$forum/Texte.txt"
        wait_until 30 in_b "$forum/Texte.txt" || problem "round $r: the forum $forum did not reach B"
        wait_until 10 eval 'pick_forum_b end; [ "$(setting b Langue)" = "$forum" ]' || problem "round $r: B cannot pick $forum"
        open_row b 0
        wait_until 5 shows b "forum $r" || problem "round $r: B does not show the text of $forum"
        if [ $what = delete ]; then
            rm -r "$work/store-a/$forum"
            wait_until 30 eval '! in_b "$forum"' || problem "round $r: the forum delete did not reach B"
        else
            mv "$work/store-a/$forum" "$work/store-a/Zzmoved$r"
            wait_until 30 eval '! in_b "$forum" && in_b Zzmoved$r/Texte.txt' || problem "round $r: the forum rename did not reach B"
        fi
        sleep 1
        open_row b 0
        settle_sync
        if [ $what = delete ]; then
            expect forum_delete gone_both "$forum"
        else
            expect forum_rename eval 'gone_both "$forum" && in_a Zzmoved$r/Texte.txt && in_b Zzmoved$r/Texte.txt'
            expect forum_rename_followed eval '[ "$(setting b Langue)" = Zzmoved$r ]'
        fi
        pick_forum_b home
        rm -rf "$work/store-a/Zzmoved$r"
        wait_until 30 eval '! in_b Zzmoved$r' || true
    done
done
step "5. made in A while B showed it: $(counts delete rename subcat_delete subcat_next_shown forum_delete forum_rename forum_rename_followed)"

# --- 6. B's picker follows what A adds to and deletes from a forum B does not show -----------------
picker_title=$(sed -n '/^\[Français\]/,/^\[/s/^ChoisirReponse=//p' "$work/app-b/langues.ini" | tr -d '\r' | head -1)
b_picks() { # query: the text that B's picker copies for it, "none" when nothing is copied
    # xclip stays behind to hold the selection: not with this function's output.
    printf none | DISPLAY=$(cat "$work/display-b") xclip -selection clipboard >/dev/null 2>&1
    sleep 0.3
    run_b --pick
    wait_until 5 eval '[ "$(xdo b getwindowfocus getwindowname 2>/dev/null)" = "$picker_title" ]' || {
        echo "the picker did not take the focus" >&2
        return 1
    }
    xdo b type --delay 30 "$1"
    sleep 0.5
    xdo b key Return
    sleep 0.5
    # Nothing found: the picker stays open until Escape.
    if [ "$(xdo b getwindowfocus getwindowname 2>/dev/null)" = "$picker_title" ]; then xdo b key Escape; fi
    clipboard b
}
for ((r = 1; r <= rounds; r++)); do
    printf 'pioche numero %s' "$r" >"$work/store-a/Jeux/Pioche$r.txt"
    wait_until 30 in_b "Jeux/Pioche$r.txt" || problem "round $r: the speech in Jeux did not reach B"
    sleep 1
    expect pick_finds_added eval '[ "$(b_picks pioche)" = "pioche numero $r" ]'
    rm "$work/store-a/Jeux/Pioche$r.txt"
    wait_until 30 eval '! in_b "Jeux/Pioche$r.txt"' || problem "round $r: the delete in Jeux did not reach B"
    sleep 1
    expect pick_forgets_deleted eval '[ "$(b_picks pioche)" != "pioche numero $r" ]'
done
step "6. B's --pick over a forum it does not show: $(counts pick_finds_added pick_forgets_deleted)"

# --- 7. A deletes the text B shows, and B closes its window --------------------------------------------
printf 'fermeture' >"$work/store-a/Aide/Fermeture.txt"
wait_until 30 in_b "Aide/Fermeture.txt" || problem "the speech to delete before B closes did not reach B"
b_opens Fermeture fermeture || problem "B does not show Fermeture"
rm "$work/store-a/Aide/Fermeture.txt"
wait_until 30 eval '! in_b Aide/Fermeture.txt' || problem "the delete did not reach B"
sleep 1
xdo b windowclose "$(cat "$work/window-b")" 2>/dev/null || xdo b key --window "$(cat "$work/window-b")" alt+F4
sleep 2
settle_sync
gone_both Aide/Fermeture.txt || problem "B's close brought back the text A deleted"
step "7. a text A deleted while B showed it stays deleted after B closed its window"

step "done"
