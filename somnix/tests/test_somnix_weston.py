"""somnix under a Wayland compositor (weston with XWayland), clicked through the compositor."""
import pytest

from harness import stays, wait_until
from harness.desktop import seen_in_front

from test_somnix import Calculator

pytestmark = pytest.mark.window_manager("weston")


def test_the_box_stays_over_the_calculator_after_a_click_on_it(display, start_app):
    calc = Calculator(start_app())
    calc["Button1"].click()
    box = calc.app.wait_dialog()
    window = calc.window
    assert box.transient_for == window.xwindow.id

    def in_front():
        return seen_in_front(display, box, [window])

    wait_until(in_front, what="the box in front with the keys")
    calc.app.click_at(*display.exposed_point(window.xwindow))
    assert stays(in_front, 1.0), "the box covered after a click on the calculator"
    calc.app.key("Return")
    box.wait_closed()
