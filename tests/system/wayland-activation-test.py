#!/usr/bin/python3
"""The picker takes the keyboard focus through xdg-activation, on a real Wayland compositor.

Runs sway headless in a private runtime folder, with focus-stealing prevention set up the way
desktops apply it: a new Parlokeeper window is not focused when it maps ("no_focus"), and an
activation request with a valid token focuses the window it names ("focus_on_window_activation
focus"). A placeholder window (instance_probe) stands for the browser the user types in. Then:

1. `parlokeeper --pick` without a token: the picker shows and the placeholder keeps the focus
   (otherwise this compositor would not tell a token from none, and the next checks would prove
   nothing);
2. `parlokeeper --pick` with a token the compositor handed out: the picker, shown anew, has the focus,
   and a key typed then (Escape, through wtype when installed) reaches it; with wtype, Ctrl+F typed in
   the main window opens the picker with the focus too;
   a second start without `--pick`, with a token, gives the running program's window the focus;
3. the program started from nothing with `--pick` and a token: its picker has the focus.

Usage: wayland-activation-test.py PARLOKEEPER INSTANCE_PROBE
Ends with 77 (skipped) without sway, swaymsg, Qt's Wayland plugin (Debian: qt6-wayland), or (as root)
the user "nobody" to run the session as: sway does not run as root. Everything it starts is ended by
process id.
"""
import glob
import json
import os
import pwd
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print(f"skipped: {why}")
    sys.exit(SKIP)


class Failure(Exception):
    pass


# --- an xdg-activation token, asked of the compositor over the Wayland wire protocol ------------

def _message(obj, opcode, payload=b""):
    return struct.pack("=II", obj, ((8 + len(payload)) << 16) | opcode) + payload


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def _read_string(payload, offset):
    (length,) = struct.unpack_from("=I", payload, offset)
    text = payload[offset + 4:offset + 4 + length - 1].decode()
    return text, offset + 4 + length + (-length % 4)


def _events(sock):
    buffer = b""
    while True:
        while len(buffer) >= 8:
            obj, header = struct.unpack_from("=II", buffer)
            size = header >> 16
            if len(buffer) < size:
                break
            yield obj, header & 0xFFFF, buffer[8:size]
            buffer = buffer[size:]
        chunk = sock.recv(65536)
        if not chunk:
            raise Failure("the compositor closed the connection")
        buffer += chunk


def activation_token(socket_path, app_id="parlokeeper"):
    """A fresh token, as a launcher or a hotkey daemon gets one for the program it starts."""
    display, registry, sync, activation, token = 1, 2, 3, 4, 5
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
        sock.settimeout(5)
        sock.connect(socket_path)
        sock.sendall(_message(display, 1, struct.pack("=I", registry))  # wl_display.get_registry
                     + _message(display, 0, struct.pack("=I", sync)))  # wl_display.sync
        events = _events(sock)
        name = None
        for obj, opcode, payload in events:
            if obj == display and opcode == 0:
                raise Failure("Wayland protocol error while asking for a token")
            if obj == registry and opcode == 0:  # wl_registry.global
                (global_name,) = struct.unpack_from("=I", payload)
                interface, _ = _read_string(payload, 4)
                if interface == "xdg_activation_v1":
                    name = global_name
            if obj == sync and opcode == 0:  # wl_callback.done: every global is announced
                break
        if name is None:
            raise Failure("the compositor offers no xdg_activation_v1")
        sock.sendall(
            _message(registry, 0, struct.pack("=I", name) + _string("xdg_activation_v1")
                     + struct.pack("=II", 1, activation))  # wl_registry.bind
            + _message(activation, 1, struct.pack("=I", token))  # get_activation_token
            + _message(token, 1, _string(app_id))  # xdg_activation_token_v1.set_app_id
            + _message(token, 3))  # xdg_activation_token_v1.commit
        for obj, opcode, payload in events:
            if obj == display and opcode == 0:
                raise Failure("Wayland protocol error while asking for a token")
            if obj == token and opcode == 0:  # xdg_activation_token_v1.done
                return _read_string(payload, 0)[0]


# --- the session -----------------------------------------------------------------------------------

class Session:
    def __init__(self, work, user):
        self.work = work
        self.user = user
        self.run = os.path.join(work, "run")
        self.home = os.path.join(work, "home")
        self.processes = []
        self.env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.run,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
        }
        # A sanitizer build's options and suppressions reach the programs under test.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        self.ipc = None
        self.wayland = None

    def command(self, argv):
        if self.user is None:
            return argv
        return ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}",
                "--clear-groups", "--"] + argv

    def environment(self, extra=None):
        env = dict(self.env)
        if self.wayland:
            env["WAYLAND_DISPLAY"] = self.wayland
            env["SWAYSOCK"] = self.ipc
            env["QT_QPA_PLATFORM"] = "wayland"
        env.update(extra or {})
        return env

    def start(self, argv, log, extra_env=None):
        process = subprocess.Popen(self.command(argv), env=self.environment(extra_env),
                                   stdout=open(os.path.join(self.work, log), "ab"),
                                   stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def run_command(self, argv, extra_env=None, timeout=20):
        return subprocess.run(self.command(argv), env=self.environment(extra_env), timeout=timeout,
                              capture_output=True, stdin=subprocess.DEVNULL)

    def start_compositor(self, config):
        self.sway = self.start(["sway", "-c", config], "sway.log", {
            "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman", "WLR_HEADLESS_OUTPUTS": "1"})
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and self.sway.poll() is None:
            sockets = [p for p in glob.glob(os.path.join(self.run, "wayland-*")) if not p.endswith(".lock")]
            ipc = glob.glob(os.path.join(self.run, "sway-ipc.*.sock"))
            if sockets and ipc:
                self.wayland, self.ipc = os.path.basename(sockets[0]), ipc[0]
                if self.run_command(["swaymsg", "-t", "get_version"]).returncode == 0:
                    return True
            time.sleep(0.1)
        return False

    def views(self):
        """(con id, pid, focused, title) of every window, in the order sway made them."""
        result = self.run_command(["swaymsg", "-r", "-t", "get_tree"])
        if result.returncode != 0:
            raise Failure("swaymsg get_tree failed: " + result.stderr.decode(errors="replace"))
        found = []

        def walk(node):
            if node.get("pid") and node.get("type") in ("con", "floating_con"):
                found.append((node["id"], node["pid"], node["focused"], node.get("name")))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(json.loads(result.stdout))
        return sorted(found)

    def stop_all(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def wait_for(what, condition, seconds=15):
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting: {what}")
        time.sleep(0.1)


def pid_of(process):
    """The program's own pid: setpriv execs it in place."""
    return process.pid


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, probe = (os.path.realpath(a) for a in sys.argv[1:])
    for tool in ("sway", "swaymsg"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed")
    user = None
    if os.geteuid() == 0:
        try:
            user = pwd.getpwnam("nobody")
        except KeyError:
            skip("running as root and there is no user 'nobody' to run sway as")
        if not shutil.which("setpriv"):
            skip("running as root without setpriv to run sway as another user")
    typing = shutil.which("wtype") is not None

    work = tempfile.mkdtemp(prefix="parlokeeper-wayland.")
    os.chmod(work, 0o755)
    session = Session(work, user)
    try:
        # A portable copy of the program: its settings and store beside it, nothing of the user's.
        app = os.path.join(work, "app")
        os.makedirs(os.path.join(app, "Canneds", "Aide"))
        os.makedirs(session.home)
        os.makedirs(session.run, mode=0o700)
        shutil.copy2(program, app)
        shutil.copy2(os.path.join(os.path.dirname(program), "langues.ini"), app)
        shutil.copy2(probe, work)
        with open(os.path.join(app, "configuration.ini"), "w") as config:
            config.write(f"[Parlokeeper]\nCanneds={app}/Canneds/\nLangue=Aide\nLangue2=English\n")
        with open(os.path.join(app, "Canneds", "Aide", "Bienvenue.txt"), "w") as speech:
            speech.write("Bonjour")
        sway_config = os.path.join(work, "sway.conf")
        with open(sway_config, "w") as config:
            config.write('xwayland disable\n'
                         'output HEADLESS-1 resolution 1280x800\n'
                         'focus_on_window_activation focus\n'
                         'no_focus [app_id="^parlokeeper$"]\n')
        if user is not None:
            for root, dirs, files in os.walk(work):
                for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                    os.chown(name, user.pw_uid, user.pw_gid)
        parlokeeper = os.path.join(app, os.path.basename(program))
        placeholder_binary = os.path.join(work, os.path.basename(probe))

        if not session.start_compositor(sway_config):
            with open(os.path.join(work, "sway.log"), errors="replace") as log:
                print(log.read()[-3000:])
            skip("sway did not start here (see its log above)")
        socket_path = os.path.join(session.run, session.wayland)
        if typing:
            # A keyboard that stays for the whole session: the seat keeps its keyboard when the
            # wtype that types a key ends.
            session.start(["wtype", "-s", "600000"], "keyboard.log")

        def focused():
            return next((v for v in session.views() if v[2]), None)

        def windows_of(pid):
            return [v for v in session.views() if v[1] == pid]

        placeholder = None

        def start_placeholder():
            nonlocal placeholder
            if placeholder is None or placeholder.poll() is not None:
                placeholder = session.start([placeholder_binary, os.path.join(work, "probe-run"),
                                             "placeholder"], "placeholder.log")

            def shown():
                if placeholder.poll() is not None:
                    with open(os.path.join(work, "placeholder.log"), errors="replace") as log:
                        text = log.read()
                    if 'platform plugin "wayland"' in text:
                        skip("Qt's Wayland plugin is not installed (Debian: qt6-wayland)")
                    raise Failure("the placeholder ended: " + text[-1000:])
                return windows_of(pid_of(placeholder))

            wait_for("the placeholder window", shown)
            con = windows_of(pid_of(placeholder))[0][0]
            session.run_command(["swaymsg", f"[con_id={con}] focus"])
            wait_for("the focus on the placeholder",
                     lambda: (focused() or (0, 0))[1] == pid_of(placeholder), 5)

        def pick(token):
            extra = {"XDG_ACTIVATION_TOKEN": token} if token else {}
            result = session.run_command([parlokeeper, "--pick"], extra)
            if result.returncode != 0:
                raise Failure(f"parlokeeper --pick ended with {result.returncode}: "
                              + result.stdout.decode(errors="replace"))

        def new_picker(pid, known):
            wait_for("the picker window", lambda: [v for v in windows_of(pid) if v[0] not in known])
            return [v for v in windows_of(pid) if v[0] not in known][0][0]

        def expect_focus(con, what):
            try:
                wait_for(what, lambda: (focused() or (None,))[0] == con, 5)
            except Failure:
                raise Failure(f"{what}: the focus is on {focused()}; windows: {session.views()}")

        # The window the user works in (the first Qt program here: without Qt's Wayland plugin the
        # check ends as skipped), then the running program.
        start_placeholder()
        main_process = session.start([parlokeeper], "parlokeeper.log")
        main_pid = pid_of(main_process)
        wait_for("the main window", lambda: windows_of(main_pid))
        main_window = windows_of(main_pid)[0][0]
        start_placeholder()

        # 1. No token: shown, not focused.
        pick(None)
        picker = new_picker(main_pid, {main_window})
        time.sleep(1.5)
        if (focused() or (None,))[0] == picker:
            raise Failure("without a token the picker took the focus: this compositor's set-up does "
                          "not tell a token from none")
        print("no token: the picker shows, the placeholder keeps the focus")
        # The user goes to the picker and back: the picker gets out of the way.
        session.run_command(["swaymsg", f"[con_id={picker}] focus"])
        expect_focus(picker, "the picker focused by the compositor")
        start_placeholder()
        wait_for("the picker hidden", lambda: picker not in [v[0] for v in windows_of(main_pid)], 5)

        # 2. A token: the picker, shown anew, takes the focus, and a key reaches it.
        pick(activation_token(socket_path))
        picker = new_picker(main_pid, {main_window})
        expect_focus(picker, "the picker focused through its activation token")
        print("token: the picker has the focus")
        if typing:
            session.run_command(["wtype", "-k", "Escape"])
            wait_for("the picker hidden by Escape typed at the keyboard",
                     lambda: picker not in [v[0] for v in windows_of(main_pid)], 5)
            print("token: Escape typed at the keyboard reached the picker")

            # Ctrl+F in the main window: Qt asks the compositor for a token of its own, with the
            # key press that opened the picker.
            session.run_command(["swaymsg", f"[con_id={main_window}] focus"])
            expect_focus(main_window, "the main window focused by the compositor")
            session.run_command(["wtype", "-M", "ctrl", "f", "-m", "ctrl"])
            picker = new_picker(main_pid, {main_window})
            expect_focus(picker, "the picker opened by Ctrl+F")
            print("Ctrl+F in the main window: the picker has the focus")
            session.run_command(["wtype", "-k", "Escape"])
            wait_for("the picker hidden by Escape",
                     lambda: picker not in [v[0] for v in windows_of(main_pid)], 5)
        else:
            print("(wtype is not installed: typed keys and Ctrl+F not checked)")

        # A second start without --pick, with a token: the running program's window takes the focus.
        start_placeholder()
        result = session.run_command([parlokeeper], {"XDG_ACTIVATION_TOKEN": activation_token(socket_path)})
        if result.returncode != 0:
            raise Failure(f"the second start ended with {result.returncode}")
        expect_focus(main_window, "the main window raised by a second start with a token")
        print("second start with a token: the main window has the focus")

        # 3. Started from nothing with --pick and a token.
        main_process.terminate()
        main_process.wait(timeout=15)
        start_placeholder()
        token = activation_token(socket_path)
        first = session.start([parlokeeper, "--pick"], "parlokeeper-pick.log",
                              {"XDG_ACTIVATION_TOKEN": token})
        first_pid = pid_of(first)
        wait_for("the new program's two windows", lambda: len(windows_of(first_pid)) >= 2)
        started_picker = windows_of(first_pid)[-1][0]  # made after the main window
        expect_focus(started_picker, "the picker of a program started with --pick and a token")
        print("started from nothing with --pick and a token: the picker has the focus")
        return 0
    except (Failure, subprocess.TimeoutExpired) as error:
        print(f"FAILED: {error}")
        for log in ("parlokeeper.log", "parlokeeper-pick.log"):
            path = os.path.join(work, log)
            if os.path.exists(path):
                with open(path, errors="replace") as text:
                    print(f"--- {log} (end)\n" + text.read()[-2000:])
        return 1
    finally:
        session.stop_all()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
