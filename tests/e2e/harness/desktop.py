"""Where a modal box stands among the windows it blocks, as a window manager shows them."""
import pytest

from .pixels import region
from .themes import MANAGERS
from .waiting import scaled, stays, wait_until
from .xserver import ALL_DESKTOPS

# A test's cases under each window manager of E2E_MANAGERS.
MANAGER_CASES = [pytest.param(name, marks=pytest.mark.window_manager(name), id=name)
                 for name in MANAGERS]


def above(display, top, below):
    order = [w.id for w in display.stacking()]
    return order.index(top.xwindow.id) > order.index(below.xwindow.id)


def in_front(display, box, blocked):
    """The box is active and above every window it blocks."""
    return display.active_window() == box.xwindow.id and all(above(display, box, w) for w in blocked)


def on_screen(display, window):
    """On the workspace on screen (or on every one) and not minimised."""
    return display.desktop(window.xwindow) in (display.current_desktop(), ALL_DESKTOPS) \
        and not window.iconic


def faced_with_box(display, box, blocked):
    """Every blocked window on the workspace on screen has the box there, in front, focused."""
    facing = [w for w in blocked if on_screen(display, w)]
    return not facing or (on_screen(display, box) and in_front(display, box, facing))


def user_stays(display, desktop, box, blocked):
    """The user is left on `desktop`, the blocked windows there show (a switch minimised none of
    them) and the box with them, for a while: a program that activates a window on another
    workspace takes the user there a moment later."""
    def where():
        return (f"workspace {display.current_desktop()} on screen, box on "
                f"{display.desktop(box.xwindow)}, blocked windows on "
                f"{[display.desktop(w.xwindow) for w in blocked]}, active {display.active_window()}")

    def settled():
        # Nothing there was minimised by the switch.
        here = [w for w in blocked if display.desktop(w.xwindow) in (desktop, ALL_DESKTOPS)]
        return display.current_desktop() == desktop and all(on_screen(display, w) for w in here) \
            and faced_with_box(display, box, blocked)

    wait_until(settled, what=lambda: f"the box with the windows it blocks ({where()})")
    assert stays(settled, scaled(1.5)), where()


def shows_on_screen(display, window, step=7, tolerance=24, share=0.97):
    """What the window draws, read from its own X server, is what the screen shows where it
    stands: nothing covers it. Under a compositor the screen is the one its user sees."""
    x, y, width, height = display.geometry(window.xwindow)
    # The part of it inside the screen.
    screen = display.screen.root.get_geometry()
    left, top = max(x, 0), max(y, 0)
    width, height = min(x + width, screen.width) - left, min(y + height, screen.height) - top
    if width <= 0 or height <= 0:
        return False
    own = region(display, left - x, top - y, width, height, drawable=window.xwindow)
    seen = region(display, left, top, width, height)
    points = [(px, py) for py in range(0, height, step) for px in range(0, width, step)]
    alike = sum(all(abs(a - b) <= tolerance for a, b in zip(own[py][px], seen[py][px]))
                for px, py in points)
    return alike >= share * len(points)


def has_keys(display, window):
    """The X input focus is on the window, or on the focus window GTK keeps inside it."""
    focus = display.focused_window()
    return getattr(focus, "id", None) == window.xwindow.id or \
        (hasattr(focus, "query_tree") and focus.query_tree().parent.id == window.xwindow.id)


def seen_in_front(display, box, blocked):
    """Above every window it blocks in the X stacking order, uncovered on the screen the user
    sees, with the keys: what a compositor that publishes no active window shows."""
    return all(above(display, box, w) for w in blocked) and shows_on_screen(display, box) \
        and has_keys(display, box)
