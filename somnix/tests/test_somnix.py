"""End-to-end tests of the built somnix: real X input, read back over AT-SPI and from the screen.

Every test runs twice, in a neutral and in a German locale: numbers must read and show with a
decimal point whatever the user's locale says.
"""
import pytest

from harness import wait_until

SCREEN_W, SCREEN_H = 1280, 1024
LEFT_MESSAGE = "Voer a.u.b. een getal in, in het linkerveld."
RIGHT_MESSAGE = "Voer a.u.b. een getal in, in het rechterveld."
ZERO_MESSAGE = "Delen door 0 kan niet."
RED = (255, 0, 0)
OPS = {"+": "Button1", "-": "Button2", "×": "Button3", "÷": "Button4"}


class Calculator:
    def __init__(self, app):
        self.app = app
        self.window = app.window("Somnix", role="frame")

    def __getitem__(self, name):
        return self.window.control(name)

    def type_into(self, name, text):
        self[name].type(text).wait_text(text)

    def clear_field(self, name):
        field = self[name]
        field.click()
        field.wait_state("focused")
        self.app.key("ctrl+a", "BackSpace")
        field.wait_text("")

    def calculate(self, left, op, right):
        self.type_into("Edit1", left)
        self.type_into("Edit2", right)
        self[OPS[op]].click()

    def result_is(self, text):
        wait_until(lambda: self["Label4"].text == text, timeout=5,
                   what=lambda: f"the result {text!r} (shows {self['Label4'].text!r})")

    def focused(self):
        control = self.window.focused_control()
        return control.id if control is not None else None

    def wait_focus(self, name):
        wait_until(lambda: self.focused() == name, timeout=5,
                   what=lambda: f"the focus on {name} (now on {self.focused()})")

    def field_colour(self, name):
        # Near the right end of the field, where short texts never reach.
        return self[name].pixel((-10, 23))

    def wait_colour(self, name, red):
        wait_until(lambda: (self.field_colour(name) == RED) == red, timeout=5,
                   what=lambda: f"{name} {'red' if red else 'not red'} "
                                f"(shows {self.field_colour(name)})")

    def has_ink(self, name):
        """Whether the field shows anything darker than its base along its middle line."""
        field = self[name]
        x, y, w, h = field.extents
        return any(sum(self.app.pixel(px, y + h // 2)) < 3 * 200 for px in range(x + 6, x + w - 6))

    def layout(self):
        wx, wy, _, _ = self.window.geometry
        return {name: (x - wx, y - wy, w, h)
                for name in ("Button1", "Button4", "Button5", "Edit1", "Edit2", "Label3", "Label4")
                for x, y, w, h in [self[name].extents]}


@pytest.fixture(params=["C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"])
def calc(request, start_app):
    return Calculator(start_app(locale=request.param))


def test_window_centred_titled_with_focus_on_plus(calc):
    (x, y), (w, h) = calc.window.frame_geometry[:2], calc.window.geometry[2:]
    assert (w, h) == (465, 240)
    assert abs(x - (SCREEN_W - w) // 2) <= 1 and abs(y - (SCREEN_H - h) // 2) <= 1
    assert calc.window.title == "Somnix"
    calc.wait_focus("Button1")
    assert [calc[b].name for b in ("Button1", "Button2", "Button3", "Button4", "Button5")] == [
        "+", "-", "×", "÷", "C"]
    assert [calc[b].text for b in ("Label1", "Label2", "Label3", "Label4")] == [
        "Getal 1", "Getal 2", "Antwoord:", "?"]
    # "Antwoord:" ends before the result begins, so a minus sign is never hidden.
    x3, _, w3, _ = calc["Label3"].extents
    assert x3 + w3 <= calc["Label4"].extents[0]


def test_fields_show_hints_but_read_empty(calc):
    calc.wait_focus("Button1")
    for edit in ("Edit1", "Edit2"):
        assert calc[edit].text == ""
        assert calc.has_ink(edit), f"{edit} shows no hint"
    assert calc.field_colour("Edit1") != RED
    calc.calculate("7", "×", "8")
    calc.result_is("56")


@pytest.mark.parametrize(
    "left,op,right,shown",
    [
        ("0.1", "+", "0.2", "0.3"),
        ("7", "-", "10", "-3"),
        ("2.5", "×", "4", "10"),
        ("1", "÷", "3", "0.333333333333333"),
        ("1e400", "+", "1", "+Inf"),
        ("inf", "-", "inf", "Nan"),
        ("1234567890123456", "+", "0", "1.23456789012346E15"),
    ],
)
def test_operations_show_their_result(calc, left, op, right, shown):
    calc.calculate(left, op, right)
    calc.result_is(shown)
    assert calc["Edit1"].text == left and calc["Edit2"].text == right
    assert calc.app.no_dialog()


@pytest.mark.parametrize("dismiss", ["OK", "Return"])
def test_bad_left_field_is_reported_then_turns_red(calc, dismiss):
    calc.calculate("abc", "+", "xyz")
    box = calc.app.wait_dialog()
    assert box.text == LEFT_MESSAGE
    # Nothing is red while the box is open.
    assert calc.field_colour("Edit1") != RED
    assert calc.field_colour("Edit2") != RED
    if dismiss == "OK":
        box.press("OK")
    else:
        calc.app.key("Return")
        box.wait_closed()
    calc.wait_colour("Edit1", True)
    assert calc.field_colour("Edit2") != RED
    assert calc["Label4"].text == "?"
    assert calc.app.no_dialog()


def test_bad_right_field_then_clear(calc):
    calc.calculate("6", "÷", "1,5")
    box = calc.app.wait_dialog()
    assert box.text == RIGHT_MESSAGE
    assert calc.field_colour("Edit2") != RED
    box.press("OK")
    calc.wait_colour("Edit2", True)
    assert calc.field_colour("Edit1") != RED

    calc["Button5"].click()
    calc["Edit1"].wait_text("")
    calc["Edit2"].wait_text("")
    calc.result_is("?")
    calc.wait_colour("Edit2", False)
    assert calc.field_colour("Edit1") != RED
    assert calc.focused() == "Button5"
    assert calc.has_ink("Edit1") and calc.has_ink("Edit2")
    assert calc.app.no_dialog()


@pytest.mark.parametrize("zero", ["-0", "0.0", "1e-400"])
def test_division_by_zero_is_refused(calc, zero):
    calc.calculate("2", "+", "3")
    calc.result_is("5")
    calc.clear_field("Edit2")
    calc.type_into("Edit2", zero)
    calc["Button4"].click()
    box = calc.app.wait_dialog()
    assert box.text == ZERO_MESSAGE
    box.press("OK")
    assert calc["Label4"].text == "5"
    assert calc.field_colour("Edit1") != RED and calc.field_colour("Edit2") != RED


def test_good_click_after_a_failure_clears_the_red(calc):
    calc.calculate("x", "-", "1")
    calc.app.wait_dialog().press("OK")
    calc.wait_colour("Edit1", True)
    calc.clear_field("Edit1")
    calc.type_into("Edit1", "4")
    calc["Button2"].click()
    calc.result_is("3")
    calc.wait_colour("Edit1", False)


def test_tab_order_walks_buttons_fields_and_back(calc):
    calc.wait_focus("Button1")
    for name in ("Button2", "Button3", "Button4", "Edit1", "Edit2", "Button5", "Button1"):
        calc.app.key("Tab")
        calc.wait_focus(name)


def test_keys_reach_a_field_only_after_four_tabs(calc):
    calc.wait_focus("Button1")
    calc.app.type("5")
    calc.app.key("Tab", "Tab", "Tab", "Tab")
    calc.wait_focus("Edit1")
    calc.app.type("9")
    calc["Edit1"].wait_text("9")


def test_enter_in_a_field_starts_nothing(calc):
    calc.type_into("Edit1", "2")
    calc.type_into("Edit2", "3")
    calc.app.key("Return")
    # A key typed after Enter shows that Enter has been handled by the time we look.
    calc.app.type("1")
    calc["Edit2"].wait_text("31")
    assert calc.app.no_dialog()
    assert calc["Label4"].text == "?"


def test_wide_result_is_not_clipped(calc):
    calc.calculate("-2", "÷", "3")
    calc.result_is("-0.666666666666667")
    x, _, w, _ = calc["Label4"].extents
    assert x - calc.window.geometry[0] == 144
    text_width = calc["Label4"].text_extents()[2]
    assert text_width > 208
    assert w >= text_width


@pytest.mark.parametrize("size", [(800, 500), (300, 150)])
def test_resizing_moves_no_control(calc, size):
    calc.wait_focus("Button1")
    before = calc.layout()
    assert calc.window.resize(*size) == size
    assert calc.layout() == before


def test_window_close_exits_with_zero(calc):
    calc.wait_focus("Button1")
    calc.window.close()
    assert calc.app.wait_exit() == 0
