#!/usr/bin/env bash
# From `parlokeeper --pick` to the picker painted, as whole processes on a real X server (Xvfb), over a
# store of 20,000 texts (about 44 MB) in 50 forums: with the program running and its index built (the
# hand-over through the single-instance channel), and from nothing (the program starts and shows the
# picker above its window). Their floors run interleaved with them, round by round: the same pick request
# from a process without Qt (bench_handover_client, to the same picker painted), a second start of
# the running program without --pick (the hand-over alone, timed to its exit), the channel's round trip
# alone, and a bare Qt window's start (bench/picker/pick.py says what each figure is).
#
# The windows live under openbox, as on a desktop, unless "none" asks for the bare X server.
#
#   bash bench/picker/pick.sh [ROUNDS] [openbox|none]   (15 rounds, openbox by default; the build goes to build/)
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$(pwd)
rounds=${1:-15}
wm=${2:-openbox}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source bench/startup/scratch.sh
scratch_install "$work"
/usr/bin/python3 bench/picker/pick.py --make-store "$store" 20000 50
# The running program and the programs started from nothing each keep their own settings.
scratch_config "$work" warm "Forum 07"
scratch_config "$work" cold "Forum 07"

scratch_xvfb "$work" /usr/bin/python3 "$repo/bench/picker/pick.py" --wm "$wm" "$rounds" "$work" \
    "$repo/build/bin/bench_bare_window" "$repo/build/bin/bench_handover_client"
