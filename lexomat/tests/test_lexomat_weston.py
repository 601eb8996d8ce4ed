"""lexomat under a Wayland compositor (weston with XWayland), clicked through the compositor:
its modal boxes stay over the windows they block."""
import pytest

from harness import stays, wait_until
from harness.desktop import seen_in_front as in_front
from test_lexomat import DUTCH_ENGLISH, Lexomat

EXE_ENV = "LEXOMAT"
pytestmark = pytest.mark.window_manager("weston")


def raise_window(display, window):
    """A click on a part of the window that shows, as a user brings a window forward; on the
    main window's welcome text, which takes no clicks, rather than its menu bar."""
    memo = window.find("Memo1")
    point = display.exposed_point(window.xwindow, within=memo.extents if memo else None)
    assert point, f"no part of {window!r} shows"
    window.app.click_at(*point)


def error_box(display, lexomat):
    """A wrong answer's box over the drill window; the main window is the other it blocks."""
    drill = lexomat.open_drill(DUTCH_ENGLISH)
    return drill.check(), drill.win, lexomat.main


def about_box(display, lexomat):
    """The about box, opened from the main window while a drill window is open."""
    drill = lexomat.open_drill(DUTCH_ENGLISH).win
    raise_window(display, lexomat.main)
    lexomat.app.menu("Help", "About", window=lexomat.main)
    return lexomat.app.window("About"), lexomat.main, drill


def quit_box(display, lexomat):
    """The quit question, asked from the main window while a drill window is open."""
    drill = lexomat.open_drill(DUTCH_ENGLISH).win
    raise_window(display, lexomat.main)
    return lexomat.quit_box(lexomat.main), lexomat.main, drill


@pytest.mark.parametrize("open_box, answer", [
    pytest.param(error_box, "Return", id="error-box"),
    pytest.param(about_box, "Return", id="about-box"),
    pytest.param(quit_box, "Escape", id="quit-box")])
def test_a_modal_box_stays_over_the_windows_it_blocks(display, app, open_box, answer):
    lexomat = Lexomat(app)
    box, owner, other = open_box(display, lexomat)
    blocked = (owner, other)
    # Transient for a window the compositor manages: the one it was opened over.
    assert box.transient_for == owner.xwindow.id
    wait_until(lambda: in_front(display, box, blocked), what="the box in front with the keys")
    # A click on the window it is over never covers it.
    raise_window(display, owner)
    assert stays(lambda: in_front(display, box, blocked), 1.5), f"a click on {owner!r}"
    # A click on another window it blocks raises that one; the box comes back over both, and
    # then again over the first.
    for window in (other, owner):
        raise_window(display, window)
        wait_until(lambda: stays(lambda: in_front(display, box, blocked), 1.0), timeout=5.0,
                   what=f"the box in front again after a click on {window!r}")
    # The keys reach the box the user sees.
    app.key(answer)
    box.wait_closed()
    assert app.running
