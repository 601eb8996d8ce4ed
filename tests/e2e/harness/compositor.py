"""weston with XWayland, as a user of a Wayland desktop has it.

The programs run on weston's XWayland display. Input must go through the compositor to raise or
focus anything, so a user's hands and eyes are an RDP client (xfreerdp) on a private Xvfb that
shows weston's screen 1:1: pointer and keys go to the client's display, screen pixels are read
there. X properties and the stacking order are read from XWayland.
"""
import os
import re
import socket
import subprocess

from .procs import spawn, stop
from .waiting import StopWaiting, scaled, wait_until
from .xserver import XServer

WIDTH, HEIGHT = 1280, 1024

# No animations or screen lock: what is on screen is the windows' final state.
WESTON_INI = """\
[core]
xwayland=true
idle-time=0
[shell]
locking=false
panel-position=none
background-color=0xff204060
animation=none
close-animation=none
startup-animation=none
focus-animation=none
"""


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Weston:
    """weston's RDP back end with XWayland, and an RDP client looking at it.

    `display` is the XWayland display (an XServer whose input and pixels go through the
    client's screen); `log_path` holds weston's and the client's output.
    """

    def __init__(self, env, home):
        self.screen = XServer(env)
        self._procs = []
        self.log_path = os.path.join(home, "weston.log")
        self._log = open(self.log_path, "wb")
        try:
            self._start(env, home)
        except BaseException:
            self.close()
            raise

    def _start(self, env, home):
        key, cert, ini = (os.path.join(home, name) for name in ("rdp.key", "rdp.crt", "weston.ini"))
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=e2e", "-keyout", key, "-out", cert],
                       check=True, capture_output=True, timeout=scaled(30))
        with open(ini, "w") as config:
            config.write(WESTON_INI)
        port = _free_port()
        weston_env = dict(env, XDG_RUNTIME_DIR=home)
        weston_env.pop("DISPLAY", None)
        self._weston = self._spawn(
            ["weston", "--backend=rdp-backend.so", f"--port={port}", f"--rdp-tls-cert={cert}",
             f"--rdp-tls-key={key}", "--xwayland", f"--config={ini}", f"--width={WIDTH}",
             f"--height={HEIGHT}", "--socket=wayland-e2e"], weston_env)
        name = wait_until(lambda: self._logged(r"xserver listening on display (:\d+)"),
                          timeout=20, what="weston's XWayland display")
        self._spawn(["xfreerdp", f"/v:127.0.0.1:{port}", "/u:user", "/p:x", "/cert:ignore",
                     f"/size:{WIDTH}x{HEIGHT}", "/gdi:sw"], self.screen.env)
        # The client's window fills the corner of its screen once the session is up.
        wait_until(self._client_shows, timeout=20, what="the RDP client showing weston's screen")
        # XWayland starts with its first client.
        self.display = XServer(env, attach=name, screen=self.screen)
        self.display.window_manager = "weston"
        self.display.wm_log_path = self.log_path

    def _spawn(self, argv, env):
        proc = spawn(argv, env=env, stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log)
        self._procs.append(proc)
        return proc

    def _logged(self, pattern):
        for proc in self._procs:
            if proc.poll() is not None:
                raise StopWaiting(f"{proc.args[0]} exited with status {proc.returncode}: "
                                  f"{self._read_log()[-2000:]}")
        found = re.search(pattern, self._read_log())
        return found.group(1) if found else None

    def _read_log(self):
        self._log.flush()
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def _client_shows(self):
        self._logged("$^")
        windows = self.screen.root.query_tree().children
        return any(self.screen.geometry(w)[2:] == (WIDTH, HEIGHT) for w in windows
                   if w.get_attributes().map_state) and self.screen.pixel(WIDTH // 2, 5) != (0, 0, 0)

    def close(self):
        try:
            if getattr(self, "display", None) is not None:
                self.display.close()
        finally:
            for proc in reversed(self._procs):
                stop(proc)
            self._log.close()
            self.screen.close()
