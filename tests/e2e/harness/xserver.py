"""A private Xvfb per test, read and driven like a user with a mouse would.

There is no window manager, so this module plays the small part of one that
programs rely on: a newly mapped window gets the keyboard focus, a click
focuses and raises the window under it, and a window that goes away hands
the focus back to the topmost remaining one.
"""
import os
import subprocess

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

from .procs import read_line_from_fd, spawn, stop

SCREEN = "1280x1024x24"

# Characters tests type that the default US keymap lacks. Binding them to
# spare keycodes before any program starts means `xdotool type` finds them
# in the keymap; otherwise it remaps a keycode per character, and a program
# may read the key before it has processed the keymap change.
EXTRA_KEYSYMS = (
    "adiaeresis odiaeresis udiaeresis Adiaeresis Odiaeresis Udiaeresis ssharp "
    "eacute egrave ecircumflex ediaeresis idiaeresis aacute agrave acircumflex "
    "oacute ocircumflex uacute ucircumflex ccedilla ntilde Eacute "
    "multiply division EuroSign degree plusminus section mu periodcentered "
    "minus endash emdash twosuperior threesuperior onehalf onequarter "
    "guillemotleft guillemotright"
).split()


class XServer:
    def __init__(self, env):
        read_fd, write_fd = os.pipe()
        self._proc = spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN,
                            "-nolisten", "tcp", "-noreset"],
                           env=env, pass_fds=(write_fd,),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        try:
            self.name = ":" + read_line_from_fd(read_fd, 10, "Xvfb")
        finally:
            os.close(read_fd)
        self.env = dict(env, DISPLAY=self.name)
        self.x = xdisplay.Display(self.name)
        self.root = self.x.screen().root
        self._atom_cache = {}
        self._bind_extra_keysyms()
        self._seen = set()

    def close(self):
        try:
            self.x.close()
        except Exception:  # noqa: BLE001 - the server may already be gone
            pass
        stop(self._proc)

    # -- plumbing ---------------------------------------------------------
    def atom(self, name):
        if name not in self._atom_cache:
            self._atom_cache[name] = self.x.intern_atom(name)
        return self._atom_cache[name]

    def run(self, *argv, timeout=20):
        """Run an X client (xdotool, import) on this display."""
        done = subprocess.run(list(argv), env=self.env, capture_output=True, timeout=timeout)
        if done.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed ({done.returncode}): "
                               f"{done.stderr.decode(errors='replace').strip()}")
        return done.stdout.decode(errors="replace")

    def _bind_extra_keysyms(self):
        from Xlib import XK

        first, last = self.x.display.info.min_keycode, self.x.display.info.max_keycode
        mapping = self.x.get_keyboard_mapping(first, last - first + 1)
        present = {sym for row in mapping for sym in row if sym}
        wanted = [XK.string_to_keysym(name) for name in EXTRA_KEYSYMS]
        wanted = [sym for sym in wanted if sym and sym not in present]
        free = [first + i for i, row in enumerate(mapping) if not any(row)]
        width = len(mapping[0])
        for keycode, sym in zip(reversed(free), wanted):
            self.x.change_keyboard_mapping(keycode, [[sym, sym] + [X.NoSymbol] * (width - 2)])
        self.x.sync()

    # -- windows ----------------------------------------------------------
    def _prop(self, window, name, type_=X.AnyPropertyType):
        prop = window.get_full_property(self.atom(name), type_)
        return prop.value if prop is not None else None

    def title(self, window):
        value = self._prop(window, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        if value is None:
            value = self._prop(window, "WM_NAME")
        if value is None:
            return None
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    def pid(self, window):
        value = self._prop(window, "_NET_WM_PID", Xatom.CARDINAL)
        return int(value[0]) if value is not None and len(value) else None

    def geometry(self, window):
        """(x, y, width, height) of a client window on the screen."""
        geo = window.get_geometry()
        pos = window.translate_coords(self.root, 0, 0)
        return (-pos.x, -pos.y, geo.width, geo.height)

    def toplevels(self, pid=None, managed_only=True):
        """Viewable top-level windows, bottom to top, optionally of one process."""
        result = []
        for window in self.root.query_tree().children:
            try:
                attrs = window.get_attributes()
                if attrs.map_state != X.IsViewable:
                    continue
                if managed_only and attrs.override_redirect:
                    continue
                if pid is not None and self.pid(window) not in (pid, None):
                    continue
                result.append(window)
            except xerror.BadWindow:
                continue
        return result

    def focus(self, window):
        """Give a top-level window the keyboard focus and raise it, as a WM would."""
        window.configure(stack_mode=X.Above)
        window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
        self.x.sync()

    def focused_window(self):
        return self.x.get_input_focus().focus

    def manage(self, pid=None):
        """Hand the focus on like a window manager; call before every input."""
        windows = self.toplevels(pid)
        ids = [w.id for w in windows]
        fresh = [w for w in windows if w.id not in self._seen]
        self._seen.update(ids)
        if fresh:
            self.focus(fresh[-1])
            return
        focused = self.focused_window()
        focused_id = getattr(focused, "id", None)
        if windows and focused_id not in ids:
            self.focus(windows[-1])

    def window_at(self, x, y, pid=None, managed_only=True):
        """The topmost top-level window at a screen point, or None."""
        for window in reversed(self.toplevels(pid, managed_only)):
            wx, wy, ww, wh = self.geometry(window)
            if wx <= x < wx + ww and wy <= y < wy + wh:
                return window
        return None

    def send_delete(self, window):
        """What a title-bar close button does: WM_DELETE_WINDOW to the client."""
        message = xevent.ClientMessage(
            window=window, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.x.sync()

    # -- pixels -----------------------------------------------------------
    def pixel(self, x, y):
        """(r, g, b) of one screen pixel, 8 bits each."""
        image = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        value = int.from_bytes(image.data[:4], "little")
        visual = self.x.screen().root_visual
        for v in (d for depth in self.x.screen().allowed_depths for d in depth.visuals):
            if v.visual_id == visual:
                masks = (v.red_mask, v.green_mask, v.blue_mask)
                break
        else:
            masks = (0xFF0000, 0x00FF00, 0x0000FF)
        return tuple(_scale(value, mask) for mask in masks)

    def screenshot(self, path):
        self.run("import", "-window", "root", str(path))

    # -- input (real X events through XTEST) -------------------------------
    def pointer(self):
        reply = self.root.query_pointer()
        return reply.root_x, reply.root_y

    def move(self, x, y):
        # No --sync: xdotool's sync waits ~15 s when the pointer is already
        # there. The server handles XTEST events in order, so none is needed.
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)))

    def click(self, x, y, button=1, modifiers=(), repeat=1):
        argv = ["xdotool"]
        for mod in modifiers:
            argv += ["keydown", mod]
        argv += ["mousemove", str(int(x)), str(int(y)), "click"]
        if repeat > 1:
            argv += ["--repeat", str(repeat), "--delay", "40"]
        argv.append(str(button))
        for mod in reversed(modifiers):
            argv += ["keyup", mod]
        self.run(*argv)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "20", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "15", "--", text)


def _scale(value, mask):
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((value & mask) >> shift) * 255 // top
