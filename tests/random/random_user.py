"""A careless user: random clicks, keys, menus, answers and closed windows, from one seed.

Input is real X input: each batch of events is one xdotool command line, so events stay fast.
Windows are read from the X server (python3-xlib), not over AT-SPI, between batches. The same
seed gives the same choices; what they hit also depends on the program's timing, so a failure
names the seed and the event index and keeps the log of events before it.
"""
import os
import random
import subprocess
import time

from Xlib import X
from Xlib.error import CatchError
from Xlib.protocol import event as xevent

from harness import wait_until

KEYS = (["Tab", "shift+Tab", "Return", "Escape", "space", "BackSpace", "Delete", "Left", "Right",
         "Up", "Down", "Home", "End", "period", "comma", "minus", "F10", "ctrl+a", "ctrl+c",
         "ctrl+v", "ctrl+x", "ctrl+z", "shift+Left", "shift+Right", "KP_Enter"]
        + list("abcdefghijklmnopqrstuvwxyz") + list("0123456789") + ["E", "Z"])
WORDS = ["2", "3", "1e400", "0.5", "-7", "inf", "nan", "abc", "1,5", "boven", "Zoë", " ", "€"]

# What a batch is made of; the weights add up to 1000. Closing windows ends single-window
# programs, so it stays rare.
EVENTS = [("click", 300), ("key", 380), ("move", 90), ("type", 40), ("double", 30),
          ("right", 20), ("wheel", 20), ("menu", 60), ("answer", 56), ("close", 4)]

SANITIZER_REPORT = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                    "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")


class RandomUser:
    """Drives one program (restarting it when it ends by itself) with seeded random input.

    `start` starts the program and returns a harness App; `main_title` is its main window's title.
    `menus` says whether its windows have a menu bar along the top.
    """

    def __init__(self, start, main_title, seed, menus=False, batch=8, log_path=None):
        self.start = start
        self.main_title = main_title
        self.rng = random.Random(seed)
        self.seed = seed
        self.menus = menus
        self.batch = batch
        self.log_path = log_path
        self.log = []
        self.restarts = 0
        self.index = 0
        self.boxes_answered = 0
        self._box_waiting = False
        self.popups_seen = 0
        self.app = None
        self._launch()

    # -- the program --------------------------------------------------------
    def _launch(self):
        self.app = self.start()
        self.display = self.app.display
        self.main = self.app.window(self.main_title, role="frame", timeout=30).xwindow
        self.display.manage(self.app.pid)

    def _check(self):
        """Fail with the seed and the events so far if the program went wrong; restart it if it ended well."""
        app = self.app
        problems = app.toolkit_problems() + [
            line for line in app.output().splitlines() if any(s in line for s in SANITIZER_REPORT)]
        if problems:
            self._fail("the program reported:\n" + "\n".join(problems[:20]))
        if not app.running:
            status = app.returncode
            if status != 0:
                self._fail(f"the program ended with status {status}:\n{app.output()[-4000:]}")
            self.restarts += 1
            self.log.append(f"-- ended with status 0 before event {self.index}; restart {self.restarts}")
            self._launch()

    def _fail(self, why):
        where = f"seed {self.seed}, after event {self.index} (restarts: {self.restarts})"
        if self.log_path:
            os.makedirs(os.path.dirname(self.log_path), exist_ok=True)
            with open(self.log_path, "w", encoding="utf-8") as out:
                out.write("\n".join(self.log) + "\n")
        recent = "\n".join(self.log[-25:])
        raise AssertionError(f"{where}: {why}\nlast events:\n{recent}")

    # -- windows, from X ------------------------------------------------------
    def windows(self):
        """The program's viewable windows, popups (menus) included, bottom to top."""
        return [w for w in self.display.toplevels(self.app.pid, managed_only=False)
                if self._size(w)[2] > 1]

    def _size(self, window):
        try:
            return self.display.geometry(window)
        except Exception:  # noqa: BLE001 - the window just went away
            return (0, 0, 0, 0)

    def _is_dialog(self, window):
        try:
            prop = window.get_full_property(self.display.atom("_NET_WM_WINDOW_TYPE"), X.AnyPropertyType)
            transient = window.get_wm_transient_for()
        except Exception:  # noqa: BLE001
            return False
        kind = set(prop.value) if prop is not None else set()
        return self.display.atom("_NET_WM_WINDOW_TYPE_DIALOG") in kind or transient is not None

    def close(self, window):
        """The title-bar close button; the window may be gone by now, which is no error here."""
        message = xevent.ClientMessage(
            window=window, client_type=self.display.atom("WM_PROTOCOLS"),
            data=(32, [self.display.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask, onerror=CatchError())
        self.display.x.sync()

    def dialogs(self):
        return [w for w in self.display.toplevels(self.app.pid) if self._is_dialog(w)]

    # -- events ---------------------------------------------------------------
    def _point_in(self, window, top_band=None):
        x, y, w, h = self._size(window)
        if top_band is not None:
            return x + self.rng.randrange(max(1, min(w, 160))), y + self.rng.randrange(top_band)
        return x + self.rng.randrange(max(1, w)), y + self.rng.randrange(max(1, h))

    def _focus_words(self, window):
        """xdotool words that focus and raise a top-level, as a click would with a window manager."""
        try:
            if window.get_attributes().override_redirect:
                return []
        except Exception:  # noqa: BLE001
            return []
        return ["windowraise", str(window.id), "windowfocus", str(window.id)]

    def _next_event(self, windows):
        """One event as (description, xdotool words, after) where `after` runs once the batch is sent."""
        rng = self.rng
        kind = rng.choices([k for k, _ in EVENTS], [w for _, w in EVENTS])[0]
        if self._box_waiting and rng.random() < 0.5:
            kind = "answer"
        self._box_waiting = False
        if kind in ("click", "double", "right", "wheel", "move") and windows:
            target = windows[-1] if rng.random() < 0.5 else rng.choice(windows)
            x, y = self._point_in(target)
            button = {"click": "1", "double": "1", "right": "3", "move": None,
                      "wheel": rng.choice(["4", "5"])}[kind]
            words = [] if kind == "move" else self._focus_words(target)
            words += ["mousemove", str(x), str(y)]
            if kind == "double":
                words += ["click", "--repeat", "2", "--delay", "40", "1"]
            elif button:
                words += ["click", button]
            # A click in a menu opens a submenu or picks an entry: look at the windows again.
            in_popup = button and target.get_attributes().override_redirect
            return f"{kind} {x},{y} in 0x{target.id:x}", words, self._look_again if in_popup else None
        if kind == "menu" and self.menus and windows:
            managed = [w for w in windows if not w.get_attributes().override_redirect]
            if managed:
                target = rng.choice(managed)
                x, y = self._point_in(target, top_band=20)
                return (f"menu bar {x},{y} in 0x{target.id:x}",
                        self._focus_words(target) + ["mousemove", str(x), str(y), "click", "1"],
                        self._look_again)
        if kind == "type":
            text = rng.choice(WORDS)
            return f"type {text!r}", ["type", "--delay", "8", "--", text], None
        if kind == "answer":
            boxes = self.dialogs()
            if boxes:
                self.boxes_answered += 1
                box = boxes[-1]
                how = rng.choice(["Return", "Escape", "click", "click", "close"])
                if how == "close":
                    return f"close box 0x{box.id:x}", [], lambda: self.close(box)
                if how == "click":
                    x, y = self._point_in(box)
                    return (f"click {x},{y} in box 0x{box.id:x}",
                            self._focus_words(box) + ["mousemove", str(x), str(y), "click", "1"], None)
                return f"answer box with {how}", self._focus_words(box) + ["key", how], None
        if kind == "close":
            managed = [w for w in windows if not w.get_attributes().override_redirect]
            if managed:
                target = rng.choice(managed)
                return f"close 0x{target.id:x}", [], lambda: self.close(target)
        key = rng.choice(KEYS)
        return f"key {key}", ["key", "--delay", "8", key], None

    def _look_again(self):
        """Nothing to do after the batch; ending the batch is the point."""

    def _send(self, words):
        if not words:
            return
        try:
            subprocess.run(["xdotool", *words], env=self.display.env, capture_output=True, timeout=30)
        except subprocess.TimeoutExpired:
            self._fail("xdotool hung")

    def _settle(self, timeout=2.0):
        """Wait until the program stops using the CPU for a moment, so input does not pile up."""
        path = f"/proc/{self.app.pid}/schedstat"
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            try:
                with open(path) as stat:
                    used = stat.read().split()[0]
            except OSError:
                return
            if used == last:
                return
            last = used
            time.sleep(0.02)

    def run(self, count):
        """Send `count` events; the program may end and restart in between."""
        while self.index < count:
            self._check()
            self.display.manage(self.app.pid)
            windows = self.windows()
            self._box_waiting = bool(self.dialogs())
            self.popups_seen += any(w.get_attributes().override_redirect for w in windows)
            words = []
            afters = []
            for _ in range(min(self.batch, count - self.index)):
                description, event_words, after = self._next_event(windows)
                self.log.append(f"{self.index}: {description}")
                self.index += 1
                words += event_words
                if after is not None:
                    afters.append(after)
                    break  # the windows change: look at them again before the next event
            self._send(words)
            for after in afters:
                try:
                    after()
                except Exception:  # noqa: BLE001 - the window went away meanwhile
                    pass
            self._settle()
        self._check()

    # -- back to a known state ---------------------------------------------------
    def tidy(self, timeout=20.0):
        """Close menus, boxes and every window but the main one, as a user tidying up would."""
        def only_main():
            self._check()
            self.display.manage(self.app.pid)
            windows = self.windows()
            others = [w for w in windows if w.id != self.main.id]
            if not others:
                return True
            top = others[-1]
            if top.get_attributes().override_redirect:
                self._send(["key", "Escape"])
            else:
                self.close(top)
            self._settle()
            return False

        wait_until(only_main, timeout=timeout, interval=0.1,
                   what=lambda: f"only the main window left (showing: "
                                f"{[self.display.title(w) for w in self.windows()]})")
        self.display.focus(self.main)
