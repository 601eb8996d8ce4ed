"""The harness drives a small sample program through each of its features.

Run by CTest as e2e_harness; by hand:
  PYTHONPATH=tests/e2e SAMPLE_EXE=build/tests/e2e/e2e_sample \
      /usr/bin/python3 -m pytest -q -p no:cacheprovider -p harness.plugin tests/e2e/test_harness.py
"""
import os
import struct
import subprocess
import sys
import textwrap
from pathlib import Path

import pytest

from Xlib import X, display as xdisplay

from harness import WaitTimeout, scaled, wait_until
from harness.xserver import EXTRA_CHARACTERS

EXE_ENV = "SAMPLE_EXE"
HARNESS_DIR = Path(__file__).resolve().parent
GTK_RESPONSE_OK = -5
GTK_RESPONSE_DELETE_EVENT = -4


@pytest.fixture
def main(app):
    return app.window("Sample", role="frame")


@pytest.mark.parametrize("text", ["hallo", "3 × 4 = 12", "Zürich äöü ß é €"])
def test_typed_text_reaches_the_entry_and_the_button_copies_it(main, text):
    edit = main.control("Edit1", role="text")
    edit.type(text)
    edit.wait_text(text)
    main.control("Button1", role="push button").click()
    main.control("Label1", role="label").wait_text(text)


def test_characters_type_without_xdotool_remapping_a_key(main, display):
    # xdotool remaps a key for a character no key produces and puts it back
    # at once; a slow program then looks the key up too late and loses it.
    text = EXTRA_CHARACTERS + " Ω✓"
    edit = main.control("Edit1", role="text")
    # The first XTEST key press switches the server's keyboard, which sends
    # a MappingNotify of its own.
    edit.type("a")
    edit.wait_text("a")
    watcher = xdisplay.Display(display.name)
    try:
        display.bind_characters(text)
        watcher.sync()
        while watcher.pending_events():
            watcher.next_event()
        edit.type(text, click=False)
        edit.wait_text("a" + text)
        watcher.sync()
        events = []
        while watcher.pending_events():
            events.append(watcher.next_event())
        assert [e for e in events if e.type == X.MappingNotify] == []
    finally:
        watcher.close()


def test_editable_text_fallback_sets_the_entry(main):
    edit = main.control("Edit1", role="text")
    edit.set_text("gezet")
    main.control("Button1").click()
    label = main.control("Label1")
    label.wait_text("gezet")
    x, y, w, h = label.text_extents()
    lx, ly, lw, lh = label.extents
    assert w > 0 and lx <= x and x + w <= lx + lw


def test_button_text_is_its_label(main):
    assert main.control("Button1").text == "Kopieer"
    assert main.control("Button2").text == "Dialoog"


def test_keys_move_the_focus_and_edit_the_entry(app, main):
    edit = main.control("Edit1")
    edit.type("abc")
    assert app.focused_control().id == "Edit1"
    app.key("BackSpace", "Home", "Delete")
    edit.wait_text("b")
    app.key("Tab")
    wait_until(lambda: app.focused_control().id == "Button1", what="Button1 focused after Tab")
    app.key("space")
    main.control("Label1").wait_text("b")
    app.key("shift+Tab")
    wait_until(lambda: main.focused_control().id == "Edit1", what="Edit1 focused after shift+Tab")


@pytest.mark.parametrize("open_with", ["menu", "button"])
@pytest.mark.parametrize("close_with, response", [
    ("OK button", GTK_RESPONSE_OK),
    ("Return", GTK_RESPONSE_OK),
    ("Escape", GTK_RESPONSE_DELETE_EVENT),
    ("title-bar close", GTK_RESPONSE_DELETE_EVENT),
])
def test_message_dialog_is_found_read_and_closed(app, main, open_with, close_with, response):
    if open_with == "menu":
        app.menu("Bestand", "Open dialog")
    else:
        main.control("Button2").click()
    dialog = app.wait_dialog()
    assert dialog.role == "alert"
    assert dialog.title == "Sample"
    assert dialog.text == "Hallo!"
    assert [b.name for b in dialog.buttons()] == ["OK"]
    assert app.window("Sample") == main, "a frame wins over a message box of the same title"
    if close_with == "OK button":
        dialog.press("OK")
    elif close_with == "title-bar close":
        dialog.close()
    else:
        app.key(close_with)
    dialog.wait_closed()
    main.control("Label1").wait_text(f"response {response}")
    assert app.no_dialog()


def test_menu_entries_of_a_closed_menu_are_not_offered(app, main):
    app.menu("Bestand", "Open dialog")
    app.wait_dialog().press("OK")
    # The entry keeps its old extents after the menu closed.
    with pytest.raises(WaitTimeout):
        app.menu_item("Open dialog", timeout=0.3)


def test_afsluiten_ends_the_program_with_status_0(app):
    app.menu("Bestand", "Afsluiten")
    assert app.wait_exit() == 0


def test_closing_the_main_window_ends_the_program_with_status_0(app, main):
    main.close()
    assert app.wait_exit() == 0


def test_list_rows_and_multiple_selection_by_real_clicks(main):
    listbox = main.control("ListBox1", role="table")
    assert [r.text for r in listbox.rows()] == ["appel", "peer", "kers", "pruim", "druif"]
    assert listbox.selected_rows() == []
    cases = [
        (lambda: listbox.row(1).click(), [1]),
        (lambda: listbox.row(3).ctrl_click(), [1, 3]),
        (lambda: listbox.row(1).ctrl_click(), [3]),
        (lambda: listbox.row(2).click(), [2]),
        (lambda: listbox.row(4).shift_click(), [2, 3, 4]),
    ]
    for act, expected in cases:
        act()
        wait_until(lambda: listbox.selected_rows() == expected,
                   what=lambda: f"selection {expected} (is {listbox.selected_rows()})")
    assert listbox.rows()[4].selected and listbox.row(4).selected
    # The focus sits on the cursor cell, which has no id: the list is the control.
    assert main.focused_control() == listbox


def test_check_box_state_follows_clicks(main):
    check = main.control("CheckBox1", role="check box")
    assert not check.checked and check.enabled
    check.click()
    check.wait_state("checked")
    check.click()
    check.wait_state("checked", present=False)


def test_role_mismatch_fails_at_once(main):
    with pytest.raises(AssertionError, match="has role 'text'"):
        main.control("Edit1", role="push button")


def test_missing_control_names_the_ids_present(main):
    with pytest.raises(WaitTimeout, match="Edit1"):
        main.control("Edit9", timeout=0.2)


def test_geometry_pixels_and_screenshot(app, main, display, tmp_path):
    assert display.x.screen().width_in_pixels == 1280
    # Under a window manager the frame's corner is where the program asked.
    assert main.frame_geometry[:2] == (100, 80) and main.geometry[2:] == (360, 320)
    panel = main.control("Panel1")
    x, y, w, h = panel.extents
    assert main.geometry[0] <= x and x + w <= main.geometry[0] + main.geometry[2]
    assert panel.pixel() == (255, 0, 0)
    assert panel.pixel((0, 0)) == (255, 0, 0) and panel.pixel((-1, -1)) == (255, 0, 0)
    assert app.pixel(x - 1, y) != (255, 0, 0)
    shot = tmp_path / "screen.png"
    app.screenshot(shot)
    header = shot.read_bytes()[:24]
    assert header[:8] == b"\x89PNG\r\n\x1a\n"
    assert struct.unpack(">II", header[16:24]) == (1280, 1024)


@pytest.mark.app_locale("de_DE.UTF-8")
def test_app_locale_marker_reaches_the_program(app):
    assert app.accessible.get_locale() == "de_DE.UTF-8"


def test_default_locale_is_c_utf8(app):
    assert app.accessible.get_locale() == "C.UTF-8"


def test_two_programs_in_one_test_are_told_apart(app, start_app):
    other = start_app(os.environ[EXE_ENV])
    first, second = app.window("Sample"), other.window("Sample")
    assert first.xwindow.id != second.xwindow.id
    # The second window covers the first, as a window manager leaves it too.
    first.activate()
    first.control("Edit1").type("een")
    first.control("Edit1").wait_text("een")
    assert second.control("Edit1").text == ""
    second.close()
    assert other.wait_exit() == 0 and app.running


def test_wait_until_returns_the_value_and_explains_a_timeout():
    assert wait_until(lambda: 42, timeout=0.1) == 42
    with pytest.raises(WaitTimeout, match=r"the moon \(last value: 0\)"):
        wait_until(lambda: 0, timeout=0.05, what="the moon")
    with pytest.raises(WaitTimeout, match="last error: ZeroDivisionError"):
        wait_until(lambda: 1 / 0, timeout=0.05, what="a division")


def test_timeouts_stretch_by_e2e_timeout_scale(monkeypatch):
    monkeypatch.setenv("E2E_TIMEOUT_SCALE", "2.5")
    assert scaled(4) == 10
    with pytest.raises(WaitTimeout, match=r"timed out after 0\.25 s"):
        wait_until(lambda: 0, timeout=0.1)
    monkeypatch.delenv("E2E_TIMEOUT_SCALE")
    assert scaled(4) == 4


INNER_TEST = textwrap.dedent("""
    EXE_ENV = "SAMPLE_EXE"

    def test_inner(app):
        window = app.window("Sample")
        window.control("Edit1").type("x")
        assert {must_pass}
        window.control("Edit1").wait_text("x")
""")


@pytest.mark.parametrize("warn, must_pass, passes, expected", [
    ("", "True", True, "1 passed"),
    ("warning", "True", False, "Gtk-WARNING **: "),
    ("critical", "True", False, "died of signal 5"),
    ("", "False", False, "1 failed"),
])
def test_teardown_fails_on_toolkit_problems_and_keeps_artifacts(tmp_path, warn, must_pass,
                                                                passes, expected):
    (tmp_path / "test_inner.py").write_text(INNER_TEST.format(must_pass=must_pass))
    artifacts = tmp_path / "artifacts"
    env = dict(os.environ, PYTHONPATH=str(HARNESS_DIR), SAMPLE_WARN=warn,
               E2E_ARTIFACTS_DIR=str(artifacts))
    run = subprocess.run([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider",
                          "-p", "harness.plugin", "test_inner.py"],
                         cwd=tmp_path, env=env, capture_output=True, text=True,
                         timeout=scaled(120))
    report = run.stdout + run.stderr
    assert (run.returncode == 0) == passes, report
    assert expected in report, report
    stem = artifacts / "test_inner__test_inner"
    assert stem.with_suffix(".log").exists() != passes
    assert stem.with_suffix(".png").exists() != passes
    if warn:
        log = stem.with_suffix(".log").read_text()
        assert {"warning": "Gtk-WARNING", "critical": "Gtk-CRITICAL"}[warn] in log


# -- under a window manager, with themes ------------------------------------

openbox = pytest.mark.window_manager("openbox")


def contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


@openbox
def test_under_openbox_the_window_sits_in_its_frame_and_has_the_focus(app, main, display):
    assert display.window_manager == "openbox"
    frame, client = main.frame_geometry, main.geometry
    assert frame != client and contains(frame, client)
    assert frame[1] < client[1], "a title bar above the client area"
    # gail reports the frame; a control's extents stay inside the client area.
    assert main.extents == frame
    assert contains(client, main.control("Edit1").extents)
    assert [w.id for w in display.stacking(app.pid)] == [main.xwindow.id]
    wait_until(lambda: display.active_window() == main.xwindow.id,
               what="openbox to activate the new window")
    assert "_NET_WM_ACTION_CLOSE" in main.allowed_actions
    assert main.window_types == ["_NET_WM_WINDOW_TYPE_NORMAL"]
    assert main.transient_for is None


@openbox
def test_under_openbox_a_message_box_is_a_modal_transient_dialog_on_top(app, main, display):
    app.menu("Bestand", "Open dialog")
    dialog = app.wait_dialog()
    assert dialog.transient_for == main.xwindow.id
    assert dialog.window_types[0] == "_NET_WM_WINDOW_TYPE_DIALOG"
    assert "_NET_WM_STATE_MODAL" in dialog.wm_state
    assert display.stacking(app.pid)[-1].id == dialog.xwindow.id
    dialog.close()
    dialog.wait_closed()
    main.control("Label1").wait_text(f"response {GTK_RESPONSE_DELETE_EVENT}")


@openbox
def test_close_through_openbox_ends_the_program(app, main):
    main.close()
    assert app.wait_exit() == 0


@openbox
def test_resize_and_move_through_openbox_keep_to_the_size_hints(main):
    assert main.resize(500, 400) == (500, 400)
    assert main.geometry[2:] == (500, 400)
    hints = main.normal_hints
    assert hints["max_size"] is None
    assert main.resize(50, 50) == hints["min_size"], "openbox holds the minimum size"
    client = main.move(300, 200)
    assert main.frame_geometry[:2] == (300, 200)
    assert client == main.geometry and client[:2] > (300, 200)


@openbox
def test_activate_under_openbox_raises_a_covered_window(app, start_app, display):
    other = start_app(os.environ[EXE_ENV])
    first, second = app.window("Sample"), other.window("Sample")
    wait_until(lambda: display.active_window() == second.xwindow.id,
               what="openbox to activate the later window")
    first.activate()
    assert display.stacking()[-1].id == first.xwindow.id
    first.control("Edit1").type("een")
    first.control("Edit1").wait_text("een")
    assert second.control("Edit1").text == ""


@openbox
def test_minimize_through_openbox_and_activate_again(app, main):
    main.minimize()
    assert main.iconic and "_NET_WM_STATE_HIDDEN" in main.wm_state
    assert not main.is_open and app.windows() == []
    main.activate()
    assert not main.iconic and main.is_open


def window_background(main):
    """A pixel of the window's own background: right of the button row."""
    x, y, w, h = main.geometry
    bx, by, bw, bh = main.control("Button1").extents
    return main.app.pixel(x + w - 5, by + bh // 2)


def dark(rgb):
    return sum(rgb) < 3 * 128


@pytest.mark.app_theme("Greybird-dark")
def test_app_theme_marker_reaches_the_program(app, main):
    with open(f"/proc/{app.pid}/environ", "rb") as environ:
        variables = environ.read().split(b"\0")
    assert b"GTK2_RC_FILES=/usr/share/themes/Greybird-dark/gtk-2.0/gtkrc" in variables
    assert dark(window_background(main))


def test_default_theme_sets_no_rc_file(app, main):
    assert "GTK2_RC_FILES" not in app.env
    assert not dark(window_background(main))


def test_a_theme_without_a_gtk2_rc_file_fails_clearly(start_app):
    with pytest.raises(AssertionError, match="no GTK 2 rc file"):
        start_app(theme="No-Such-Theme")


@openbox
def test_reload_theme_restyles_a_running_program(start_app, tmp_path):
    rc = tmp_path / "gtkrc"
    rc.write_text("")
    app = start_app(env={"GTK2_RC_FILES": str(rc)})
    main = app.window("Sample")
    wait_until(lambda: not dark(window_background(main)), what="the default theme drawn")
    stamp = rc.stat().st_mtime + 2  # GTK compares whole seconds
    rc.write_text('include "/usr/share/themes/Greybird-dark/gtk-2.0/gtkrc"\n')
    os.utime(rc, (stamp, stamp))
    # GTK 2 does not watch its rc files: only the message makes it look.
    with pytest.raises(WaitTimeout):
        wait_until(lambda: dark(window_background(main)), timeout=0.5)
    app.reload_theme()
    wait_until(lambda: dark(window_background(main)), what="the dark theme drawn")


INNER_WM_TEST = textwrap.dedent("""
    import pytest

    def test_e2e_wm_applies(display):
        assert display.window_manager == "openbox"
        assert display.root.get_full_property(
            display.atom("_NET_SUPPORTING_WM_CHECK"), 0) is not None

    @pytest.mark.window_manager(None)
    def test_marker_overrides(display):
        assert display.window_manager is None
        assert display.root.get_full_property(
            display.atom("_NET_SUPPORTING_WM_CHECK"), 0) is None
""")


def test_e2e_wm_runs_every_test_under_the_window_manager(tmp_path):
    (tmp_path / "test_inner.py").write_text(INNER_WM_TEST)
    env = dict(os.environ, PYTHONPATH=str(HARNESS_DIR), E2E_WM="openbox",
               E2E_ARTIFACTS_DIR=str(tmp_path / "artifacts"))
    run = subprocess.run([sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider",
                          "-p", "harness.plugin", "test_inner.py"],
                         cwd=tmp_path, env=env, capture_output=True, text=True,
                         timeout=scaled(120))
    report = run.stdout + run.stderr
    assert run.returncode == 0 and "2 passed" in report, report
