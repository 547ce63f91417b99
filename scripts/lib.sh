# Steps shared by the scripts that drive the real window under Xvfb. Source it after setting
# `script_name` (used in error messages):
#   . "$(dirname "$0")/lib.sh"

scripts_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# fail, wait_until and end_processes, which the checks in tests/system use too.
. "$scripts_dir/../tests/system/lib.sh"

# A window manager gives windows their frames and captions, as on a desktop.
start_window_manager() {
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        sleep 1
    fi
}

# Prints the id of the first visible window whose title matches the regular expression, waiting up
# to `seconds` (default 20) for it; prints nothing when none appears.
wait_for_window() {
    local pattern=$1 seconds=${2:-20}
    timeout "$seconds" xdotool search --sync --onlyvisible --name "$pattern" | head -1
}

# Photographs the whole screen.
shoot_screen() {
    import -window root "$1"
}

# Photographs the screen and keeps the window with its frame: the client area's place on the screen,
# widened by _NET_FRAME_EXTENTS (left, right, top, bottom).
shoot_window_with_frame() {
    local wid=$1 out=$2 info X Y WIDTH HEIGHT left right top bottom screen
    screen=$(mktemp --suffix=.png)
    import -window root "$screen"
    info=$(xwininfo -id "$wid")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
    read -r left right top bottom < <(xprop -id "$wid" _NET_FRAME_EXTENTS | grep -o '[0-9][0-9, ]*$' | tr -d ,)
    convert "$screen" -crop "$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))" \
        +repage -strip "$out"
    rm -f "$screen"
}

# Closes the window as its close button does (so the program saves and cleans up) and waits up to
# ten seconds for the process to end.
close_window_and_wait() {
    local wid=$1 pid=$2
    /usr/bin/python3 "$scripts_dir/close-window.py" "$wid"
    if ! timeout 10 tail --pid="$pid" -f /dev/null; then
        kill "$pid" 2>/dev/null || true
        fail "the window did not close"
    fi
}

# Runs a command as root, through sudo when needed.
as_root() {
    if [ "$(id -u)" -ne 0 ]; then
        sudo "$@"
    else
        "$@"
    fi
}

# The example store that the screenshots show: two forums, a few texts, one of them with a short
# alternative (Doublon.court). Lines end in CR LF, as texts written on Windows do.
write_example_store() {
    local store=$1
    mkdir -p "$store/Aide informatique" "$store/Jardinage"
    printf '%s\r\n' \
        "Bonjour et bienvenue sur [b]Aide informatique[/b] !" \
        "" \
        "Avant de poster, lisez les [url=https://example.org/regles]règles du forum[/url]" \
        "et donnez toujours :" \
        "[list]" \
        "[*]votre système et sa version ;" \
        "[*]le [i]message d'erreur exact[/i] ;" \
        "[*]ce que vous avez déjà essayé." \
        "[/list]" \
        "Bonne visite !" >"$store/Aide informatique/Bienvenue.txt"
    printf 'Ce sujet existe déjà, je le ferme.' >"$store/Aide informatique/Doublon.court"
    printf 'Merci de rester dans le sujet de la discussion.' >"$store/Aide informatique/Hors sujet.txt"
    printf 'Ce sujet existe déjà : [url]https://example.org/t/42[/url]' >"$store/Aide informatique/Doublon.txt"
    printf 'Sujet résolu, je le ferme. Merci à tous !' >"$store/Aide informatique/Résolu.txt"
    printf 'Pensez à indiquer votre région et la nature du sol.' >"$store/Jardinage/Bienvenue.txt"
}
