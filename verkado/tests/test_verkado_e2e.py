"""The built verkado, driven with real X input and read through AT-SPI and screen pixels."""
import os
import subprocess
import time

import pyatspi
import pytest
from Xlib import display as xdisplay

EXECUTABLE = os.environ.get("VERKADO", "verkado")
TIMEOUT = 10.0


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def pixel(x, y):
    out = subprocess.run(["import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                         check=True, capture_output=True, text=True).stdout
    # "0,0: (r,g,b)  #RRGGBB  srgb(...)"
    return out.splitlines()[1].split("#")[1][:6]


class Verkado:
    def __init__(self, proc):
        self.proc = proc
        self.app = wait_for(self._find_app, "verkado on the accessibility bus")
        self.controls = {}
        wait_for(lambda: self._index() and "Label17" in self.controls, "the order window's controls")
        self.frame = self.app[0]
        self.origin = self.extents("Panel1")[:2]
        self.origin = (self.origin[0] - 8, self.origin[1] - 8)
        self._pointer = None

    def _find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.proc.pid:
                return app
        return None

    def _index(self):
        def walk(acc):
            if acc.accessibleId:
                self.controls[acc.accessibleId] = acc
            for child in acc:
                if child is not None:
                    walk(child)
        walk(self.app)
        return True

    def __getitem__(self, name):
        return self.controls[name]

    def extents(self, name):
        e = self[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def text(self, name):
        acc = self[name]
        if acc.getRoleName() == "text":
            t = acc.queryText()
            return t.getText(0, t.characterCount)
        return acc.name

    def has_state(self, name, state):
        return self[name].getState().contains(state)

    def focused(self):
        return [n for n, a in self.controls.items() if a.getState().contains(pyatspi.STATE_FOCUSED)]

    # Pointer moves go through real X motion; xdotool's --sync hangs when the pointer is
    # already there, so a move to the same spot is skipped.
    def move_to(self, x, y):
        if self._pointer != (x, y):
            xdotool("mousemove", "--sync", x, y)
            self._pointer = (x, y)

    def move_window(self, x, y):
        self.move_to(self.origin[0] + x, self.origin[1] + y)

    def click_at(self, x, y, modifier=None):
        self.move_to(x, y)
        if modifier:
            xdotool("keydown", modifier)
        xdotool("click", 1)
        if modifier:
            xdotool("keyup", modifier)

    def click(self, name, modifier=None):
        x, y, w, h = self.extents(name)
        self.click_at(x + w // 2, y + h // 2, modifier)

    def type_into(self, name, text):
        self.click(name)
        wait_for(lambda: self.has_state(name, pyatspi.STATE_FOCUSED), f"focus in {name}")
        xdotool("type", "--delay", 20, text)
        wait_for(lambda: self.text(name) == text, f"{text!r} in {name}")

    def rows(self):
        table = self["ListBox1"]
        return [c.name for c in table if c is not None and c.getRoleName() == "table cell"]

    def row_cells(self):
        table = self["ListBox1"]
        return [c for c in table if c is not None and c.getRoleName() == "table cell"]

    def selected_rows(self):
        return [i for i, c in enumerate(self.row_cells()) if c.getState().contains(pyatspi.STATE_SELECTED)]

    def order(self, *tiles):
        for n, tile in enumerate(tiles):
            before = len(self.rows())
            self.click(f"Button{tile}")
            wait_for(lambda: len(self.rows()) == before + 1, f"row {n + 1} in the basket")

    def bestellen(self):
        # Label17 changes on every press only when the total does; wait for a fresh read instead.
        self.click("Button7")
        self.sync()

    def sync(self):
        """Returns once the program has handled the input sent so far."""
        marker = self.text("Edit2")
        self["Edit2"].queryEditableText().setTextContents(marker + "\u200b")
        wait_for(lambda: self.text("Edit2") == marker + "\u200b", "the program to catch up")
        self["Edit2"].queryEditableText().setTextContents(marker)
        wait_for(lambda: self.text("Edit2") == marker, "the program to catch up")


@pytest.fixture
def verkado():
    # The pointer starts clear of the window, so no tile is lit before a test moves it. The
    # connection stays open until the window is up: a server left without clients resets and
    # puts the pointer back in the middle of the screen.
    x = xdisplay.Display()
    x.screen().root.warp_pointer(1, 1)
    x.sync()
    proc = subprocess.Popen([EXECUTABLE], stderr=subprocess.PIPE, text=True)
    try:
        yield Verkado(proc)
    finally:
        x.close()
        proc.terminate()
        _, err = proc.communicate(timeout=TIMEOUT)
        assert "WARNING" not in err and "CRITICAL" not in err, err


def x_window(title):
    d = xdisplay.Display()
    for w in d.screen().root.query_tree().children:
        if w.get_wm_name() == title:
            return d, w
    return d, None


def test_window_is_centred_fixed_size_and_titled(verkado):
    d, win = wait_for(lambda: (lambda dw: dw if dw[1] else None)(x_window("Verkado")), "the window Verkado")
    geo = win.get_geometry()
    root = d.screen()
    pos = win.translate_coords(root.root, 0, 0)
    x, y = -pos.x, -pos.y
    assert (geo.width, geo.height) == (628, 595)
    assert abs(x - (root.width_in_pixels - 628) / 2) <= 1
    assert abs(y - (root.height_in_pixels - 595) / 2) <= 1
    hints = win.get_wm_normal_hints()
    assert (hints.min_width, hints.min_height) == (628, 595)
    assert (hints.max_width, hints.max_height) == (628, 595)


def test_start_state(verkado):
    assert verkado.rows() == []
    assert verkado.text("Edit1") == "" and verkado.text("Edit2") == ""
    assert verkado.has_state("RadioButton1", pyatspi.STATE_CHECKED)
    assert not verkado.has_state("RadioButton2", pyatspi.STATE_CHECKED)
    assert [verkado.text(f"Label{n}") for n in (15, 16, 17)] == ["..", "..", ".."]
    assert verkado.focused() == ["Button1"]


def test_bestel_buttons_fill_the_basket_and_bestellen_sums_it(verkado):
    verkado.order(1, 2, 3, 4, 2)
    assert verkado.rows() == ["Kaiserbroodje", "Frikandelbroodje", "Donut", "Croissant", "Frikandelbroodje"]
    verkado.type_into("Edit1", "  Zoë de Bakker ")
    verkado.click("Button7")
    wait_for(lambda: verkado.text("Label17") == "€ 2.35", "the total € 2.35")
    assert verkado.text("Label15") == "  Zoë de Bakker "
    assert verkado.text("Label16") == "Digitaal"


def test_ctrl_and_shift_clicks_select_rows_and_removal_deletes_them(verkado):
    verkado.order(1, 2, 3, 4, 1)
    cells = verkado.row_cells()

    def click_row(i, modifier=None):
        e = cells[i].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        verkado.click_at(e.x + e.width // 2, e.y + e.height // 2, modifier)

    click_row(1)
    wait_for(lambda: verkado.selected_rows() == [1], "row 2 alone selected")
    click_row(3, "shift")
    wait_for(lambda: verkado.selected_rows() == [1, 2, 3], "rows 2 to 4 selected")
    click_row(2, "ctrl")
    wait_for(lambda: verkado.selected_rows() == [1, 3], "rows 2 and 4 selected")
    verkado.click("Button5")
    wait_for(lambda: verkado.rows() == ["Kaiserbroodje", "Donut", "Kaiserbroodje"], "rows 2 and 4 removed")
    verkado.click("Button5")  # nothing selected any more
    verkado.sync()
    assert verkado.rows() == ["Kaiserbroodje", "Donut", "Kaiserbroodje"]


def test_emptying_keeps_the_summary_until_the_next_order(verkado):
    verkado.order(2, 2)
    verkado.click("Button7")
    wait_for(lambda: verkado.text("Label17") == "€ 1.60", "the total € 1.60")
    verkado.click("Button6")
    wait_for(lambda: verkado.rows() == [], "an empty basket")
    assert verkado.text("Label17") == "€ 1.60"
    verkado.click("Button7")
    wait_for(lambda: verkado.text("Label17") == "€ 0.00", "the total € 0.00")


def test_payment_options(verkado):
    verkado.click("RadioButton2")
    wait_for(lambda: verkado.has_state("RadioButton2", pyatspi.STATE_CHECKED), "Contant betalen chosen")
    assert not verkado.has_state("RadioButton1", pyatspi.STATE_CHECKED)
    verkado.click("Button7")
    wait_for(lambda: verkado.text("Label16") == "Contant", "Contant")
    verkado.click("RadioButton1")
    wait_for(lambda: verkado.has_state("RadioButton1", pyatspi.STATE_CHECKED), "Digitaal betalen chosen")
    assert not verkado.has_state("RadioButton2", pyatspi.STATE_CHECKED)
    verkado.click("Button7")
    wait_for(lambda: verkado.text("Label16") == "Digitaal", "Digitaal")


START_WALK = ["Button2", "Button3", "Button4", "ListBox1", "Button5", "Button6", "Button7",
              "Edit1", "Edit2", "RadioButton1", "Button1"]
CASH_WALK = ["Button2", "Button3", "Button4", "ListBox1", "Button5", "Button6", "Button7",
             "RadioButton2", "Edit1", "Edit2", "Button1"]


def tab_walk(verkado):
    seen = []
    for _ in range(11):
        before = verkado.focused()
        xdotool("key", "Tab")
        seen.append(wait_for(lambda: (lambda f: f if f and f != before else None)(verkado.focused()),
                             f"focus to move on from {before}")[0])
    return seen


def test_tab_walk_from_the_start(verkado):
    assert verkado.focused() == ["Button1"]
    assert tab_walk(verkado) == START_WALK


def test_tab_walk_with_cash_payment(verkado):
    verkado.click("RadioButton2")
    wait_for(lambda: verkado.has_state("RadioButton2", pyatspi.STATE_CHECKED), "Contant betalen chosen")
    verkado.click("Button1")
    wait_for(lambda: verkado.focused() == ["Button1"], "focus on Button1")
    assert tab_walk(verkado) == CASH_WALK


# A spot of bare tile background, clear of the tile's children, and one of bare window.
TILE_ORIGINS = {1: (8, 8), 2: (184, 8), 3: (8, 224), 4: (184, 224)}
BACKGROUND_SPOT = (168, 100)
BARE_WINDOW = (364, 100)


class Tiles:
    def __init__(self, verkado):
        self.v = verkado
        ox, oy = verkado.origin
        self.rest = pixel(ox + BARE_WINDOW[0], oy + BARE_WINDOW[1])

    def lit(self):
        ox, oy = self.v.origin
        return {k for k, (tx, ty) in TILE_ORIGINS.items()
                if pixel(ox + tx + BACKGROUND_SPOT[0], oy + ty + BACKGROUND_SPOT[1]) != self.rest}

    def expect(self, lit, where):
        self.v.sync()
        wait_for(lambda: self.lit() == lit, f"lit tiles {lit} with the pointer on {where}")


def centre_of(verkado, name):
    x, y, w, h = verkado.extents(name)
    return x + w // 2, y + h // 2


def test_pointer_over_a_tile_and_its_children_keeps_it_lit(verkado):
    tiles = Tiles(verkado)
    assert tiles.lit() == set()
    verkado.move_window(8 + 168, 8 + 100)
    tiles.expect({1}, "tile 1's background")
    for child in ("Image1", "Label1", "Label2", "Button1"):
        verkado.move_to(*centre_of(verkado, child))
        tiles.expect({1}, child)
    verkado.move_window(8 + 5, 8 + 100)
    tiles.expect({1}, "tile 1's background again")


@pytest.mark.parametrize("start, end, expected", [
    ((183, 100), (185, 100), {2}),   # tile 1 to tile 2 across x 184
    ((100, 223), (100, 225), {3}),   # tile 1 to tile 3 across y 224
    ((300, 223), (300, 225), {4}),   # tile 2 to tile 4
    ((183, 300), (185, 300), {4}),   # tile 3 to tile 4
    ((185, 300), (183, 300), {3}),   # and back
])
def test_pointer_passing_between_adjoining_tiles(verkado, start, end, expected):
    tiles = Tiles(verkado)
    verkado.move_window(*start)
    tiles.expect({next(k for k, (tx, ty) in TILE_ORIGINS.items()
                       if tx <= start[0] < tx + 176 and ty <= start[1] < ty + 216)}, f"{start}")
    verkado.move_window(*end)
    tiles.expect(expected, f"{end}")


@pytest.mark.parametrize("target", ["ListBox1", "Button6", "Edit1", "GroupBox1", "bare window"])
def test_pointer_leaving_the_tiles_turns_them_back(verkado, target):
    tiles = Tiles(verkado)
    verkado.move_window(8 + 100, 8 + 100)
    tiles.expect({1}, "tile 1")
    verkado.move_window(200, 300)
    tiles.expect({4}, "tile 4")
    if target == "bare window":
        verkado.move_window(*BARE_WINDOW)
    else:
        verkado.move_to(*centre_of(verkado, target))
    tiles.expect(set(), target)


def test_clicking_bestel_keeps_the_highlight(verkado):
    tiles = Tiles(verkado)
    verkado.order(3)
    tiles.expect({3}, "Button3")
    assert verkado.rows() == ["Donut"]
