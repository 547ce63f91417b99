#!/usr/bin/python3
"""Whole-process start-up of several programs, interleaved, against the X server of $DISPLAY.

Usage: watch.py [--wm openbox|none] [--floors N] ROUNDS NAME=COMMAND [NAME=COMMAND ...]
       (the first N programs, default 1, are floors; the windows live under openbox by default, as on a
       desktop, or under no window manager at all)

Each round starts every program once, in a shuffled order, and for each run measures:
  painted   from exec to the moment the screen's damage since the window mapped covers the window's whole
            rectangle (X DAMAGE on the root window, raw rectangles, timed by the X server's clock, which is
            the monotonic one)
  settled   from exec to the last damage in the window larger than a text caret, once 500 ms passed
            without one (or at the run's time limit, for a window that keeps painting)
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

from Xlib import X, display, error, protocol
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

    def touches(self, x, y, w, h):
        return x < self.width and y < self.height and x + w > 0 and y + h > 0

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


class Screen:
    """Damage of the whole screen (the root window's, which takes in every window's drawing), and the
    client windows as they map: with a window manager a client maps inside a frame that the manager
    makes, and the frame's map is what the root reports. Watching the screen rather than each window
    leaves no window to catch at its creation, which a busy machine could make this process miss."""

    def __init__(self, d):
        self.d = d
        self.root = d.screen().root
        self.wm_class = d.intern_atom("WM_CLASS")
        self.wm_name = d.intern_atom("_NET_WM_NAME")
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.damage = self.root.damage_create(damage.DamageReportRawRectangles)
        d.sync()
        while d.pending_events():  # the screen's damage so far, and older events
            d.next_event()

    def is_client(self, window):
        """An application's window: it names its class; a window manager's frames and pop-ups do not,
        or bypass it (override-redirect, as menus do)."""
        try:
            return not window.get_attributes().override_redirect \
                and window.get_property(self.wm_class, X.AnyPropertyType, 0, 1) is not None
        except error.XError:
            return False

    def client_in(self, window, depth=3):
        """The client window that a child of the root shows: itself, or the one in its frame."""
        if self.is_client(window):
            return window
        if depth == 0:
            return None
        try:
            children = window.query_tree().children
        except error.XError:
            return None
        for child in children:
            found = self.client_in(child, depth - 1)
            if found is not None:
                return found
        return None

    def area(self, window):
        """The window's rectangle on the screen, or None once it is gone."""
        try:
            geometry = window.get_geometry()
            origin = window.translate_coords(self.root, 0, 0)
        except error.XError:
            return None
        return -origin.x, -origin.y, geometry.width, geometry.height

    def describe(self, window):
        try:
            name = window.get_full_property(self.wm_name, X.AnyPropertyType)
            return f"0x{window.id:x} {name.value.decode('utf-8', 'replace') if name else '?'!r}"
        except error.XError:
            return f"0x{window.id:x}"

    def release(self):
        self.d.damage_destroy(self.damage)
        self.d.sync()


def ignore_vanished(err, request):
    """A window that ends while this process looks at it: not an error here."""
    if not isinstance(err, (error.BadWindow, error.BadDrawable, error.BadMatch)):
        print(f"X error: {err}", file=sys.stderr)


def run_once(d, command, target=None, finish=close_and_wait, timeout_ms=60000):
    """Starts COMMAND and times its paint. TARGET(window) chooses the window to time among the client
    windows that map (by default the first one of the run), whether the process makes it or shows one
    it holds hidden, with or without a window manager; FINISH(d, proc, window) ends the run and returns
    the process's rusage. The window counts as painted once the screen's damage has covered its whole
    rectangle since it mapped. With no painted window after TIMEOUT_MS, the run is ended all the same
    and RuntimeError raised, saying what was seen; a window that paints on past it settles there."""
    d.set_error_handler(ignore_vanished)
    screen = Screen(d)
    mapped, coverage, unmapped = None, None, None
    origin = (0, 0)
    others = []  # client windows mapped but not chosen, for the report of a run that fails
    painted = settled = None
    cpu = waited = 0.0

    def cover(window):
        nonlocal origin, coverage
        rect = screen.area(window)
        if rect is None:
            return
        origin = rect[:2]
        coverage = Coverage(rect[2], rect[3])

    start = time.monotonic() * 1000
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last_seen = time.monotonic() * 1000
    while True:
        now = time.monotonic() * 1000
        if settled is not None and now - last_seen > SETTLE_MS:
            break
        if now - start > timeout_ms and painted is not None:
            break  # painted, and painting still (a list that fills as an index is read): settled by then
        if now - start > timeout_ms:
            ended = proc.poll()
            if mapped is not None:
                finish(d, proc, mapped)
            else:
                proc.kill()
                proc.wait()
            screen.release()
            if mapped is None:
                seen = f"none of the windows mapped was the one awaited ({', '.join(others) or 'none'})"
                if ended is not None:
                    seen += f"; the process had ended with {ended}"
            else:
                seen = (f"its window mapped, {coverage.missing} of {coverage.width}x{coverage.height} "
                        "pixels never painted")
                if unmapped:
                    seen += f", unmapped {unmapped} ms after exec"
            raise RuntimeError(f"no painted window from {command[0]} within {timeout_ms} ms: {seen}")
        if not d.pending_events():
            select.select([d.fileno()], [], [], 0.05)
            if not d.pending_events():
                continue
        event = d.next_event()
        if event.type == X.MapNotify and event.event == screen.root and mapped is None:
            # A frame (or, without a window manager, a client window) came on the screen: its client
            # is mapped by then, as the window manager maps the frame last.
            window = screen.client_in(event.window)
            if window is None:
                continue
            if target is None or target(window):
                mapped = window
                mapped.change_attributes(event_mask=X.StructureNotifyMask)
                cover(mapped)
            else:
                others.append(screen.describe(window))
        elif event.type == X.UnmapNotify and mapped is not None and event.window.id == mapped.id:
            if painted is None and unmapped is None:
                unmapped = round(time.monotonic() * 1000 - start)
        elif event.type == X.ConfigureNotify and mapped is not None and painted is None:
            # Moved or resized (by a window manager's placement, say) before it was whole: its new
            # rectangle counts from then on.
            rect = screen.area(mapped)
            if rect is not None and rect != (*origin, coverage.width, coverage.height):
                cover(mapped)
        elif event.type == d.extension_event.DamageNotify and mapped is not None:
            area = event.area
            coverage.add(area.x - origin[0], area.y - origin[1], area.width, area.height)
            whole = painted is None and coverage.missing == 0
            if whole:
                painted = event.timestamp - start
            inside = area.width > CARET and area.height > CARET and coverage.touches(
                area.x - origin[0], area.y - origin[1], area.width, area.height)
            if whole or (painted is not None and inside):
                settled = event.timestamp - start
                cpu, waited = schedstat(proc.pid)
                last_seen = time.monotonic() * 1000
    usage = finish(d, proc, mapped)
    screen.release()
    return {
        "painted": painted,
        "settled": settled,
        "cpu": cpu,
        "waited": waited,
        "calm": settled - waited,
        "total_cpu": (usage.ru_utime + usage.ru_stime) * 1000,
        "rss": usage.ru_maxrss / 1024,
    }


def start_window_manager(d, name):
    """Starts the window manager NAME on the display ("none": none) and returns its process once it
    manages windows: a desktop's windows live in its frames, and it decides which one has the focus."""
    if name == "none":
        return None
    proc = subprocess.Popen([name, "--sm-disable"] if name == "openbox" else [name],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
    deadline = time.monotonic() + 20
    while d.screen().root.get_property(check, X.AnyPropertyType, 0, 1) is None:
        if proc.poll() is not None or time.monotonic() > deadline:
            stop_window_manager(proc)
            sys.exit(f"{name} does not run on this display")
        time.sleep(0.05)
    return proc


def stop_window_manager(proc):
    if proc is not None and proc.poll() is None:
        proc.terminate()
        wait_exit(proc.pid, 10)


def spread(values):
    return min(values), statistics.median(values), max(values)


UNITS = {"rss": "MB"}


def main():
    arguments = sys.argv[1:]
    floors = 1
    wm = "openbox"
    while arguments[:1] in (["--floors"], ["--wm"]) and len(arguments) > 1:
        if arguments[0] == "--floors":
            floors = int(arguments[1])
        else:
            wm = arguments[1]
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
    window_manager = start_window_manager(d, wm)
    try:
        # One run of each before measuring: the first start of a program reads its files from the disk.
        for name, command in programs:
            run_once(d, command)
        for round_number in range(rounds):
            shuffle.shuffle(order)
            for name, command in order:
                results[name].append(run_once(d, command))
            print(f"round {round_number + 1}/{rounds}", file=sys.stderr, flush=True)
    finally:
        stop_window_manager(window_manager)

    metrics = ["painted", "settled", "calm", "cpu", "waited", "total_cpu", "rss"]
    print(f"{rounds} interleaved rounds, window manager: {wm}, min / median / max")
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
