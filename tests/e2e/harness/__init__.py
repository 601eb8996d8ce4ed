"""End-to-end harness for the GTK 2 programs: Xvfb, AT-SPI and real X input.

Tests normally use the pytest fixtures of harness.plugin (`app`,
`start_app`, `session`); the names below are for helpers and type checks.
"""
from .app import DEFAULT_LOCALE, App, start_program
from .controls import Control, Row
from .waiting import StopWaiting, WaitTimeout, scaled, stays, wait_until
from .session import Session
from .windows import Dialog, Window
from .xserver import XServer

__all__ = ["App", "Control", "DEFAULT_LOCALE", "Dialog", "Row", "Session", "StopWaiting",
           "WaitTimeout", "Window", "XServer", "scaled", "start_program", "stays", "wait_until"]
