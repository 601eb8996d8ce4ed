"""pytest fixtures of the end-to-end harness; load with `-p harness.plugin`.

Fixtures:
  session    the test's own Xvfb, session bus and AT-SPI bus (Session), with
             the window manager of the window_manager marker, else of E2E_WM
  display    that session's X server (XServer): pointer, pixels, Xlib as .x
  start_app  factory: start_app(path=None, env=None, args=(), locale="C.UTF-8",
             theme=<app_theme marker>)
  app        the program named by the test module's EXE_ENV variable (else
             E2E_EXE), started with the app_env/app_locale/app_theme markers applied

After each test every program still running is ended; the test fails if a
program wrote a GLib/GTK/GDK/Pango/ATK warning or critical, or died of a
signal. A failing test leaves <artifacts>/<test>.png and <test>.log.
"""
import os
import re
from pathlib import Path

import pytest

from .app import DEFAULT_LOCALE, start_program
from .session import Session


def artifacts_dir():
    configured = os.environ.get("E2E_ARTIFACTS_DIR")
    return Path(configured) if configured else Path(__file__).resolve().parents[1] / "artifacts"


def pytest_configure(config):
    config.addinivalue_line("markers", "app_env(**env): extra environment for the `app` fixture")
    config.addinivalue_line("markers", "app_locale(name): locale (LANG, LC_ALL) for the `app` fixture")
    config.addinivalue_line("markers", "app_theme(name): GTK 2 theme of /usr/share/themes for "
                            "programs the test starts (None or 'Default': GTK's own)")
    config.addinivalue_line("markers", "window_manager(name): run the test's display under this "
                            "window manager ('openbox', 'metacity', 'xfwm4', 'icewm', "
                            "'fluxbox'; 'weston': the Wayland compositor, programs on its XWayland; None: none, "
                            "whatever E2E_WM says)")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    setattr(item, f"_e2e_report_{report.when}", report)


def window_manager(item):
    """The window_manager marker's, else E2E_WM's ("none" or empty: no manager)."""
    marker = item.get_closest_marker("window_manager")
    name = marker.args[0] if marker else os.environ.get("E2E_WM", "")
    return None if name in (None, "", "none") else name


@pytest.fixture
def session(request):
    world = Session(window_manager=window_manager(request.node))
    yield world
    world.close()


@pytest.fixture
def display(session):
    return session.display


def default_exe(request):
    variable = getattr(request.module, "EXE_ENV", None) or "E2E_EXE"
    path = os.environ.get(variable)
    if not path:
        pytest.fail(f"set {variable} to the program under test (CTest does)", pytrace=False)
    return path


@pytest.fixture
def start_app(request, session):
    apps = []

    theme_marker = request.node.get_closest_marker("app_theme")
    default_theme = theme_marker.args[0] if theme_marker else None

    def start(path=None, env=None, args=(), locale=DEFAULT_LOCALE, wait=True, timeout=10.0,
              theme=default_theme):
        """Start a program on this test's display and track it for teardown."""
        app = start_program(session, path or default_exe(request), env=env, args=args,
                            locale=locale, wait=False, theme=theme)
        apps.append(app)
        if wait:
            app.wait_accessible(timeout)
        return app

    yield start
    _finish(request.node, session.display, apps)


@pytest.fixture
def app(request, start_app):
    env = {}
    for marker in reversed(list(request.node.iter_markers("app_env"))):
        env.update(marker.kwargs)
    locale_marker = request.node.get_closest_marker("app_locale")
    locale = locale_marker.args[0] if locale_marker else DEFAULT_LOCALE
    return start_app(env=env, locale=locale)


def _test_failed(item):
    return any(getattr(getattr(item, f"_e2e_report_{when}", None), "failed", False)
               for when in ("setup", "call"))


def _artifact_stem(item):
    name = f"{Path(str(item.fspath)).stem}__{item.name}"
    return re.sub(r"[^A-Za-z0-9_.=-]+", "_", name)


def _finish(item, display, apps):
    failed = _test_failed(item)
    stem = artifacts_dir() / _artifact_stem(item)
    problems = []
    if failed or any(app.toolkit_problems() for app in apps):
        stem.parent.mkdir(parents=True, exist_ok=True)
        try:
            display.screenshot(stem.with_suffix(".png"))
        except Exception as error:  # noqa: BLE001 - keep the real failure visible
            problems.append(f"(no screenshot: {error})")
    for app in apps:
        ended_by_itself = not app.running
        status = app.stop()
        for line in app.toolkit_problems():
            problems.append(f"{app!r}: {line}")
        if ended_by_itself and status < 0:
            problems.append(f"{app!r} died of signal {-status}")
    if failed or problems:
        stem.parent.mkdir(parents=True, exist_ok=True)
        with open(stem.with_suffix(".log"), "w", encoding="utf-8") as log:
            for app in apps:
                log.write(f"== {app.path} pid {app.pid} exit status {app.returncode}\n")
                log.write(app.output())
            if display.window_manager is not None:
                log.write(f"== {display.window_manager}\n")
                with open(display.wm_log_path, encoding="utf-8", errors="replace") as wm_log:
                    log.write(wm_log.read())
    if problems:
        pytest.fail("program output shows toolkit problems (see "
                    f"{stem.with_suffix('.log')}):\n" + "\n".join(problems), pytrace=False)
