"""A program under test: its process, its windows and a user's hands."""
import os
import re
import tempfile

from .controls import Control, children, descendants, role_of
from .procs import spawn, stop
from .waiting import StopWaiting, wait_until
from .windows import Dialog, Window, match_windows

DEFAULT_LOCALE = "C.UTF-8"
MENU_ITEM_ROLES = ("menu item", "menu", "check menu item", "radio menu item",
                   "tearoff menu item")

# Lines that make a run fail: any GLib log at warning level or worse (with
# or without a domain: "Gtk-WARNING **", "** (prog:1): CRITICAL **"),
# anything from GObject's type system, and X errors that GDK reports.
TOOLKIT_PROBLEM = re.compile(
    r"(WARNING|CRITICAL|ERROR) \*\*|GLib-GObject|X Window System error|"
    r"\b(GLib|GLib-GIO|Gtk|Gdk|GdkPixbuf|Pango|Atk|atk-bridge|dbind)-(WARNING|CRITICAL|ERROR)")


def start_program(session, path, env=None, args=(), locale=DEFAULT_LOCALE, workdir=None,
                  wait=True, timeout=10.0, theme=None):
    """Start `path` in a Session with the accessibility bridge; see App."""
    app = App(session, path, env=env, args=args, locale=locale, workdir=workdir, theme=theme)
    if wait:
        app.wait_accessible(timeout)
    return app


class App:
    """One running program on one display.

    The environment: the private session bus, GTK_MODULES=gail:atk-bridge,
    G_DEBUG=fatal-criticals (a critical also aborts, visibly), LANG and
    LC_ALL set to `locale`, GTK2_RC_FILES for `theme` (a theme in
    /usr/share/themes; None or "Default" is GTK's own), then `env` on top.
    Output goes to files that toolkit_problems() scans for warnings.
    """

    def __init__(self, session, path, env=None, args=(), locale=DEFAULT_LOCALE, workdir=None,
                 theme=None):
        self.session = session
        self.display = session.display
        self.path = str(path)
        if not os.access(self.path, os.X_OK):
            raise AssertionError(f"program not found or not executable: {self.path!r}")
        self._outdir = tempfile.mkdtemp(prefix="app-", dir=session.runtime_dir)
        self.stdout_path = os.path.join(self._outdir, "stdout")
        self.stderr_path = os.path.join(self._outdir, "stderr")
        full_env = dict(session.env)
        full_env.update(GTK_MODULES="gail:atk-bridge", G_DEBUG="fatal-criticals",
                        LANG=locale, LC_ALL=locale)
        if theme not in (None, "Default"):
            full_env["GTK2_RC_FILES"] = theme_rc_file(theme)
        full_env.update(env or {})
        self.env = full_env
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.proc = spawn([self.path, *args], env=full_env, stdout=out, stderr=err,
                              cwd=workdir)
        self.pid = self.proc.pid
        self._accessible = None

    def __repr__(self):
        return f"<App {os.path.basename(self.path)} pid={self.pid}>"

    # -- process ----------------------------------------------------------
    @property
    def running(self):
        return self.proc.poll() is None

    @property
    def returncode(self):
        return self.proc.poll()

    def check_running(self):
        """Fail at once, with the program's output, if it is no longer running."""
        if not self.running:
            raise StopWaiting(f"{self!r} exited with status {self.proc.returncode}; output:\n"
                              f"{self.output()[-3000:]}")

    def wait_exit(self, timeout=5.0):
        """Wait for the program to end by itself; return its exit status."""
        wait_until(lambda: not self.running, timeout=timeout, what=f"{self!r} to exit")
        return self.proc.returncode

    def stop(self):
        """End the program if it still runs; return its exit status."""
        return stop(self.proc)

    def output(self):
        """Everything the program wrote so far, stderr then stdout."""
        parts = []
        for path in (self.stderr_path, self.stdout_path):
            with open(path, "rb") as stream:
                parts.append(stream.read().decode("utf-8", "replace"))
        return "".join(parts)

    def toolkit_problems(self):
        """Warning and critical lines of GLib, GTK, GDK, Pango, ATK in the output."""
        return [line for line in self.output().splitlines() if TOOLKIT_PROBLEM.search(line)]

    # -- accessibility tree ----------------------------------------------
    def _find_accessible(self):
        for acc in children(self.session.a11y.desktop()):
            try:
                if acc.get_process_id() == self.pid:
                    return acc
            except Exception:  # noqa: BLE001 - an application that just left
                continue
        return None

    def wait_accessible(self, timeout=10.0):
        def registered():
            self.check_running()
            acc = self._find_accessible()
            return acc if acc is not None and acc.get_child_count() > 0 else None

        self._accessible = wait_until(registered, timeout=timeout,
                                      what=f"{self!r} on the accessibility bus")
        return self._accessible

    @property
    def accessible(self):
        if self._accessible is None:
            self.wait_accessible()
        return self._accessible

    def windows(self):
        """The program's showing top-level windows, bottom to top."""
        xwins = self.display.toplevels(self.pid)
        return [_window_class(acc)(self, acc, xwin) for xwin, acc in match_windows(self, xwins)]

    def window(self, title, role=None, timeout=10.0):
        """Wait for the showing window with this X title and return it.

        The wait is long enough for a program's first window on a loaded two-core machine.

        When several share the title (a message box captioned like its
        program), `role` picks one ("frame", "alert", "dialog"); without it a
        frame is preferred.
        """
        def lookup():
            self.check_running()
            found = [w for w in self.windows() if w.title == title]
            if role is not None:
                found = [w for w in found if w.role in ((role,) if isinstance(role, str) else role)]
            elif len(found) > 1:
                found = [w for w in found if w.role == "frame"] or found
            if len(found) > 1:
                raise StopWaiting(f"{len(found)} windows titled {title!r}: {found}")
            return found[0] if found else None

        win = wait_until(lookup, timeout=timeout,
                         what=lambda: f"window {title!r} of {self!r} (showing: "
                                      f"{[(w.title, w.role) for w in self.windows()]})")
        self.display.manage(self.pid)
        return win

    def wait_dialog(self, title=None, timeout=5.0):
        """Wait for a message box (role alert or dialog) and return it."""
        def lookup():
            self.check_running()
            found = [w for w in self.windows() if w.role in ("alert", "dialog")
                     and (title is None or w.title == title)]
            return found[-1] if found else None

        dialog = wait_until(lookup, timeout=timeout,
                            what=lambda: f"a dialog{f' titled {title!r}' if title else ''} of "
                                         f"{self!r} (showing: "
                                         f"{[(w.title, w.role) for w in self.windows()]})")
        self.display.manage(self.pid)
        return dialog

    def no_dialog(self):
        return not any(w.role in ("alert", "dialog") for w in self.windows())

    def focused_control(self):
        """The control that has the keyboard focus, in any window, or None."""
        for win in reversed(self.windows()):
            control = win.focused_control()
            if control is not None:
                return control
        return None

    # -- menus ------------------------------------------------------------
    def menu(self, *labels, window=None, timeout=5.0):
        """Open a menu-bar path by clicks: app.menu("Bestand", "Afsluiten")."""
        def menu_bar_entry():
            self.check_running()
            windows = [window] if window is not None else self.windows()
            for win in reversed(windows):
                for acc in descendants(win.acc):
                    if role_of(acc) != "menu bar":
                        continue
                    for entry in children(acc):
                        if entry.get_name() == labels[0]:
                            item = Control(self, entry, win)
                            # A menu bar that is not laid out yet has no place to click.
                            return item if item.on_screen else None
            return None

        current = wait_until(menu_bar_entry, timeout=timeout,
                             what=lambda: f"menu-bar entry {labels[0]!r} in "
                                          f"{[window] if window is not None else self.windows()}")
        current.click()
        for label in labels[1:]:
            parent = current
            current = wait_until(lambda: self._open_menu_item(parent.acc, label), timeout=timeout,
                                 what=lambda: f"menu entry {label!r} under {parent!r} to be open")
            current.click()
        return current

    def _open_menu_item(self, menu, label):
        # Entries of a popped-up GTK 2 menu lack the "showing" state; being
        # on screen inside a mapped popup window is what tells they are open.
        for acc in children(menu):
            if role_of(acc) in MENU_ITEM_ROLES and acc.get_name() == label:
                item = Control(self, acc, None)
                if item.on_screen and self._in_popup(item):
                    return item
        return None

    def _in_popup(self, item):
        x, y = item.point()
        for popup in self.display.toplevels(managed_only=False):
            if popup.get_attributes().override_redirect:
                px, py, pw, ph = self.display.geometry(popup)
                if px <= x < px + pw and py <= y < py + ph:
                    return True
        return False

    def menu_item(self, label, timeout=5.0):
        """An entry of any open menu (a popup menu too), by its label."""
        def lookup():
            for acc in descendants(self.accessible):
                if role_of(acc) in MENU_ITEM_ROLES and acc.get_name() == label:
                    item = Control(self, acc, None)
                    if item.on_screen and self._in_popup(item):
                        return item
            return None

        return wait_until(lookup, timeout=timeout, what=f"open menu entry {label!r}")

    # -- input ------------------------------------------------------------
    def click_at(self, x, y, button=1, modifiers=(), repeat=1):
        """Real click at a screen point; focuses the window there first, as a WM would.

        A real window manager does that itself on the click.
        """
        if self.display.window_manager is not None:
            self.display.click(x, y, button=button, modifiers=modifiers, repeat=repeat)
            return
        self.display.manage(self.pid)
        # Menus and other popups are override-redirect: a click there leaves
        # the focus alone (the popup holds a grab anyway).
        target = self.display.window_at(x, y, managed_only=False)
        if (target is not None and not target.get_attributes().override_redirect
                and target.id != getattr(self.display.focused_window(), "id", None)):
            self.display.focus(target)
        self.display.click(x, y, button=button, modifiers=modifiers, repeat=repeat)

    def move_to(self, x, y):
        self.display.manage(self.pid)
        if self.display.pointer() != (int(x), int(y)):
            self.display.move(x, y)

    def key(self, *keys):
        """Press keys in turn, xdotool names: "Tab", "Return", "ctrl+a", "shift+Tab"."""
        self.display.manage(self.pid)
        self.display.key(*keys)

    def type(self, text):
        """Type text as key presses into whatever has the focus (UTF-8 works)."""
        self.display.manage(self.pid)
        self.display.type(text)

    # -- screen -----------------------------------------------------------
    def pixel(self, x, y):
        return self.display.pixel(x, y)

    def screenshot(self, path):
        self.display.screenshot(path)

    def reload_theme(self):
        """Make the program re-read its rc files that changed (see XServer.reload_theme)."""
        self.display.reload_theme(self.display.toplevels(self.pid))


def theme_rc_file(name):
    """The GTK 2 rc file of an installed theme; fails if the theme has none."""
    path = f"/usr/share/themes/{name}/gtk-2.0/gtkrc"
    if not os.path.isfile(path):
        raise AssertionError(f"theme {name!r} has no GTK 2 rc file ({path} is missing)")
    return path


def _window_class(acc):
    return Dialog if role_of(acc) in ("alert", "dialog") else Window
