"""lexomat on a desktop: under a window manager, which reads what the windows tell it, and
under common GTK 2 themes, which paint them."""
import os

import pytest

from harness import scaled, stays, wait_until
from harness.desktop import MANAGER_CASES as MANAGERS, above, in_front, on_screen, user_stays
from harness.pixels import contrast, control_area as area, dominant, ink_box, text_contrast
from harness.themes import THEMES
from test_lexomat import DUTCH_ENGLISH, ENGLISH_DUTCH, Lexomat

EXE_ENV = "LEXOMAT"
WM_ACTIONS = "_NET_WM_ACTION_"


@pytest.fixture
def lexomat(app):
    return Lexomat(app)


def centre(geometry):
    x, y, width, height = geometry
    return x + width / 2, y + height / 2


# Managers that keep to a window's functions even against a task bar's minimise request.
REFUSE_MINIMISE = {"icewm"}
# _MOTIF_WM_HINTS functions.
MOVE, CLOSE = 4, 32


def error_box(lexomat):
    """A wrong answer's box over a drill window; the main window behind both."""
    drill = lexomat.open_drill(DUTCH_ENGLISH)
    return drill.check(), drill.win


def about_box(lexomat):
    """The about box, opened from the main window while a drill window is open."""
    drill = lexomat.open_drill(DUTCH_ENGLISH).win
    lexomat.main_menu("Help", "About")
    return lexomat.app.window("About"), drill


def error_box_in_front(display, lexomat):
    """The error box once it is in front, the drill window, and the windows the box blocks."""
    box, drill = error_box(lexomat)
    blocked = (lexomat.main, drill)
    wait_until(lambda: in_front(display, box, blocked), what="the box in front with the focus")
    return box, drill, blocked


BOXES = [pytest.param(error_box, id="error-box"), pytest.param(about_box, id="about-box")]


def dismiss(box):
    """Enter, which reaches the box's OK only while the box has the keyboard focus."""
    box.app.key("Return")
    box.wait_closed()


@pytest.mark.parametrize("open_box", BOXES)
@pytest.mark.parametrize("manager", MANAGERS)
def test_a_modal_box_stays_in_front_of_every_window_it_blocks(display, start_app, manager, open_box):
    lexomat = Lexomat(start_app())
    box, drill = open_box(lexomat)
    blocked = (lexomat.main, drill)
    # Transient for the program's whole group, told it is a dialog that only moves and closes.
    assert box.transient_for == display.root.id
    assert len({w.window_group for w in (box, *blocked)}) == 1 and box.window_group
    assert "_NET_WM_WINDOW_TYPE_DIALOG" in box.window_types
    assert box.motif_hints["functions"] == MOVE | CLOSE
    actions = box.allowed_actions
    refused = ["RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"] + (["MINIMIZE"] if manager == "metacity" else [])
    assert not {WM_ACTIONS + a for a in refused} & actions, actions

    wait_until(lambda: in_front(display, box, blocked), what="the box in front with the focus")
    for window in blocked:
        point = display.exposed_point(window.xwindow)
        assert point, f"no part of {window!r} shows"
        lexomat.app.click_at(*point)
        # Where the manager gives the clicked window the focus, the box takes it back at once.
        wait_until(lambda: in_front(display, box, blocked), timeout=1.0,
                   what=f"the box in front again after a click on {window!r}")
        assert stays(lambda: in_front(display, box, blocked), 1.0), f"a click on {window!r}"
    dismiss(box)


@pytest.mark.parametrize("open_box", BOXES)
@pytest.mark.parametrize("manager", MANAGERS)
def test_a_minimised_box_takes_the_program_along_and_comes_back_in_front(display, start_app, manager,
                                                                          open_box):
    lexomat = Lexomat(start_app())
    box, drill = open_box(lexomat)
    blocked = (lexomat.main, drill)
    # What a pager or task bar sends; the box offers no minimise of its own.
    if manager in REFUSE_MINIMISE:
        display.run("xdotool", "windowminimize", str(box.xwindow.id))
        assert stays(lambda: in_front(display, box, blocked), 1.0)
        return
    box.minimize()
    wait_until(lambda: all(w.iconic for w in blocked), what="the blocked windows minimised with the box")
    # The task bar's entry of the main window brings it back, and the box with it, in front.
    lexomat.main.request_activation()
    wait_until(lambda: not any(w.iconic for w in (box, *blocked)), what="every window back")
    wait_until(lambda: in_front(display, box, blocked), what="the box in front with the focus")
    dismiss(box)


@pytest.mark.parametrize("manager", MANAGERS)
def test_the_box_is_on_every_workspace_where_the_user_faces_a_window_it_blocks(display, start_app,
                                                                              manager):
    box, drill, blocked = error_box_in_front(display, Lexomat(start_app()))
    home = display.current_desktop()
    away, empty = (home + 1) % 4, (home + 2) % 4
    drill.send_to_desktop(away)
    # The drill window's workspace, the main window's, and the drill window's once more.
    for desktop in (away, home, away):
        display.switch_desktop(desktop)
        user_stays(display, desktop, box, blocked)
    assert on_screen(display, box) and box.desktop == away
    # Nothing of the program follows the user to a workspace of its own.
    display.switch_desktop(empty)
    assert stays(lambda: display.current_desktop() == empty and not on_screen(display, box),
                 scaled(1.0)), (display.current_desktop(), box.desktop)
    display.switch_desktop(away)
    user_stays(display, away, box, blocked)
    dismiss(box)


@pytest.mark.parametrize("manager", MANAGERS)
def test_a_box_sent_to_another_workspace_leaves_no_window_it_blocks_without_it(display, start_app,
                                                                             manager):
    box, drill, blocked = error_box_in_front(display, Lexomat(start_app()))
    home = display.current_desktop()
    box.send_to_desktop((home + 1) % 4)
    user_stays(display, home, box, blocked)
    dismiss(box)


@pytest.mark.parametrize("manager", MANAGERS)
def test_a_box_sent_away_comes_back_without_the_focus_of_another_program(display, start_app,
                                                                        manager):
    box, _, blocked = error_box_in_front(display, Lexomat(start_app()))
    other = Lexomat(start_app()).main
    other.activate()
    home = display.current_desktop()
    box.send_to_desktop((home + 1) % 4)
    wait_until(lambda: box.desktop == home and all(above(display, box, w) for w in blocked),
               what="the box back above the windows it blocks")
    assert stays(lambda: display.active_window() == other.xwindow.id and box.desktop == home, 1.0)


@pytest.mark.parametrize("manager", MANAGERS)
def test_another_programs_window_keeps_the_front_and_the_focus(display, start_app, manager):
    lexomat = Lexomat(start_app())
    box, _ = error_box(lexomat)
    other = Lexomat(start_app()).main
    other.activate()
    assert stays(lambda: display.active_window() == other.xwindow.id and above(display, other, box), 1.0)
    # A click on a window the box blocks brings the box in front of the other program.
    other.move(700, 600)
    lexomat.app.click_at(*display.exposed_point(lexomat.main.xwindow))
    wait_until(lambda: in_front(display, box, [other, lexomat.main]), what="the box in front again")
    dismiss(box)


@pytest.mark.window_manager("openbox")
def test_sizeable_windows_shrink_and_grow_through_the_window_manager(lexomat):
    app, main = lexomat.app, lexomat.main
    lexomat.main_menu("Help", "Help")
    help_window = app.window("Help", role="frame")
    drill = lexomat.open_drill(DUTCH_ENGLISH).win
    for window in (main, help_window, drill):
        hints = window.normal_hints
        assert hints["min_size"] in (None, (0, 0), (1, 1)), (window, hints)
        assert hints["max_size"] is None, (window, hints)
        window.activate()
        _, _, width, height = window.geometry
        assert window.resize(width - 150, height - 120) == (width - 150, height - 120), window
        assert window.resize(width + 60, height + 40) == (width + 60, height + 40), window
    # Controls keep their places in a window that is smaller than they need.
    button = drill.control("Button1")
    x, y, _, _ = drill.geometry
    drill.resize(200, 150)
    bx, by, _, _ = button.extents
    assert (bx - x, by - y) == (296, 248 + 27)


@pytest.mark.parametrize("managed", [
    pytest.param(False, marks=pytest.mark.window_manager(None), id="bare"),
    pytest.param(True, marks=pytest.mark.window_manager("openbox"), id="openbox")])
def test_quit_question_opens_over_the_window_it_comes_from_after_the_about_box(managed, start_app):
    lexomat = Lexomat(start_app())
    lexomat.main_menu("Help", "About")
    about = lexomat.app.window("About")
    about.control("OKButton").click()
    about.wait_closed()
    for opened in (lambda: lexomat.main, lambda: lexomat.open_drill(ENGLISH_DUTCH).win):
        window = opened()
        box = lexomat.quit_box(window)
        (bx, by), (wx, wy) = centre(box.geometry), centre(window.geometry)
        # A manager puts the box's frame where the box asked to be: lower by its title bar.
        slack = 40 if managed else 2
        assert abs(bx - wx) <= slack and abs(by - wy) <= slack, (box.geometry, window.geometry)
        box.press("Cancel")


@pytest.mark.parametrize("theme", THEMES)
def test_texts_stay_readable_on_their_backgrounds(display, start_app, theme):
    lexomat = Lexomat(start_app(theme=theme))
    app, main = lexomat.app, lexomat.main
    assert text_contrast(area(display, main.control("Memo1"))) >= 3, "welcome text"
    assert text_contrast(area(display, main.control("Label1"), 0)) >= 3, "title"
    lexomat.main_menu("Help", "Help")
    help_window = app.window("Help", role="frame")
    assert text_contrast(area(display, help_window.control("RichEdit1"))) >= 3, "help text"
    drill = lexomat.open_drill(DUTCH_ENGLISH).win
    assert text_contrast(area(display, drill.control("Label5"), 0)) >= 3, "count on lime"


@pytest.mark.parametrize("theme", THEMES)
def test_set_colours_show_and_captions_fit_their_buttons(display, start_app, theme):
    lexomat = Lexomat(start_app(theme=theme))
    drill = lexomat.open_drill(DUTCH_ENGLISH).win
    x, y, _, _ = drill.geometry
    assert display.pixel(x + 5, y + 27 + 5) == (0, 255, 0), "the drill window's lime"
    for name, size in (("Button1", (105, 25)), ("Button2", (121, 25))):
        button = drill.control(name)
        assert tuple(button.extents[2:]) == size
        ink = ink_box(area(display, button, 3))
        # Bold 16-pixel Arial: capitals and ascenders stand about 12 pixels tall.
        assert ink is not None and ink[3] >= 11, (name, ink)


def test_help_window_follows_a_theme_change_while_running(display, start_app, tmp_path):
    rc = str(tmp_path / "gtkrc")
    with open(rc, "w") as f:
        f.write("# the toolkit's own look\n")
    lexomat = Lexomat(start_app(env={"GTK2_RC_FILES": rc}))
    lexomat.main_menu("Help", "Help")
    help_window = lexomat.app.window("Help", role="frame")
    x, y, _, _ = help_window.geometry
    before = display.pixel(x + 4, y + 4)

    with open(rc, "w") as f:
        f.write('include "/usr/share/themes/Greybird-dark/gtk-2.0/gtkrc"\n')
    os.utime(rc, (os.path.getmtime(rc) + 5,) * 2)
    display.reload_theme(lexomat.app.pid)
    wait_until(lambda: display.pixel(x + 4, y + 4) != before, what="the Help window restyled")
    after = display.pixel(x + 4, y + 4)
    assert contrast(after, (255, 255, 255)) > contrast(before, (255, 255, 255)), (before, after)
    assert text_contrast(area(display, help_window.control("RichEdit1"))) >= 3
    lexomat.main.activate()
    main_memo = area(display, lexomat.main.control("Memo1"))
    assert text_contrast(main_memo) >= 3
    assert dominant(main_memo) != (255, 255, 255), "the memo's window colour follows the theme"
