#!/usr/bin/env bash
# The idle cost of watching the store: the CPU time that the program takes over 10 seconds while it
# shows a forum of 10,000 speeches and nothing changes, from /proc/PID/task/*/schedstat (the
# scheduler's account of all its threads), beside `sleep` measured the same way (the floor of a
# process that does nothing).
#
#   bash bench/ui/idle-cpu.sh [program] [seconds]     default: build/bin/parlokeeper, 10
set -euo pipefail
cd "$(dirname "$0")/../.."
program=$(realpath -m "${1:-build/bin/parlokeeper}")
seconds=${2:-10}
[ -x "$program" ] || { echo "idle-cpu: no program at $program" >&2; exit 1; }

work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/app" "$work/home" "$work/run" "$work/app/Canneds/Big10k"
chmod 700 "$work/run"
cp "$program" "$(dirname "$program")/langues.ini" "$work/app/"
(cd "$work/app/Canneds/Big10k" && for k in $(seq -w 0 9999); do : >"Réponse $k.txt"; done)
printf '[Parlokeeper]\r\nLangue=Big10k\r\nLangue2=English\r\n' >"$work/app/configuration.ini"

# CPU time of all the threads of a process, in nanoseconds (the scheduler's own account, finer than
# the clock ticks of /proc/PID/stat)
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }

# measure PID: the CPU time it takes over $seconds
measure() {
    local before after
    before=$(cpu_ns "$1")
    sleep "$seconds"
    after=$(cpu_ns "$1")
    awk -v ns=$((after - before)) -v s="$seconds" \
        'BEGIN { printf "%.3f ms of CPU over %d s (%.4f %%)\n", ns / 1e6, s, 100 * ns / 1e9 / s }'
}

HOME=$work/home XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen "$program" >/dev/null 2>&1 &
pid=$!
sleep 5 # start-up and the first listing are not idle time
kill -0 "$pid" || { echo "idle-cpu: the program ended early" >&2; exit 1; }
echo "watched: root + forum of $(ls "$work/app/Canneds/Big10k" | wc -l) speeches"
printf 'parlokeeper idle: '
measure "$pid"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

sleep 1000 &
pid=$!
printf 'sleep (floor):    '
measure "$pid"
