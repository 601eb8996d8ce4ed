"""A private Xvfb per test, read and driven like a user with a mouse would.

Without a window manager this module plays the small part of one that
programs rely on: a newly mapped window gets the keyboard focus, a click
focuses and raises the window under it, and a window that goes away hands
the focus back to the topmost remaining one. With one (start_window_manager)
it leaves all that to the manager and asks it, as a user would.
"""
import ctypes
import ctypes.util
import os
import subprocess
import time

from Xlib import X, XK, Xatom, Xutil, display as xdisplay, error as xerror, ext as xext
from Xlib.protocol import event as xevent

from .procs import read_line_from_fd, spawn, stop
from .waiting import StopWaiting, scaled, wait_until

SCREEN = "1280x1024x24"

WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "metacity": ["metacity", "--sm-disable", "--no-composite"],
    "xfwm4": ["xfwm4", "--sm-client-disable", "--compositor=off"],
    "icewm": ["icewm"],
    "fluxbox": ["fluxbox"],
}

# Managers whose stacking list, if any, does not follow the screen: their frames' order does.
_STACKING_FROM_FRAMES = {"fluxbox"}
# _NET_ACTIVE_WINDOW, _NET_CLOSE_WINDOW: the request comes from a user's action.
_SOURCE_USER = 2
_ICONIC_STATE = 3
# _NET_WM_DESKTOP of a window shown on every workspace.
ALL_DESKTOPS = 0xFFFFFFFF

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
    def __init__(self, env, attach=None, screen=None):
        """A private Xvfb, or with `attach` the running display of that name (a compositor's
        XWayland). `screen`, another XServer, then stands for the user's hands and eyes:
        pointer, keys and screen pixels go through it."""
        self._proc = None
        if attach is None:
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
        else:
            self.name = attach
        self.env = dict(env, DISPLAY=self.name)
        self.x = _open_display(self.name)
        self.root = self.x.screen().root
        self._atom_cache = {}
        self.screen = screen or self
        if screen is None:
            self._read_keymap()
            self.bind_characters(EXTRA_CHARACTERS)
        else:
            for name in ("pointer", "move", "click", "key", "type", "pixel", "screenshot"):
                setattr(self, name, getattr(screen, name))
        self._seen = set()
        self.window_manager = None
        self._wm_proc = None

    def close(self):
        try:
            self.x.close()
        except Exception:  # noqa: BLE001 - the server may already be gone
            pass
        if self._wm_proc is not None:
            stop(self._wm_proc)
            self._wm_log.close()
        if self._proc is not None:
            stop(self._proc)

    def start_window_manager(self, name, env, home):
        """Run a window manager on this display; its output goes to home/<name>.log.

        `home` also stands in for the user's configuration, so the manager
        reads its system-wide defaults only.
        """
        if name not in WINDOW_MANAGERS:
            raise AssertionError(f"unknown window manager {name!r} "
                                 f"(known: {', '.join(WINDOW_MANAGERS)})")
        if name == "fluxbox":
            # Its style's background would otherwise bring up a message window over the programs.
            os.makedirs(os.path.join(home, ".fluxbox"), exist_ok=True)
            with open(os.path.join(home, ".fluxbox", "overlay"), "w") as overlay:
                overlay.write("background: none\n")
        self.wm_log_path = os.path.join(home, f"{name}.log")
        self._wm_log = open(self.wm_log_path, "wb")
        wm_env = dict(env, DISPLAY=self.name, HOME=home,
                      XDG_CONFIG_HOME=os.path.join(home, "config"),
                      XDG_CACHE_HOME=os.path.join(home, "cache"),
                      XDG_DATA_HOME=os.path.join(home, "data"))
        self._wm_proc = spawn(WINDOW_MANAGERS[name], env=wm_env, stdin=subprocess.DEVNULL,
                              stdout=self._wm_log, stderr=self._wm_log)

        def ready():
            if self._wm_proc.poll() is not None:
                with open(self.wm_log_path, encoding="utf-8", errors="replace") as log:
                    raise StopWaiting(f"{name} exited with status {self._wm_proc.returncode}: "
                                      f"{log.read()[-2000:]}")
            return self._prop(self.root, "_NET_SUPPORTING_WM_CHECK") is not None

        wait_until(ready, timeout=10, what=f"{name} to manage the screen")
        self.window_manager = name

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

    def window(self, window_id):
        return self.x.create_resource_object("window", window_id)

    def geometry(self, window):
        """(x, y, width, height) of a client window on the screen, frame left out."""
        geo = window.get_geometry()
        pos = window.translate_coords(self.root, 0, 0)
        return (-pos.x, -pos.y, geo.width, geo.height)

    def frame_geometry(self, window):
        """(x, y, width, height) of a client window with the manager's frame around it."""
        x, y, w, h = self.geometry(window)
        extents = self._prop(window, "_NET_FRAME_EXTENTS")
        if not extents or len(extents) != 4:
            # A manager that does not tell its frame's extents: the frame window, if any.
            parent = window.query_tree().parent
            return (x, y, w, h) if parent.id == self.root.id else self.geometry(parent)
        left, right, top, bottom = extents
        return (x - left, y - top, w + left + right, h + top + bottom)

    def stacking(self, pid=None):
        """Client windows the manager handles, bottom to top (unmapped ones too)."""
        ids = None if self.window_manager in _STACKING_FROM_FRAMES else \
            self._prop(self.root, "_NET_CLIENT_LIST_STACKING")
        windows = [self.window(i) for i in (self._stacking_from_frames() if ids is None else ids)]
        if pid is None:
            return windows
        result = []
        for window in windows:
            try:
                if self.pid(window) in (pid, None):
                    result.append(window)
            except xerror.BadWindow:
                continue
        return result

    def _stacking_from_frames(self):
        """Managed client ids bottom to top by their frames' order among the root's children,
        for managers that publish no stacking list (xfwm4). fluxbox publishes one that can lag
        behind the screen; weston publishes no client list either."""
        clients = self._prop(self.root, "_NET_CLIENT_LIST")
        if clients is None:
            return self._clients_in_frames()
        order = {w.id: i for i, w in enumerate(self.root.query_tree().children)}
        frames = {}
        for client in clients:
            window = self.window(client)
            try:
                while (parent := window.query_tree().parent).id != self.root.id:
                    window = parent
            except xerror.BadWindow:
                continue
            frames[client] = order.get(window.id, -1)
        return sorted(frames, key=frames.get)

    def _clients_in_frames(self):
        """Client ids bottom to top: the root's children that are clients (WM_STATE), or the
        client inside each frame."""
        ids = []
        for window in self.root.query_tree().children:
            try:
                if window.get_attributes().override_redirect:
                    continue
                for candidate in [window] + list(window.query_tree().children):
                    if self._prop(candidate, "WM_STATE") is not None:
                        ids.append(candidate.id)
                        break
            except xerror.BadWindow:
                continue
        return ids

    def toplevels(self, pid=None, managed_only=True):
        """Viewable top-level (client) windows, bottom to top, optionally of one process.

        `managed_only=False` adds the override-redirect ones (menus, tooltips);
        under a reparenting manager they stay children of the root, above the frames.
        """
        managed = self.window_manager is not None
        # (window, taken only if override-redirect): under a manager the other
        # children of the root are its frames, not a program's windows.
        candidates = [(w, False) for w in self.stacking()] if managed else []
        if not managed or not managed_only:
            candidates += [(w, managed) for w in self.root.query_tree().children]
        result = []
        for window, popup_only in candidates:
            try:
                attrs = window.get_attributes()
                if attrs.map_state != X.IsViewable:
                    continue
                if managed_only and attrs.override_redirect:
                    continue
                if popup_only and not attrs.override_redirect:
                    continue
                if pid is not None and self.pid(window) not in (pid, None):
                    continue
                result.append(window)
            except xerror.BadWindow:
                continue
        return result

    def focus(self, window):
        """Give a top-level window the keyboard focus and raise it.

        Under a manager this asks it to, as a click on the title bar or the
        task bar would, and waits until it has done so.
        """
        if self.window_manager is None:
            window.configure(stack_mode=X.Above)
            window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
            self.x.sync()
            return
        self.request_activation(window)
        wait_until(lambda: self.active_window() == window.id, timeout=5,
                   what=f"the window manager to activate window {window.id:#x} "
                        f"(active: {self.active_window()})")

    def request_activation(self, window):
        """Ask the manager to activate a window, as a task bar does; it may hand the activation
        on (to a modal window, say), so this does not wait for the window to become active."""
        self._send_to_root(window, "_NET_ACTIVE_WINDOW",
                           [_SOURCE_USER, X.CurrentTime, self.active_window() or 0])

    def active_window(self):
        """The window manager's active client window id, or None."""
        value = self._prop(self.root, "_NET_ACTIVE_WINDOW")
        return int(value[0]) if value else None

    def focused_window(self):
        return self.x.get_input_focus().focus

    def manage(self, pid=None):
        """Hand the focus on like a window manager; call before every input.

        Does nothing under a real manager.
        """
        if self.window_manager is not None:
            return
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

    def exposed_point(self, window, step=10, within=None):
        """A point of a window's client area (or of the screen area `within` of it) that no
        window above it covers, frames included (a click there reaches the window itself), or
        None."""
        x, y, width, height = within or self.geometry(window)
        shown = self.toplevels()
        above = [self.frame_geometry(w) for w in shown[[w.id for w in shown].index(window.id) + 1:]]
        for py in range(y + step, y + height - step, step):
            for px in range(x + step, x + width - step, step):
                if not any(ax <= px < ax + aw and ay <= py < ay + ah for ax, ay, aw, ah in above):
                    return px, py
        return None

    def window_at(self, x, y, pid=None, managed_only=True):
        """The topmost top-level window at a screen point, or None."""
        for window in reversed(self.toplevels(pid, managed_only)):
            wx, wy, ww, wh = self.geometry(window)
            if wx <= x < wx + ww and wy <= y < wy + wh:
                return window
        return None

    def send_delete(self, window):
        """What a title-bar close button does: WM_DELETE_WINDOW to the client.

        Under a manager the request goes to it, which sends the message on.
        """
        if self.window_manager is not None:
            self._send_to_root(window, "_NET_CLOSE_WINDOW", [X.CurrentTime, _SOURCE_USER])
            return
        message = xevent.ClientMessage(
            window=window, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.x.sync()

    def _send_to_root(self, window, message_type, values):
        """An EWMH request about `window` to the manager, as pagers and task bars send it."""
        message = xevent.ClientMessage(window=window, client_type=self.atom(message_type),
                                       data=(32, (list(values) + [0] * 5)[:5]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask
                             | X.SubstructureNotifyMask)
        self.x.sync()

    # -- what a program asked the manager for, and what the manager did ----
    def _atom_names(self, window, name):
        return [self.x.get_atom_name(a) for a in self._prop(window, name) or []]

    def wm_normal_hints(self, window):
        """WM_NORMAL_HINTS as a dict; a size or position whose flag is unset is None."""
        hints = window.get_wm_normal_hints()
        if hints is None:
            return None
        flags = hints.flags

        def pair(flag, a, b):
            return (getattr(hints, a), getattr(hints, b)) if flags & flag else None

        return {
            "user_position": bool(flags & Xutil.USPosition),
            "program_position": bool(flags & Xutil.PPosition),
            "min_size": pair(Xutil.PMinSize, "min_width", "min_height"),
            "max_size": pair(Xutil.PMaxSize, "max_width", "max_height"),
            "base_size": pair(Xutil.PBaseSize, "base_width", "base_height"),
            "resize_inc": pair(Xutil.PResizeInc, "width_inc", "height_inc"),
            "aspect": ((hints.min_aspect.num, hints.min_aspect.denum),
                       (hints.max_aspect.num, hints.max_aspect.denum))
            if flags & Xutil.PAspect else None,
            "gravity": hints.win_gravity if flags & Xutil.PWinGravity else None,
        }

    def window_group(self, window):
        """The group leader WM_HINTS names, or None."""
        hints = window.get_wm_hints()
        return int(hints.window_group.id) if hints and hints.flags & Xutil.WindowGroupHint else None

    def transient_for(self, window):
        """The window id WM_TRANSIENT_FOR names, or None."""
        value = self._prop(window, "WM_TRANSIENT_FOR")
        return int(value[0]) if value else None

    def window_types(self, window):
        """_NET_WM_WINDOW_TYPE as atom names, most wanted first."""
        return self._atom_names(window, "_NET_WM_WINDOW_TYPE")

    def wm_state(self, window):
        """_NET_WM_STATE atom names (set by the manager once the window is mapped)."""
        return self._atom_names(window, "_NET_WM_STATE")

    def allowed_actions(self, window):
        """_NET_WM_ALLOWED_ACTIONS atom names: what the manager lets a user do."""
        return set(self._atom_names(window, "_NET_WM_ALLOWED_ACTIONS"))

    def motif_hints(self, window):
        """_MOTIF_WM_HINTS as a dict (flags, functions, decorations, input_mode, status)."""
        value = self._prop(window, "_MOTIF_WM_HINTS")
        if not value:
            return None
        keys = ("flags", "functions", "decorations", "input_mode", "status")
        return dict(zip(keys, (int(v) for v in value)))

    def is_iconic(self, window):
        """Minimized: WM_STATE is IconicState or the manager set _NET_WM_STATE_HIDDEN."""
        state = self._prop(window, "WM_STATE")
        return bool(state and state[0] == _ICONIC_STATE) or \
            "_NET_WM_STATE_HIDDEN" in self.wm_state(window)

    # -- workspaces ---------------------------------------------------------------
    def current_desktop(self):
        """The workspace on screen (_NET_CURRENT_DESKTOP), or None."""
        value = self._prop(self.root, "_NET_CURRENT_DESKTOP")
        return int(value[0]) if value else None

    def desktop(self, window):
        """The window's workspace (_NET_WM_DESKTOP; ALL_DESKTOPS: every one), or None."""
        value = self._prop(window, "_NET_WM_DESKTOP")
        return int(value[0]) if value else None

    def switch_desktop(self, number):
        """A pager's switch to another workspace; waits until the manager has made it."""
        self.run("xdotool", "set_desktop", str(number))
        wait_until(lambda: self.current_desktop() == number, timeout=5,
                   what=f"workspace {number} on screen")

    def send_to_desktop(self, window, number):
        """A pager's move of a window to another workspace; waits until the manager has made it.

        The manager's change of the window's _NET_WM_DESKTOP is waited for as an event, since
        the program may move the window again before a poll would see it where it was sent.
        """
        window.change_attributes(event_mask=X.PropertyChangeMask)
        self.x.sync()
        while self.x.pending_events():
            self.x.next_event()
        self.run("xdotool", "set_desktop_for_window", str(window.id), str(number))

        def moved():
            while self.x.pending_events():
                event = self.x.next_event()
                if event.type == X.PropertyNotify and event.window.id == window.id \
                        and event.atom == self.atom("_NET_WM_DESKTOP"):
                    return True
            self.x.sync()
            return False

        wait_until(moved, timeout=5, what=f"window {window.id:#x} sent to workspace {number}")
        window.change_attributes(event_mask=X.NoEventMask)

    # -- asking the manager, as a user's drag would ----------------------------
    def resize_window(self, window, width, height, timeout=2.0):
        """Ask for a new client size; return the size the window settles at.

        A manager may refuse or limit it (size hints), so this waits until the
        size is the one asked for or has not changed for a while.
        """
        self.run("xdotool", "windowsize", str(window.id), str(int(width)), str(int(height)))
        return self._settle(window, lambda g: g[2:], (width, height), timeout)

    def move_window(self, window, x, y, timeout=2.0):
        """Ask to move a window; return the client geometry it settles at.

        Managers place the frame's corner at (x, y) for the usual north-west gravity.
        """
        self.run("xdotool", "windowmove", str(window.id), str(int(x)), str(int(y)))
        self._settle(window, lambda g: self.frame_geometry(window)[:2], (x, y), timeout)
        return self.geometry(window)

    def _settle(self, window, part, target, timeout):
        quiet = scaled(0.5)
        deadline = time.monotonic() + scaled(timeout)
        last, since = None, time.monotonic()
        while True:
            value = tuple(part(self.geometry(window)))
            if value == tuple(target):
                return value
            now = time.monotonic()
            if value != last:
                last, since = value, now
            elif now - since >= quiet or now >= deadline:
                return value
            time.sleep(0.02)

    def minimize(self, window):
        """Iconify a window through the manager (WM_CHANGE_STATE), wait until it is."""
        self.run("xdotool", "windowminimize", str(window.id))
        wait_until(lambda: self.is_iconic(window), timeout=5,
                   what=f"window {window.id:#x} to be minimized")

    def reload_theme(self, windows):
        """Tell GTK 2 programs to re-read their rc files whose modification time changed.

        What gtk_rc_reparse_all() broadcasts: a _GTK_READ_RCFILES client
        message (format 8) to each top-level's client window. `windows` is
        a process id or a list of X windows. Mtimes are whole seconds.
        """
        if isinstance(windows, int):
            windows = self.toplevels(windows)
        for window in windows:
            message = xevent.ClientMessage(window=window,
                                           client_type=self.atom("_GTK_READ_RCFILES"),
                                           data=(8, bytes(20)))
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


def _open_display(name):
    """python3-xlib's RANDR events clash with XWayland's event numbers: the harness reads no
    RANDR, so it is left out."""
    known = xext.__extensions__
    xext.__extensions__ = [e for e in known if e[0] != "RANDR"]
    try:
        return xdisplay.Display(name)
    finally:
        xext.__extensions__ = known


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
