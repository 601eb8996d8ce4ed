"""somnix on a desktop: resized through a window manager, painted by common GTK 2 themes."""
import pytest

from harness import scaled, stays, wait_until
from harness.desktop import MANAGER_CASES, in_front, on_screen, user_stays
from harness.pixels import hint_and_typed_contrast
from harness.themes import THEMES

from test_somnix import LEFT_MESSAGE, Calculator


@pytest.mark.window_manager("openbox")
def test_window_shrinks_and_grows_and_no_control_moves(start_app):
    calc = Calculator(start_app())
    window = calc.window
    hints = window.normal_hints
    assert hints["min_size"] in (None, (0, 0), (1, 1)) and hints["max_size"] is None, hints
    layout = calc.layout()
    assert window.resize(300, 120) == (300, 120)
    assert calc.layout() == layout
    assert window.resize(700, 400) == (700, 400)
    assert calc.layout() == layout
    assert "_NET_WM_ACTION_MAXIMIZE_HORZ" in window.allowed_actions


@pytest.mark.parametrize("theme", THEMES)
def test_refused_field_turns_red_under_every_theme(start_app, theme):
    calc = Calculator(start_app(theme=theme))
    calc.type_into("Edit1", "abc")
    calc["Button1"].click()
    box = calc.app.wait_dialog()
    assert box.text == LEFT_MESSAGE
    box.press("OK")
    calc.wait_colour("Edit1", True)
    assert calc.field_colour("Edit2") != (255, 0, 0)


@pytest.mark.parametrize("theme", THEMES)
def test_hints_read_on_their_fields_and_are_fainter_than_typed_text(display, start_app, theme):
    calc = Calculator(start_app(theme=theme))
    hints, typed = hint_and_typed_contrast(display, [calc["Edit1"], calc["Edit2"]], "12")
    assert all(3 <= hint < typed for hint in hints), (hints, typed)


@pytest.mark.parametrize("manager", MANAGER_CASES)
def test_the_box_goes_with_the_calculator_to_another_workspace(display, start_app, manager):
    calc = Calculator(start_app())
    calc["Button1"].click()
    box = calc.app.wait_dialog()
    window = calc.window
    wait_until(lambda: in_front(display, box, [window]), what="the box in front with the focus")
    home = display.current_desktop()
    away = (home + 1) % 4
    window.send_to_desktop(away)
    display.switch_desktop(away)
    user_stays(display, away, box, [window])
    # The box stays with the calculator: nothing of the program shows where it was.
    display.switch_desktop(home)
    assert stays(lambda: not on_screen(display, box), scaled(1.0)), display.desktop(box.xwindow)
    display.switch_desktop(away)
    user_stays(display, away, box, [window])
    box.press("OK")
