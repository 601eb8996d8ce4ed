"""One test's private world: an X server, a session bus, an AT-SPI bus, maybe a window manager
or a Wayland compositor with XWayland."""
import os
import shutil
import tempfile

from .bus import PrivateBus
from .compositor import Weston
from .xserver import XServer

# Variables of the caller's desktop that must not leak into the test world.
FOREIGN = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
           "NO_AT_BRIDGE", "GTK_MODULES", "XDG_RUNTIME_DIR", "SESSION_MANAGER", "XAUTHORITY",
           "G_DEBUG", "G_MESSAGES_DEBUG", "LANGUAGE", "LC_ALL")


class Session:
    """Everything a test's programs share; nothing here is shared between tests."""

    def __init__(self, window_manager=None):
        self.runtime_dir = tempfile.mkdtemp(prefix="e2e-")
        base = {k: v for k, v in os.environ.items() if k not in FOREIGN}
        self.display = None
        self.compositor = None
        self.bus = None
        try:
            if window_manager == "weston":
                self.compositor = Weston(base, self.runtime_dir)
                self.display = self.compositor.display
            else:
                self.display = XServer(base)
            self.bus = PrivateBus(base, self.runtime_dir)
        except BaseException:
            self.close()
            raise
        # What a program sees: the bus's variables plus the display.
        self.env = dict(self.bus.env, DISPLAY=self.display.name)
        if window_manager and not self.compositor:
            try:
                self.display.start_window_manager(window_manager, self.env, self.runtime_dir)
            except BaseException:
                self.close()
                raise

    @property
    def a11y(self):
        return self.bus.a11y

    def close(self):
        try:
            if self.bus is not None:
                self.bus.close()
        finally:
            if self.compositor is not None:
                self.compositor.close()
            elif self.display is not None:
                self.display.close()
            shutil.rmtree(self.runtime_dir, ignore_errors=True)
