"""A private Xvfb per test, read and driven like a user with a mouse would.

There is no window manager, so this module plays the small part of one that
programs rely on: a newly mapped window gets the keyboard focus, a click
focuses and raises the window under it, and a window that goes away hands
the focus back to the topmost remaining one.
"""
import ctypes
import ctypes.util
import os
import subprocess

from Xlib import X, XK, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

from .procs import read_line_from_fd, spawn, stop
from .waiting import scaled

SCREEN = "1280x1024x24"

# Characters beyond the US keymap that tests commonly type; they get keys of
# their own before any program starts, and type() binds any other character
# the same way before typing it. xdotool would otherwise remap a keycode for
# the length of one key press and put it back at once; a program that reads
# the keymap only when it handles the press (GDK does) then finds the key
# unbound again if it is slower than xdotool, and the character is lost.
EXTRA_CHARACTERS = "äöüÄÖÜßéèêëïáàâóôúûçñÉ×÷€°±§µ·−–—²³½¼«»"

# Keysyms with this bit are vendor keys (XF86 multimedia, Sun): nothing under
# test reads them, so their keycodes are spare like the unbound ones.
_VENDOR_KEYSYM = 0x10000000
# Keycode 8 has no key in XKB's keycode tables.
_FIRST_USABLE_KEYCODE = 9


class XServer:
    def __init__(self, env):
        read_fd, write_fd = os.pipe()
        self._proc = spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN,
                            "-nolisten", "tcp", "-noreset"],
                           env=env, pass_fds=(write_fd,),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        try:
            self.name = ":" + read_line_from_fd(read_fd, scaled(10), "Xvfb")
        finally:
            os.close(read_fd)
        self.env = dict(env, DISPLAY=self.name)
        self.x = xdisplay.Display(self.name)
        self.root = self.x.screen().root
        self._atom_cache = {}
        self._read_keymap()
        self.bind_characters(EXTRA_CHARACTERS)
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
        done = subprocess.run(list(argv), env=self.env, capture_output=True,
                              timeout=scaled(timeout))
        if done.returncode != 0:
            raise RuntimeError(f"{argv[0]} failed ({done.returncode}): "
                               f"{done.stderr.decode(errors='replace').strip()}")
        return done.stdout.decode(errors="replace")

    # -- keymap -------------------------------------------------------------
    def _read_keymap(self):
        first = self.x.display.info.min_keycode
        last = self.x.display.info.max_keycode
        mapping = self.x.get_keyboard_mapping(first, last - first + 1)
        self._keymap_width = len(mapping[0])
        # xdotool finds a keysym on the first two levels of the first group
        # (core columns 0 and 1); elsewhere it would remap a key after all.
        self._keysyms = {sym for row in mapping for sym in row[:2] if sym}
        modifiers = {code for codes in self.x.get_modifier_mapping() for code in codes if code}
        rows = [(first + i, row) for i, row in enumerate(mapping)
                if first + i >= _FIRST_USABLE_KEYCODE and first + i not in modifiers]
        unbound = [code for code, row in rows if not any(row)]
        vendor = [code for code, row in rows
                  if any(row) and all(not sym or sym & _VENDOR_KEYSYM for sym in row)]
        # Taken from the end of the list: vendor keys last, high keycodes first.
        self._spare_keycodes = vendor + unbound

    def bind_keysyms(self, keysyms):
        """Give each keysym that no key produces a spare key of its own, for good.

        A binding is never undone or moved, so a program that looks a key
        up late still finds the keysym it was pressed for. The server sends
        the mapping change to every client before any later key press.
        """
        missing = []
        for sym in keysyms:
            if sym and sym not in self._keysyms and sym not in missing:
                missing.append(sym)
        if not missing:
            return
        if len(missing) > len(self._spare_keycodes):
            raise AssertionError(
                f"no spare keycodes left for {len(missing)} more keysyms "
                f"({', '.join(hex(s) for s in missing)}); "
                f"this display has bound {len(self._keysyms)} already")
        bound = sorted((self._spare_keycodes.pop(), sym) for sym in missing)
        # One request per run of adjacent keycodes: fewer MappingNotify events.
        run = []
        for code, sym in bound + [(None, None)]:
            if run and (code is None or code != run[-1][0] + 1):
                rows = [[s, s] + [X.NoSymbol] * (self._keymap_width - 2) for _, s in run]
                self.x.change_keyboard_mapping(run[0][0], rows)
                run = []
            if code is not None:
                run.append((code, sym))
        self.x.sync()
        self._keysyms.update(missing)

    def bind_characters(self, text):
        """Make every character of `text` typeable without xdotool remapping a key."""
        self.bind_keysyms(char_keysym(char) for char in text if char.isprintable())

    def bind_key_names(self, keys):
        """Bind the keysyms of xdotool key specs ("ctrl+adiaeresis") that lack a key."""
        syms = []
        for spec in keys:
            name = spec.rsplit("+", 1)[-1]
            syms.append(char_keysym(name) if len(name) == 1 else name_keysym(name))
        self.bind_keysyms(syms)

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
        self.bind_key_names(keys)
        self.run("xdotool", "key", "--delay", "20", *keys)

    def type(self, text):
        self.bind_characters(text)
        self.run("xdotool", "type", "--delay", "15", "--", text)


def _load_xkbcommon():
    try:
        lib = ctypes.CDLL(ctypes.util.find_library("xkbcommon") or "libxkbcommon.so.0")
    except OSError:
        return None
    lib.xkb_utf32_to_keysym.restype = ctypes.c_uint32
    lib.xkb_utf32_to_keysym.argtypes = [ctypes.c_uint32]
    lib.xkb_keysym_from_name.restype = ctypes.c_uint32
    lib.xkb_keysym_from_name.argtypes = [ctypes.c_char_p, ctypes.c_int]
    return lib


# xdotool matches characters to keysyms through libxkbcommon; asking it too
# picks the keysym xdotool looks for ("€" is EuroSign, not U+20AC).
_XKBCOMMON = _load_xkbcommon()


def char_keysym(char):
    """The keysym that types `char`."""
    code = ord(char)
    if 0x20 <= code < 0x7F or 0xA0 <= code <= 0xFF:
        return code
    if _XKBCOMMON is not None:
        sym = _XKBCOMMON.xkb_utf32_to_keysym(code)
        if sym:
            return sym
    return 0x01000000 | code


def name_keysym(name):
    """The keysym of an X keysym name ("Greek_alpha", "U20AC"), or 0 if unknown."""
    if _XKBCOMMON is not None:
        return _XKBCOMMON.xkb_keysym_from_name(name.encode(), 0)
    return XK.string_to_keysym(name)


def _scale(value, mask):
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((value & mask) >> shift) * 255 // top
