"""Top-level windows: titles and geometry from X, contents from AT-SPI."""
from .controls import Control, WINDOW_ROLES, children, descendants, role_of, text_of
from .waiting import StopWaiting, wait_until


class Window(Control):
    """A top-level window: an AT-SPI frame/dialog matched to its X window."""

    def __init__(self, app, acc, xwindow):
        super().__init__(app, acc, None)
        self.window = self
        self.xwindow = xwindow
        self._description = f"{role_of(acc)} window {app.display.title(xwindow)!r}"

    def __repr__(self):
        return f"<{self._description}>"

    @property
    def title(self):
        return self.app.display.title(self.xwindow)

    @property
    def geometry(self):
        """(x, y, width, height) of the client area, from X."""
        return self.app.display.geometry(self.xwindow)

    @property
    def frame_geometry(self):
        """(x, y, width, height) with the window manager's frame (geometry without one)."""
        return self.app.display.frame_geometry(self.xwindow)

    @property
    def is_open(self):
        return self.xwindow.id in {w.id for w in self.app.display.toplevels(self.app.pid)}

    def find(self, accessible_id, role=None):
        """The control with this accessible id, or None; a wrong role fails at once."""
        for acc in descendants(self.acc):
            if acc.get_accessible_id() == accessible_id:
                if role is not None and role_of(acc) not in _roles(role):
                    raise StopWaiting(f"{accessible_id!r} in {self!r} has role "
                                      f"{role_of(acc)!r}, expected {role!r}")
                return Control(self.app, acc, self)
        return None

    def control(self, accessible_id, role=None, timeout=5.0):
        """Wait for the control with this accessible id and return it.

        `role` is an AT-SPI role name or a tuple of them ("text", "push button",
        "label", "check box", "table", ...); a mismatch fails at once.
        """
        def lookup():
            self.app.check_running()
            return self.find(accessible_id, role)

        return wait_until(lookup, timeout=timeout,
                          what=lambda: f"control {accessible_id!r} in {self!r} "
                                       f"(ids present: {self.accessible_ids()})")

    def accessible_ids(self):
        return [a.get_accessible_id() for a in descendants(self.acc) if a.get_accessible_id()]

    def focused_control(self):
        """The named control holding the focus, or None.

        A list reports the focus on its cursor cell, which has no id of its
        own; the control is then the nearest ancestor that has one.
        """
        stack = [(child, None) for child in reversed(children(self.acc))]
        while stack:
            acc, owner = stack.pop()
            if acc.get_accessible_id():
                owner = acc
            if "focused" in _states(acc):
                return Control(self.app, owner or acc, self)
            stack.extend((child, owner) for child in reversed(children(acc)))
        return None

    def labels(self):
        return [text_of(a) for a in descendants(self.acc) if role_of(a) == "label"]

    def buttons(self):
        return [Control(self.app, a, self) for a in descendants(self.acc)
                if role_of(a) == "push button" and "showing" in _states(a)]

    def button(self, name, timeout=5.0):
        return wait_until(lambda: next((b for b in self.buttons() if b.name == name), None),
                          timeout=timeout,
                          what=lambda: f"button {name!r} in {self!r} "
                                       f"(buttons: {[b.name for b in self.buttons()]})")

    def activate(self):
        """Focus and raise, as a click on the title bar would."""
        self.app.display.focus(self.xwindow)
        return self

    def close(self):
        """The title-bar close button: WM_DELETE_WINDOW to the client (through the manager)."""
        self.app.display.send_delete(self.xwindow)

    # What the program asked the window manager for (see XServer).
    normal_hints = property(lambda self: self.app.display.wm_normal_hints(self.xwindow))
    window_types = property(lambda self: self.app.display.window_types(self.xwindow))
    wm_state = property(lambda self: self.app.display.wm_state(self.xwindow))
    allowed_actions = property(lambda self: self.app.display.allowed_actions(self.xwindow))
    motif_hints = property(lambda self: self.app.display.motif_hints(self.xwindow))
    iconic = property(lambda self: self.app.display.is_iconic(self.xwindow))

    @property
    def window_group(self):
        """The leader of the window's group (WM_HINTS), or None."""
        return self.app.display.window_group(self.xwindow)

    def request_activation(self):
        """A task bar's click on the window: the manager is asked; nothing is waited for."""
        self.app.display.request_activation(self.xwindow)

    @property
    def transient_for(self):
        """The X window id WM_TRANSIENT_FOR names, or None."""
        return self.app.display.transient_for(self.xwindow)

    def resize(self, width, height):
        """Resize through the window manager; returns the client size it settled at."""
        return self.app.display.resize_window(self.xwindow, width, height)

    def move(self, x, y):
        """Move the frame's corner to (x, y) through the manager; returns the client geometry."""
        return self.app.display.move_window(self.xwindow, x, y)

    desktop = property(lambda self: self.app.display.desktop(self.xwindow))

    def send_to_desktop(self, number):
        self.app.display.send_to_desktop(self.xwindow, number)

    def minimize(self):
        self.app.display.minimize(self.xwindow)

    def wait_closed(self, timeout=5.0):
        wait_until(lambda: not self.is_open, timeout=timeout, what=f"{self!r} to close")


class Dialog(Window):
    """A message box: its text and its buttons."""

    @property
    def text(self):
        """The message: the dialog's non-empty labels, one per line."""
        return "\n".join(t for t in self.labels() if t)

    def press(self, name):
        """Click the button with this label and wait until the dialog is gone."""
        self.button(name).click()
        self.wait_closed()


def _roles(role):
    return (role,) if isinstance(role, str) else tuple(role)


def _states(acc):
    from .controls import states_of

    return states_of(acc)


def match_windows(app, xwindows):
    """Pair X top-levels with the program's AT-SPI windows by their geometry.

    Without a window manager a frame's extents are exactly its X window's
    position and size, which tells apart windows sharing one title. Under
    one gail reports the outer frame (gdk_window_get_frame_extents).
    """
    from .controls import extents_of

    frames = [a for a in children(app.accessible) if role_of(a) in WINDOW_ROLES]
    pairs = []
    for xwin in xwindows:
        boxes = (app.display.geometry(xwin), app.display.frame_geometry(xwin))
        for acc in frames:
            if "showing" in _states(acc) and extents_of(acc) in boxes:
                pairs.append((xwin, acc))
                break
    return pairs
