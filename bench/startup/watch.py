#!/usr/bin/python3
"""Whole-process start-up of several programs, interleaved, against the X server of $DISPLAY.

Usage: watch.py [--floors N] ROUNDS NAME=COMMAND [NAME=COMMAND ...]   (the first N, default 1, are floors)

Each round starts every program once, in a shuffled order, and for each run measures:
  painted   from exec to the moment the window's damage covers the whole window (X DAMAGE, raw rectangles,
            timed by the X server's clock, which is the monotonic one)
  settled   from exec to the last damage larger than a text caret, once 500 ms passed without one
  cpu       CPU time of all the process's threads up to the settled paint (/proc/PID/task/*/schedstat)
  waited    time its threads waited for a CPU taken by other programs, up to then (same source)
  calm      settled minus waited: the wall time with other programs' load taken out
  total_cpu CPU time of the whole process, start to exit (wait4)
  rss       peak resident memory, from the kernel at exit (wait4)
The window is then closed the way a window manager's close button does, and the process waited for.
Printed: each program's min / median / max, then each later program against each floor, round by round
(differences for times, ratios for memory), as min / median / max.
"""
import os
import random
import select
import shlex
import statistics
import subprocess
import sys
import time

from Xlib import X, display, protocol
from Xlib.ext import damage

SETTLE_MS = 500
CARET = 4  # damage no wider or taller than this is a blinking caret, not painting


def schedstat(pid):
    """CPU and run-queue wait of all the process's threads, in ms."""
    cpu = waited = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                fields = f.read().split()
            cpu += int(fields[0])
            waited += int(fields[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return cpu / 1e6, waited / 1e6


class Coverage:
    """Which pixels of a window some damage has covered."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height)
        self.missing = width * height

    def add(self, x, y, w, h):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        for row in range(y0, y1):
            line = self.pixels[row * self.width + x0:row * self.width + x1]
            self.missing -= len(line) - line.count(1)
            self.pixels[row * self.width + x0:row * self.width + x1] = b"\x01" * (x1 - x0)


def close_window(d, window):
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()


def wait_exit(pid, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        done, status, usage = os.wait4(pid, os.WNOHANG)
        if done:
            return usage
        time.sleep(0.005)
    os.kill(pid, 9)
    return os.wait4(pid, 0)[2]


def close_and_wait(d, proc, window):
    """Closes the window the way a window manager's close button does and waits for the process."""
    close_window(d, window)
    return wait_exit(proc.pid, 20)


def run_once(d, command, target=None, finish=close_and_wait, timeout_ms=60000):
    """Starts COMMAND and times its paint. TARGET(window) chooses the window to time among those mapped
    (by default the first one of the run); FINISH(d, proc, window) ends the run and returns the process's
    rusage. Windows that exist already (hidden ones, that another process shows) are watched too. With
    no painted window after TIMEOUT_MS, the run is ended all the same and RuntimeError raised."""
    root = d.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()
    while d.pending_events():
        d.next_event()
    damages, mapped, coverage = {}, None, None
    for child in root.query_tree().children:
        if child.get_attributes().win_class != X.InputOnly:  # nothing to paint, no damage to take
            damages[child.id] = child.damage_create(damage.DamageReportRawRectangles)
    painted = settled = None
    cpu = waited = 0.0
    start = time.monotonic() * 1000
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last_seen = time.monotonic() * 1000
    while True:
        now = time.monotonic() * 1000
        if settled is not None and now - last_seen > SETTLE_MS:
            break
        if now - start > timeout_ms:
            if mapped is not None:
                finish(d, proc, mapped)
            else:
                proc.kill()
                proc.wait()
            raise RuntimeError(f"no painted window from {command[0]} within {timeout_ms} ms")
        if not d.pending_events():
            select.select([d.fileno()], [], [], 0.05)
            if not d.pending_events():
                continue
        event = d.next_event()
        if event.type == X.CreateNotify and event.parent == root:
            # Watched from its creation, so that no paint is missed.
            damages[event.window.id] = event.window.damage_create(damage.DamageReportRawRectangles)
        elif event.type == X.MapNotify and event.event == root and mapped is None:
            if event.window.id in damages and (target is None or target(event.window)):
                mapped = event.window
                geometry = mapped.get_geometry()
                coverage = Coverage(geometry.width, geometry.height)
        elif event.type == d.extension_event.DamageNotify:
            if mapped is None or event.drawable.id != mapped.id:
                continue
            area = event.area
            coverage.add(area.x, area.y, area.width, area.height)
            if painted is None and coverage.missing == 0:
                painted = event.timestamp - start
            if painted is not None and area.width > CARET and area.height > CARET:
                settled = event.timestamp - start
                cpu, waited = schedstat(proc.pid)
                last_seen = time.monotonic() * 1000
    usage = finish(d, proc, mapped)
    # Closed windows took their damage objects with them; those that stay (another process's) keep none.
    remaining = {child.id for child in root.query_tree().children}
    for window, watched in damages.items():
        if window in remaining:
            d.damage_destroy(watched)
    d.sync()
    return {
        "painted": painted,
        "settled": settled,
        "cpu": cpu,
        "waited": waited,
        "calm": settled - waited,
        "total_cpu": (usage.ru_utime + usage.ru_stime) * 1000,
        "rss": usage.ru_maxrss / 1024,
    }


def spread(values):
    return min(values), statistics.median(values), max(values)


UNITS = {"rss": "MB"}


def main():
    arguments = sys.argv[1:]
    floors = 1
    if arguments[:1] == ["--floors"] and len(arguments) > 1:
        floors = int(arguments[1])
        arguments = arguments[2:]
    if len(arguments) < 2:
        sys.exit(__doc__)
    rounds = int(arguments[0])
    programs = []
    for argument in arguments[1:]:
        name, _, command = argument.partition("=")
        programs.append((name, shlex.split(command)))
    d = display.Display()
    if not d.has_extension("DAMAGE"):
        sys.exit("the X server has no DAMAGE extension")
    d.damage_query_version()
    results = {name: [] for name, _ in programs}
    order = list(programs)
    shuffle = random.Random(15)
    # One run of each before measuring: the first start of a program reads its files from the disk.
    for name, command in programs:
        run_once(d, command)
    for round_number in range(rounds):
        shuffle.shuffle(order)
        for name, command in order:
            results[name].append(run_once(d, command))
        print(f"round {round_number + 1}/{rounds}", file=sys.stderr, flush=True)

    metrics = ["painted", "settled", "calm", "cpu", "waited", "total_cpu", "rss"]
    print(f"{rounds} interleaved rounds, min / median / max")
    print(f"{'':18}" + "".join(f"{m:>24}" for m in metrics))
    for name, _ in programs:
        row = "".join("{:>8.1f}/{:>7.1f}/{:>7.1f}".format(*spread([r[m] for r in results[name]]))
                      for m in metrics)
        print(f"{name:18}{row}")
    for index, (floor, _) in enumerate(programs[:floors]):
        print(f"\nagainst {floor}, round by round: times as differences (ms), memory as a ratio")
        for name, _ in programs[index + 1:]:
            cells = []
            for m in metrics:
                if m == "rss":
                    values = [r[m] / f[m] for r, f in zip(results[name], results[floor])]
                    cells.append("{:>7.2f}x/{:>6.2f}x/{:>6.2f}x".format(*spread(values)))
                else:
                    values = [r[m] - f[m] for r, f in zip(results[name], results[floor])]
                    cells.append("{:>+8.1f}/{:>+7.1f}/{:>+7.1f}".format(*spread(values)))
            print(f"{name:18}" + "".join(f"{c:>24}" for c in cells))

if __name__ == "__main__":
    main()
