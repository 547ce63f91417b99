# Steps shared by the checks that drive the real program (and by scripts/lib.sh). Source it after
# setting `script_name` (used in error messages).

# Ends the script with a message naming it.
fail() {
    echo "${script_name:-script}: $*" >&2
    exit 1
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_until() {
    local seconds=$1
    shift
    local deadline=$(($(date +%s) + seconds))
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# Ends the processes of the ids given (those the script started): asked to end, then killed after ten
# seconds; waits for them.
end_processes() {
    local pid
    for pid in "$@"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "$@"; do
        timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
    done
}

# Makes a portable copy of the program ($1) in the folder $2: the program, its catalogue and a
# configuration.ini that opens the forum "Aide" of the store $2/Canneds in English.
portable_copy() {
    local program=$1 app=$2
    mkdir -p "$app/Canneds/Aide"
    cp "$program" "$app/parlokeeper"
    cp "$(dirname "$program")/langues.ini" "$app/"
    printf '[Parlokeeper]\nCanneds=%s/Canneds/\nLangue=Aide\nLangue2=English\n' "$app" >"$app/configuration.ini"
}
