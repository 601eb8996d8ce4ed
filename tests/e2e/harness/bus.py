"""A private D-Bus session bus with its AT-SPI bus, one per test."""
import os
import subprocess

from .atspi import AccessibilityBus
from .procs import read_line_from_fd, spawn, stop
from .waiting import scaled, wait_until


class PrivateBus:
    """dbus-daemon --session plus at-spi-bus-launcher, in `runtime_dir`.

    The launcher names the AT-SPI socket after XDG_RUNTIME_DIR, so a private
    runtime dir keeps parallel tests apart. It runs without DISPLAY: it then
    publishes the bus only on the session bus, where the bridge looks first.
    """

    def __init__(self, base_env, runtime_dir):
        self.log_path = os.path.join(runtime_dir, "bus.log")
        self._log = open(self.log_path, "wb")
        env = dict(base_env, XDG_RUNTIME_DIR=runtime_dir)
        read_fd, write_fd = os.pipe()
        self._daemon = spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--print-address={write_fd}"],
                             env=env, pass_fds=(write_fd,), stdout=self._log, stderr=self._log)
        os.close(write_fd)
        try:
            self.address = read_line_from_fd(read_fd, scaled(10), "dbus-daemon")
        finally:
            os.close(read_fd)
        env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        self.env = env
        self._launcher = spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                               env=env, stdout=self._log, stderr=self._log)
        self.a11y_address = wait_until(self._query_a11y_address, timeout=10,
                                       what="the AT-SPI bus launcher")
        self.a11y = AccessibilityBus(self.a11y_address)

    def _query_a11y_address(self):
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=self.env, capture_output=True, text=True, timeout=scaled(5))
        return reply.stdout.strip() if reply.returncode == 0 else None

    def close(self):
        try:
            self.a11y.close()
        finally:
            stop(self._launcher)
            stop(self._daemon)
            self._log.close()
