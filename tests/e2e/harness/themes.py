"""The GTK 2 themes a desktop test runs under: E2E_THEMES (names of /usr/share/themes, blank
separated; "Default" is the toolkit's own look), else the default, an image-drawn and a dark one."""
import os

THEMES = os.environ.get("E2E_THEMES", "Default Adwaita Greybird-dark").split()
