#!/usr/bin/python3
"""From `parlokeeper --pick` to the picker painted, interleaved with its floors, on the X server of $DISPLAY.

Usage: pick.py [--wm openbox|none] ROUNDS WORK BARE_WINDOW CLIENT   (WORK laid out by bench/picker/pick.sh)
       pick.py --make-store STORE TEXTS FORUMS

The windows live under openbox by default, as on a desktop, where the window manager decides which
window gets the focus; "none" runs them on the bare X server.

Each round runs these, in a shuffled order, and times each from exec:
  warm pick     `parlokeeper --pick` while the program runs with its index built: to the picker window
                painted (X DAMAGE, timed as bench/startup/watch.py times a start); the picker is then
                closed, which hides it
  client pick   the floor of a warm pick: bench_handover_client (a process without Qt that sends the
                same request on the same socket), to the same picker painted
  second start  `parlokeeper` while the program runs: to the process's exit. The hand-over alone: the
                running program raises its window, which is painted already
  channel       the single-instance request alone, sent from this process (no process started):
                connect to the running program's socket, ask it to raise its window, read its answer
  cold pick     `parlokeeper --pick` with no program running: to the picker painted, above the program's
                window; the program is then asked to end as a logout does (SIGTERM)
  bare window   a bare Qt window: to its window painted, the floor of any start from nothing
The running program and the ones started from nothing have their own settings and their own
single-instance channel (SESSIONNAME differs), so that they never hand over to each other.
Printed: each one's min / median / max; for those that involve the running program, the CPU time of
the started process plus the running program's over the same span (what a loaded machine does not
stretch), the running program's alone, and the started process's own; then the differences round by
round against each floor.
"""
import hashlib
import os
import random
import signal
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "startup"))
import watch  # noqa: E402

WORDS = ["bienvenue", "règles", "modération", "élève", "présentation", "spoiler", "hors-sujet", "doublon",
         "merci", "forum", "réponse", "message", "sujet", "avertissement", "bannière", "signature", "pseudo",
         "aide", "tutoriel", "déplacé", "verrouillé", "question", "problème", "solution", "été", "début",
         "système", "fenêtre", "caractère", "à", "où", "très", "déjà", "peut-être", "voilà"]


def make_store(store, texts, forums):
    """TEXTS texts of about 2,000 bytes in FORUMS forums, one in five a sub-category of the speech before."""
    rng = random.Random(texts)
    for i in range(texts):
        forum = os.path.join(store, f"Forum {i % forums:02d}")
        os.makedirs(forum, exist_ok=True)
        speech = i // forums
        subcat = speech % 5 == 4
        owner = speech - 1 if subcat else speech
        name = f"Réponse {owner} {WORDS[owner % len(WORDS)]}"
        words = []
        size = 0
        while size < 1950:
            word = WORDS[rng.randrange(len(WORDS))] + (".\r\n" if rng.randrange(12) == 0 else " ")
            words.append(word)
            size += len(word)
        with open(os.path.join(forum, name + (".variante" if subcat else ".txt")), "wb") as f:
            f.write("".join(words).encode())


def picker_title(work):
    """The picker's window title in the language the settings choose (Français)."""
    with open(os.path.join(work, "prefix/share/parlokeeper/langues.ini"), "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8-sig")
    except UnicodeDecodeError:
        text = raw.decode("cp1252")
    section = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("["):
            section = line
        elif section == "[Français]" and line.startswith("ChoisirReponse="):
            return line.partition("=")[2]
    sys.exit("no picker title in langues.ini")


def titled(d, title):
    name_atom = d.intern_atom("_NET_WM_NAME")
    utf8 = d.intern_atom("UTF8_STRING")

    def test(window):
        prop = window.get_full_property(name_atom, utf8)
        value = prop.value if prop else b""
        if isinstance(value, str):
            value = value.encode()
        return value.decode("utf-8", "replace") == title
    return test


def socket_path(env):
    """Where the program started with ENV listens (app/SingleInstance: runtime folder, hashed tag)."""
    who = "|".join(env.get(k, "") for k in ("USER", "WAYLAND_DISPLAY", "DISPLAY", "SESSIONNAME"))
    tag = hashlib.sha1(who.encode()).hexdigest()[:16]
    return os.path.join(env["XDG_RUNTIME_DIR"], f"parlokeeper-{tag}.sock")


def channel_round_trip(path):
    start = time.monotonic()
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.connect(path)
        s.sendall(b"activate\n")
        reply = b""
        while not reply.endswith(b"\n"):
            chunk = s.recv(64)
            if not chunk:
                break
            reply += chunk
    if reply != b"ok\n":
        raise RuntimeError(f"the running program answered {reply!r}")
    return (time.monotonic() - start) * 1000


def lifetime(command, env):
    """Exec to exit, and the process's CPU time."""
    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    if status:
        raise RuntimeError(f"{command} failed")
    return (time.monotonic() - start) * 1000, (usage.ru_utime + usage.ru_stime) * 1000


def hide_picker(d, proc, window):
    watch.close_window(d, window)  # the picker hides; the running program stays
    return watch.wait_exit(proc.pid, 20)


def end_program(d, proc, window):
    os.kill(proc.pid, signal.SIGTERM)
    return watch.wait_exit(proc.pid, 20)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "--make-store":
        make_store(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
        return
    arguments = sys.argv[1:]
    wm = "openbox"
    if arguments[:1] == ["--wm"] and len(arguments) > 1:
        wm = arguments[1]
        arguments = arguments[2:]
    if len(arguments) != 4:
        sys.exit(__doc__)
    rounds, work, bare, client = int(arguments[0]), arguments[1], arguments[2], arguments[3]
    program = os.path.join(work, "prefix/bin/parlokeeper")
    warm_env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config-warm"), SESSIONNAME="warm")
    cold_env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config-cold"), SESSIONNAME="cold")
    d = watch.display.Display()
    if not d.has_extension("DAMAGE"):
        sys.exit("the X server has no DAMAGE extension")
    d.damage_query_version()
    is_picker = titled(d, picker_title(work))

    def with_env(env, command):
        return ["env", f"XDG_CONFIG_HOME={env['XDG_CONFIG_HOME']}", f"SESSIONNAME={env['SESSIONNAME']}"] + command

    running = None
    cpu = {"warm pick": [], "client pick": [], "second start": []}
    running_cpu = {name: [] for name in cpu}
    own_cpu = {name: [] for name in cpu}

    def with_running_cpu(name, measure):
        """MEASURE's time; its CPU, with the running program's over the same span, goes to cpu[NAME],
        the running program's alone to running_cpu[NAME], the started process's to own_cpu[NAME]."""
        before = watch.schedstat(running.pid)[0]
        elapsed, own = measure()
        spent = watch.schedstat(running.pid)[0] - before
        cpu[name].append(own + spent)
        running_cpu[name].append(spent)
        own_cpu[name].append(own)
        return elapsed

    def pick(env, finish, command=None):
        """A pick's run; None when the picker never got fully painted (a window raised over it, or a
        focus taken from it, which hides it, before its first whole paint)."""
        try:
            return watch.run_once(d, command or with_env(env, [program, "--pick"]), is_picker, finish, 5000)
        except RuntimeError as failure:
            print(failure, file=sys.stderr, flush=True)
            return None

    def warm_pick():
        def measure():
            run = pick(warm_env, hide_picker)
            return (run["painted"], run["total_cpu"]) if run else (None, 0.0)
        return with_running_cpu("warm pick", measure)

    def client_pick():
        def measure():
            run = pick(warm_env, hide_picker, [client, channel, "pick"])
            return (run["painted"], run["total_cpu"]) if run else (None, 0.0)
        return with_running_cpu("client pick", measure)

    def cold_pick():
        run = pick(cold_env, end_program)
        return run["painted"] if run else None

    def bare_window():
        return watch.run_once(d, [bare])["painted"]

    channel = socket_path(warm_env)
    measures = {
        "warm pick": warm_pick,
        "client pick": client_pick,
        "second start": lambda: with_running_cpu("second start", lambda: lifetime([program], warm_env)),
        "channel": lambda: channel_round_trip(channel),
        "cold pick": cold_pick,
        "bare window": bare_window,
    }

    window_manager = watch.start_window_manager(d, wm)
    running = subprocess.Popen([program], env=warm_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 60
        while not os.path.exists(channel):
            if time.monotonic() > deadline or running.poll() is not None:
                sys.exit("the running program does not listen")
            time.sleep(0.1)
        # One of each before measuring (files read from the disk once); the first pick starts the
        # index, which is then given time to be built.
        for measure in measures.values():
            measure()
            time.sleep(0.5)
        time.sleep(20)
        results = {name: [] for name in measures}
        order = list(measures)
        shuffle = random.Random(12)
        for round_number in range(rounds):
            shuffle.shuffle(order)
            for name in order:
                results[name].append(measures[name]())
                # Focus moves between the windows as the X server gets to it: a raise of the main window
                # that lands after the next pick would hide the picker (it hides when it loses focus).
                time.sleep(0.5)
            print(f"round {round_number + 1}/{rounds}", file=sys.stderr, flush=True)
    finally:
        running.send_signal(signal.SIGTERM)
        watch.wait_exit(running.pid, 20)
        watch.stop_window_manager(window_manager)

    print(f"{rounds} interleaved rounds, window manager: {wm}, ms from exec, min / median / max")
    for name in measures:
        done = [r for r in results[name] if r is not None]
        print("{:14}{:>8.1f} /{:>7.1f} /{:>7.1f}".format(name, *watch.spread(done)), end="")
        print(f"   ({rounds - len(done)} runs not painted)" if len(done) < rounds else "")
    print("\nCPU over the same span, ms: the started process and the running program / the running program"
          " alone / the started process alone")
    for name, values in cpu.items():
        def kept(series):
            return [c for c, r in zip(series[-rounds:], results[name]) if r is not None]
        print("{:14}{:>8.1f} /{:>7.1f} /{:>7.1f}   {:>8.1f} /{:>7.1f} /{:>7.1f}   {:>8.1f} /{:>7.1f} /{:>7.1f}".format(
            name, *watch.spread(kept(values)), *watch.spread(kept(running_cpu[name])),
            *watch.spread(kept(own_cpu[name]))))
    print("\nround by round, min / median / max of the difference")
    for name, floor in (("warm pick", "client pick"), ("warm pick", "second start"), ("warm pick", "channel"),
                        ("cold pick", "bare window")):
        differences = [a - b for a, b in zip(results[name], results[floor]) if a is not None and b is not None]
        print("{:30}{:>+8.1f} /{:>+7.1f} /{:>+7.1f}".format(f"{name} - {floor}", *watch.spread(differences)))


if __name__ == "__main__":
    main()
