"""What a desktop test runs under: GTK 2 themes and window managers.

THEMES: E2E_THEMES (names of /usr/share/themes, blank separated; "Default" is the toolkit's own
look), else the default, an image-drawn and a dark one.
MANAGERS: E2E_MANAGERS (names the harness knows, see xserver.WINDOW_MANAGERS), else openbox and
metacity, which differ in what they honour of a window's hints and in how they hand on the focus.
"""
import os

THEMES = os.environ.get("E2E_THEMES", "Default Adwaita Greybird-dark").split()
MANAGERS = os.environ.get("E2E_MANAGERS", "openbox metacity").split()
