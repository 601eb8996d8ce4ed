"""The built verkado, driven with real X input and read through AT-SPI and screen pixels."""
import os

import pytest

from harness import wait_until

EXE_ENV = "VERKADO"
LOCALE = os.environ.get("VERKADO_LOCALE", "C.UTF-8")


class OrderWindow:
    """The order window of one running verkado, with the steps a customer takes."""

    def __init__(self, app):
        self.app = app
        self.win = app.window("Verkado", role="frame")
        self.win.control("Label17")
        self._controls = {}
        x, y, _, _ = self.win.geometry
        self.origin = (x, y)

    def __getitem__(self, name):
        if name not in self._controls:
            self._controls[name] = self.win.control(name)
        return self._controls[name]

    def at(self, x, y):
        """Screen point of a point in the window's client area."""
        return self.origin[0] + x, self.origin[1] + y

    def rows(self):
        return [row.text for row in self["ListBox1"].rows()]

    def focused(self):
        # Cells of the list keep a stale "focused" state once the list has had the focus;
        # only named controls count.
        return next((c.id for c in self.win.descendants() if c.id and c.focused), None)

    def order(self, *tiles):
        for tile in tiles:
            before = len(self.rows())
            self[f"Button{tile}"].click()
            wait_until(lambda: len(self.rows()) == before + 1, what=f"a row from Bestel {tile}")

    def choose(self, radio):
        self[radio].click().wait_state("checked")

    def sync(self):
        """Returns once the program has handled the input sent before."""
        edit = self["Edit2"]
        marker = edit.text
        edit.set_text(marker + "\u00a0").wait_text(marker + "\u00a0")
        edit.set_text(marker).wait_text(marker)


@pytest.fixture
def verkado(display, start_app):
    # The window opens in the middle of the screen; a pointer left there would light tile 4.
    display.move(1, 1)
    return OrderWindow(start_app(locale=LOCALE))


def test_window_is_centred_fixed_size_and_titled(verkado, display):
    (x, y), (width, height) = verkado.win.frame_geometry[:2], verkado.win.geometry[2:]
    assert (width, height) == (628, 595)
    screen = display.x.screen()
    assert abs(x - (screen.width_in_pixels - width) / 2) <= 1
    assert abs(y - (screen.height_in_pixels - height) / 2) <= 1
    hints = verkado.win.xwindow.get_wm_normal_hints()
    assert (hints.min_width, hints.min_height, hints.max_width, hints.max_height) == (628, 595, 628, 595)


def test_start_state(verkado):
    assert verkado.rows() == []
    assert verkado["Edit1"].text == "" and verkado["Edit2"].text == ""
    assert verkado["RadioButton1"].checked and not verkado["RadioButton2"].checked
    assert [verkado[f"Label{n}"].text for n in (15, 16, 17)] == ["..", "..", ".."]
    assert verkado.focused() == "Button1"


def test_bestel_buttons_fill_the_basket_and_bestellen_sums_it(verkado):
    verkado.order(1, 2, 3, 4, 2)
    assert verkado.rows() == ["Kaiserbroodje", "Frikandelbroodje", "Donut", "Croissant", "Frikandelbroodje"]
    verkado["Edit1"].type("  Zoë de Bakker ")
    verkado["Edit1"].wait_text("  Zoë de Bakker ")
    verkado["Button7"].click()
    verkado["Label17"].wait_text("€ 2.35")
    assert verkado["Label15"].text == "  Zoë de Bakker "
    assert verkado["Label16"].text == "Digitaal"


def test_ten_frikandelbroodjes_cost_eight_euros(verkado):
    verkado.order(*[2] * 10)
    verkado["Button7"].click()
    verkado["Label17"].wait_text("€ 8.00")


def test_ctrl_and_shift_clicks_select_rows_and_removal_deletes_them(verkado):
    verkado.order(1, 2, 3, 4, 1)
    listbox = verkado["ListBox1"]
    listbox.row(1).click()
    wait_until(lambda: listbox.selected_rows() == [1], what="row 2 alone selected")
    listbox.row(3).shift_click()
    wait_until(lambda: listbox.selected_rows() == [1, 2, 3], what="rows 2 to 4 selected")
    listbox.row(2).ctrl_click()
    wait_until(lambda: listbox.selected_rows() == [1, 3], what="rows 2 and 4 selected")
    verkado["Button5"].click()
    wait_until(lambda: verkado.rows() == ["Kaiserbroodje", "Donut", "Kaiserbroodje"],
               what="rows 2 and 4 removed")
    verkado["Button5"].click()  # nothing is selected any more
    verkado.sync()
    assert verkado.rows() == ["Kaiserbroodje", "Donut", "Kaiserbroodje"]


def test_emptying_keeps_the_summary_until_the_next_order(verkado):
    verkado.order(2, 2)
    verkado["Button7"].click()
    verkado["Label17"].wait_text("€ 1.60")
    verkado["Button6"].click()
    wait_until(lambda: verkado.rows() == [], what="an empty basket")
    assert verkado["Label17"].text == "€ 1.60"
    verkado["Button7"].click()
    verkado["Label17"].wait_text("€ 0.00")


def test_payment_options_exclude_each_other_and_name_the_method(verkado):
    verkado.choose("RadioButton2")
    assert not verkado["RadioButton1"].checked
    verkado["Button7"].click()
    verkado["Label16"].wait_text("Contant")
    verkado.choose("RadioButton1")
    assert not verkado["RadioButton2"].checked
    verkado["Button7"].click()
    verkado["Label16"].wait_text("Digitaal")


def tab_walk(verkado, steps=11):
    seen = []
    for _ in range(steps):
        before = verkado.focused()
        verkado.app.key("Tab")
        seen.append(wait_until(lambda: (lambda now: now if now != before else None)(verkado.focused()),
                               what=f"the focus to move on from {before}"))
    return seen


def test_tab_walk_from_the_start(verkado):
    assert verkado.focused() == "Button1"
    assert tab_walk(verkado) == ["Button2", "Button3", "Button4", "ListBox1", "Button5", "Button6",
                                 "Button7", "Edit1", "Edit2", "RadioButton1", "Button1"]


def test_tab_walk_with_cash_payment(verkado):
    verkado.choose("RadioButton2")
    verkado["Button1"].click()
    wait_until(lambda: verkado.focused() == "Button1", what="the focus on Button1")
    assert tab_walk(verkado) == ["Button2", "Button3", "Button4", "ListBox1", "Button5", "Button6",
                                 "Button7", "RadioButton2", "Edit1", "Edit2", "Button1"]


# Window points: a spot of bare background in each tile, clear of its children, and one of
# bare window between the tiles and the list.
TILES = {1: (8, 8), 2: (184, 8), 3: (8, 224), 4: (184, 224)}
TILE_BACKGROUND = (168, 100)
BARE_WINDOW = (364, 100)


def tile_at(x, y):
    return next(k for k, (tx, ty) in TILES.items() if tx <= x < tx + 176 and ty <= y < ty + 216)


class Highlight:
    def __init__(self, verkado):
        self.v = verkado
        self.rest = verkado.app.pixel(*verkado.at(*BARE_WINDOW))

    def lit(self):
        return {k for k, (tx, ty) in TILES.items()
                if self.v.app.pixel(*self.v.at(tx + TILE_BACKGROUND[0], ty + TILE_BACKGROUND[1]))
                != self.rest}

    def expect(self, lit, where):
        self.v.sync()
        wait_until(lambda: self.lit() == lit, what=lambda: f"lit tiles {lit} with the pointer on "
                                                           f"{where} (lit: {self.lit()})")


def test_tile_stays_lit_over_its_background_and_children(verkado):
    highlight = Highlight(verkado)
    assert highlight.lit() == set()
    verkado.app.move_to(*verkado.at(8 + 168, 8 + 100))
    highlight.expect({1}, "tile 1's background")
    for child in ("Image1", "Label1", "Label2", "Button1"):
        verkado[child].hover()
        highlight.expect({1}, child)
    verkado.app.move_to(*verkado.at(8 + 5, 8 + 100))
    highlight.expect({1}, "tile 1's background again")


@pytest.mark.parametrize("start, end", [
    ((183, 100), (184, 100)),  # tile 1 to tile 2: they meet at x 184
    ((100, 223), (100, 224)),  # tile 1 to tile 3: they meet at y 224
    ((300, 223), (300, 224)),  # tile 2 to tile 4
    ((183, 300), (184, 300)),  # tile 3 to tile 4
    ((184, 300), (183, 300)),  # tile 4 to tile 3
    ((184, 100), (183, 100)),  # tile 2 to tile 1
], ids=["1-2", "1-3", "2-4", "3-4", "4-3", "2-1"])
def test_pointer_passing_between_adjoining_tiles(verkado, start, end):
    highlight = Highlight(verkado)
    verkado.app.move_to(*verkado.at(*start))
    highlight.expect({tile_at(*start)}, f"window point {start}")
    verkado.app.move_to(*verkado.at(*end))
    highlight.expect({tile_at(*end)}, f"window point {end}")


@pytest.mark.parametrize("target", ["ListBox1", "Button6", "Edit1", "RadioButton2", "GroupBox1",
                                    "bare window"])
def test_pointer_leaving_the_tiles_turns_them_back(verkado, target):
    highlight = Highlight(verkado)
    verkado.app.move_to(*verkado.at(100, 100))
    highlight.expect({1}, "tile 1")
    verkado.app.move_to(*verkado.at(200, 300))
    highlight.expect({4}, "tile 4")
    if target == "bare window":
        verkado.app.move_to(*verkado.at(*BARE_WINDOW))
    else:
        verkado[target].hover()
    highlight.expect(set(), target)


def test_clicking_bestel_keeps_the_highlight(verkado):
    highlight = Highlight(verkado)
    verkado.order(3)
    highlight.expect({3}, "Button3")
    assert verkado.rows() == ["Donut"]
