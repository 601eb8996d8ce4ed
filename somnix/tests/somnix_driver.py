"""Drives a running somnix with real X input and reads it back over AT-SPI and from the screen."""
import os
import subprocess
import tempfile
import time

import pyatspi
from Xlib import X, display as xdisplay, protocol

PROGRAM = os.environ.get("SOMNIX", "somnix")
TIMEOUT = 10.0


def wait_until(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def screen_pixel(x, y):
    out = subprocess.run(
        ["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
        check=True, capture_output=True, text=True).stdout
    rgb = out.splitlines()[1].split("(")[1].split(")")[0].split(",")[:3]
    return tuple(int(float(v)) for v in rgb)


def screen_grey_values(x, y, w, h):
    out = subprocess.run(
        ["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-colorspace", "gray",
         "-depth", "8", "txt:-"], check=True, capture_output=True, text=True).stdout
    return [int(float(line.split("(")[1].split(")")[0].split(",")[0]))
            for line in out.splitlines()[1:]]


class Somnix:
    def __init__(self):
        self.stderr = tempfile.TemporaryFile(mode="w+")
        env = dict(os.environ, GTK_MODULES="gail:atk-bridge")
        self.proc = subprocess.Popen([PROGRAM], env=env, stderr=self.stderr)
        self.app = wait_until(self._find_app, "somnix on the accessibility bus")
        self.frame = wait_until(lambda: self._child_with_role(self.app, pyatspi.ROLE_FRAME),
                                "the window")
        self.controls = {}
        wait_until(lambda: self._collect(self.frame) or "Button5" in self.controls,
                   "the controls")
        self.x = xdisplay.Display()
        self.pointer = None

    # ---- finding things ---------------------------------------------------------------------
    def _find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            except Exception:
                pass
        return None

    @staticmethod
    def _child_with_role(parent, role):
        for child in parent:
            if child is not None and child.getRole() == role:
                return child
        return None

    def _collect(self, node):
        for child in node:
            if child is None:
                continue
            ident = child.get_accessible_id()
            if ident:
                self.controls[ident] = child
            self._collect(child)

    def extents(self, name):
        e = self.controls[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def name(self, name):
        return self.controls[name].name

    def text(self, name):
        return self.controls[name].queryText().getText(0, -1)

    def text_width(self, name):
        t = self.controls[name].queryText()
        return t.getRangeExtents(0, t.characterCount, pyatspi.DESKTOP_COORDS)[2]

    def focused(self):
        for ident, obj in self.controls.items():
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                return ident
        return None

    def dialog(self):
        for child in self.app:
            if child is not None and child.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) \
                    and child.getState().contains(pyatspi.STATE_SHOWING):
                return child
        return None

    def dialog_text(self, box):
        labels = pyatspi.findAllDescendants(
            box, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.name)
        return labels[0].name if labels else None

    # ---- waiting ----------------------------------------------------------------------------
    def wait_focus(self, name):
        wait_until(lambda: self.focused() == name, f"focus on {name} (now {self.focused()})")

    def wait_text(self, name, text):
        wait_until(lambda: self.text(name) == text, f"{name} to read {text!r}")

    def wait_name(self, name, text):
        wait_until(lambda: self.name(name) == text,
                   f"{name} to show {text!r} (shows {self.name(name)!r})")

    def wait_dialog(self):
        return wait_until(self.dialog, "a message box")

    def wait_no_dialog(self):
        wait_until(lambda: self.dialog() is None, "the message box to go")

    def wait_pixel(self, name, rgb):
        wait_until(lambda: self.field_pixel(name) == rgb, f"{name} coloured {rgb}")

    def wait_not_pixel(self, name, rgb):
        wait_until(lambda: self.field_pixel(name) != rgb, f"{name} not coloured {rgb}")

    def wait_exit(self):
        return self.proc.wait(timeout=TIMEOUT)

    # ---- input ------------------------------------------------------------------------------
    def click_at(self, x, y):
        # The pointer is moved only when it is elsewhere: moving onto itself stalls xdotool.
        if self.pointer != (x, y):
            xdotool("mousemove", str(x), str(y))
            self.pointer = (x, y)
        xdotool("click", "1")

    def click(self, name):
        x, y, w, h = self.extents(name)
        self.click_at(x + w // 2, y + h // 2)

    def key(self, *keys):
        xdotool("key", "--delay", "30", *keys)

    def type_keys(self, text):
        xdotool("type", "--delay", "30", "--", text)

    def type_into(self, name, text):
        self.click(name)
        self.wait_focus(name)
        self.type_keys(text)
        self.wait_text(name, text)

    def clear_field(self, name):
        self.click(name)
        self.wait_focus(name)
        self.key("ctrl+a", "BackSpace")
        self.wait_text(name, "")

    def dismiss(self, box, how):
        if how == "click":
            ok = pyatspi.findDescendant(
                box, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "OK")
            e = ok.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.click_at(e.x + e.width // 2, e.y + e.height // 2)
        else:
            self.key("Return")
        self.wait_no_dialog()

    # ---- the screen and the X window ----------------------------------------------------------
    def field_pixel(self, name):
        # Near the right end of the field, where short texts never reach.
        x, y, w, h = self.extents(name)
        return screen_pixel(x + w - 10, y + h // 2)

    def has_ink(self, name):
        x, y, w, h = self.extents(name)
        return any(v < 200 for v in screen_grey_values(x + 5, y + 5, w - 10, h - 10))

    def _x_window(self):
        def find(window):
            if self._title_of(window) == "Somnix":
                return window
            for child in window.query_tree().children:
                found = find(child)
                if found is not None:
                    return found
            return None
        return wait_until(lambda: find(self.x.screen().root), "the X window titled Somnix")

    def _title_of(self, window):
        net = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"),
                                       self.x.intern_atom("UTF8_STRING"))
        if net is not None:
            return net.value.decode("utf-8") if isinstance(net.value, bytes) else net.value
        name = window.get_wm_name()
        return name.decode("latin-1") if isinstance(name, bytes) else name

    def window_title(self):
        return self._title_of(self._x_window())

    def window_geometry(self):
        window = self._x_window()
        g = window.get_geometry()
        pos = window.translate_coords(self.x.screen().root, 0, 0)
        return -pos.x, -pos.y, g.width, g.height

    def resize_window(self, width, height):
        self._x_window().configure(width=width, height=height)
        self.x.flush()
        wait_until(lambda: self.window_geometry()[2:] == (width, height),
                   f"the window at {width}x{height}")

    def close_window(self):
        window = self._x_window()
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.x.flush()

    # ---- end --------------------------------------------------------------------------------
    def finish(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=TIMEOUT)
        self.x.close()
        self.stderr.seek(0)
        log = self.stderr.read()
        self.stderr.close()
        bad = [line for line in log.splitlines() if "-WARNING" in line or "-CRITICAL" in line]
        assert not bad, "\n".join(bad)
