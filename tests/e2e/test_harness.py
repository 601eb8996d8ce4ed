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
    assert main.geometry == (100, 80, 360, 320)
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
