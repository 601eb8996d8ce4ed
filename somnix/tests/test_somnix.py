"""End-to-end tests of the built somnix: real X input, read back over AT-SPI and from the screen."""
import pytest

from somnix_driver import Somnix

SCREEN_W, SCREEN_H = 1280, 1024
LEFT_MESSAGE = "Voer a.u.b. een getal in, in het linkerveld."
RIGHT_MESSAGE = "Voer a.u.b. een getal in, in het rechterveld."
ZERO_MESSAGE = "Delen door 0 kan niet."
RED = (255, 0, 0)
OPS = {"+": "Button1", "-": "Button2", "×": "Button3", "÷": "Button4"}


@pytest.fixture
def app():
    program = Somnix()
    yield program
    program.finish()


def calculate(app, left, op, right):
    app.type_into("Edit1", left)
    app.type_into("Edit2", right)
    app.click(OPS[op])


def test_window_centred_titled_with_focus_on_plus(app):
    x, y, w, h = app.window_geometry()
    assert (w, h) == (465, 240)
    assert abs(x - (SCREEN_W - w) // 2) <= 1 and abs(y - (SCREEN_H - h) // 2) <= 1
    assert app.window_title() == "Somnix"
    app.wait_focus("Button1")
    assert [app.name(b) for b in ("Button1", "Button2", "Button3", "Button4", "Button5")] == [
        "+", "-", "×", "÷", "C"]
    assert app.name("Label3") == "Antwoord:"
    assert app.name("Label4") == "?"


def test_fields_show_hints_but_read_empty(app):
    app.wait_focus("Button1")
    for edit in ("Edit1", "Edit2"):
        assert app.text(edit) == ""
        # The hint is drawn: the empty field holds grey pixels, not only its white base.
        assert app.has_ink(edit), edit
    app.type_into("Edit1", "7")
    app.type_into("Edit2", "8")
    app.click("Button3")
    app.wait_name("Label4", "56")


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
def test_operations_show_their_result(app, left, op, right, shown):
    calculate(app, left, op, right)
    app.wait_name("Label4", shown)
    assert app.text("Edit1") == left and app.text("Edit2") == right
    assert app.dialog() is None


@pytest.mark.parametrize("dismiss", ["click", "enter"])
def test_bad_left_field_is_reported_then_turns_red(app, dismiss):
    calculate(app, "abc", "+", "xyz")
    box = app.wait_dialog()
    assert app.dialog_text(box) == LEFT_MESSAGE
    # Nothing turns red while the box is open.
    assert app.field_pixel("Edit1") != RED
    assert app.field_pixel("Edit2") != RED
    app.dismiss(box, dismiss)
    app.wait_pixel("Edit1", RED)
    assert app.field_pixel("Edit2") != RED
    assert app.name("Label4") == "?"
    assert app.dialog() is None


def test_bad_right_field_then_clear(app):
    calculate(app, "6", "÷", "1,5")
    box = app.wait_dialog()
    assert app.dialog_text(box) == RIGHT_MESSAGE
    assert app.field_pixel("Edit2") != RED
    app.dismiss(box, "click")
    app.wait_pixel("Edit2", RED)
    assert app.field_pixel("Edit1") != RED

    app.click("Button5")
    app.wait_text("Edit1", "")
    app.wait_text("Edit2", "")
    app.wait_name("Label4", "?")
    app.wait_not_pixel("Edit2", RED)
    assert app.field_pixel("Edit1") != RED
    assert app.focused() == "Button5"
    assert app.dialog() is None


@pytest.mark.parametrize("zero", ["-0", "0.0", "1e-400"])
def test_division_by_zero_is_refused(app, zero):
    calculate(app, "2", "+", "3")
    app.wait_name("Label4", "5")
    app.clear_field("Edit2")
    app.type_into("Edit2", zero)
    app.click("Button4")
    box = app.wait_dialog()
    assert app.dialog_text(box) == ZERO_MESSAGE
    app.dismiss(box, "enter")
    app.wait_no_dialog()
    assert app.name("Label4") == "5"
    assert app.field_pixel("Edit1") != RED and app.field_pixel("Edit2") != RED


def test_good_click_after_a_failure_clears_the_red(app):
    calculate(app, "x", "-", "1")
    app.dismiss(app.wait_dialog(), "click")
    app.wait_pixel("Edit1", RED)
    app.clear_field("Edit1")
    app.type_into("Edit1", "4")
    app.click("Button2")
    app.wait_name("Label4", "3")
    app.wait_not_pixel("Edit1", RED)


def test_tab_order_walks_buttons_fields_and_back(app):
    app.wait_focus("Button1")
    for name in ("Button2", "Button3", "Button4", "Edit1", "Edit2", "Button5", "Button1"):
        app.key("Tab")
        app.wait_focus(name)


def test_keys_reach_a_field_only_after_four_tabs(app):
    app.wait_focus("Button1")
    app.type_keys("5")
    for _ in range(4):
        app.key("Tab")
    app.wait_focus("Edit1")
    app.type_keys("9")
    app.wait_text("Edit1", "9")


def test_enter_in_a_field_starts_nothing(app):
    app.type_into("Edit1", "2")
    app.type_into("Edit2", "3")
    app.key("Return")
    # The typed key after Enter shows that Enter has been handled by the time we look.
    app.type_keys("1")
    app.wait_text("Edit2", "31")
    assert app.dialog() is None
    assert app.name("Label4") == "?"


def test_wide_result_is_not_clipped(app):
    calculate(app, "-2", "÷", "3")
    app.wait_name("Label4", "-0.666666666666667")
    x, _, w, _ = app.extents("Label4")
    wx, _, _, _ = app.window_geometry()
    assert x - wx == 144
    text_width = app.text_width("Label4")
    assert text_width > 208
    assert w >= text_width


@pytest.mark.parametrize("size", [(800, 500), (300, 150)])
def test_resizing_moves_no_control(app, size):
    app.wait_focus("Button1")

    def layout():
        wx, wy, _, _ = app.window_geometry()
        return {name: (x - wx, y - wy, w, h)
                for name in ("Button1", "Button4", "Button5", "Edit1", "Edit2", "Label4")
                for x, y, w, h in [app.extents(name)]}

    before = layout()
    app.resize_window(*size)
    assert layout() == before


def test_window_close_exits_with_zero(app):
    app.wait_focus("Button1")
    app.close_window()
    assert app.wait_exit() == 0
