"""A small AT-SPI client speaking D-Bus directly (GDBus), without libatspi.

libatspi does not suit a test harness: it binds a process to one bus for
good (atspi_exit() then atspi_init() leaves its object registry destroyed),
and with caching off its event handlers make nested D-Bus calls that
deadlock inside libdbus about one run in three. Plain method calls on a
private connection have neither problem, need no main loop, and read every
value fresh from the program.
"""
from gi.repository import Gio, GLib

from .waiting import scaled

ROOT_PATH = "/org/a11y/atspi/accessible/root"
REGISTRY = "org.a11y.atspi.Registry"
# A busy program (an emulated one especially) may take a while to answer.
CALL_TIMEOUT_MS = 5000

STATE_NAMES = (
    "invalid active armed busy checked collapsed defunct editable enabled expandable expanded "
    "focusable focused has-tooltip horizontal iconified modal multi-line multiselectable opaque "
    "pressed resizable selectable selected sensitive showing single-line stale transient "
    "vertical visible manages-descendants indeterminate required truncated animated "
    "invalid-entry supports-autocompletion selectable-text is-default visited checkable "
    "has-popup read-only").split()


class AccessibilityBus:
    """A connection to one AT-SPI bus."""

    def __init__(self, address):
        flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
                 | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def close(self):
        self.connection.close_sync(None)

    def call(self, name, path, interface, method, args=None, reply_type=None):
        params = GLib.Variant(args[0], args[1]) if args else None
        reply = self.connection.call_sync(
            name, path, interface, method, params,
            GLib.VariantType(reply_type) if reply_type else None,
            Gio.DBusCallFlags.NONE, int(scaled(CALL_TIMEOUT_MS)), None)
        return reply.unpack() if reply is not None else ()

    def desktop(self):
        return Accessible(self, REGISTRY, ROOT_PATH)

    def process_id(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                         "GetConnectionUnixProcessID", ("(s)", (name,)), "(u)")[0]


class Accessible:
    """A reference to one object of one program: (bus name, object path)."""

    def __init__(self, bus, name, path):
        self.bus = bus
        self.name_on_bus = name
        self.path = path

    def __eq__(self, other):
        return isinstance(other, Accessible) and (self.name_on_bus, self.path) == (
            other.name_on_bus, other.path)

    def __hash__(self):
        return hash((self.name_on_bus, self.path))

    def __repr__(self):
        return f"Accessible({self.name_on_bus}{self.path})"

    def _call(self, interface, method, args=None, reply_type=None):
        return self.bus.call(self.name_on_bus, self.path, f"org.a11y.atspi.{interface}", method,
                             args, reply_type)

    def _property(self, interface, prop):
        return self.bus.call(self.name_on_bus, self.path, "org.freedesktop.DBus.Properties", "Get",
                             ("(ss)", (f"org.a11y.atspi.{interface}", prop)), "(v)")[0]

    def _ref(self, pair):
        name, path = pair
        if path == "/org/a11y/atspi/null":
            return None
        return Accessible(self.bus, name, path)

    # -- Accessible -------------------------------------------------------
    def get_name(self):
        return self._property("Accessible", "Name")

    def get_accessible_id(self):
        return self._property("Accessible", "AccessibleId")

    def get_role_name(self):
        return self._call("Accessible", "GetRoleName", reply_type="(s)")[0]

    def get_states(self):
        low, high = self._call("Accessible", "GetState", reply_type="(au)")[0]
        bits = low | (high << 32)
        return {name for i, name in enumerate(STATE_NAMES) if bits & (1 << i)}

    def get_interfaces(self):
        return set(self._call("Accessible", "GetInterfaces", reply_type="(as)")[0])

    def get_child_count(self):
        return self._property("Accessible", "ChildCount")

    def get_children(self):
        return [c for c in map(self._ref, self._call("Accessible", "GetChildren",
                                                       reply_type="(a(so))")[0]) if c]

    def get_parent(self):
        return self._ref(self._property("Accessible", "Parent"))

    def get_locale(self):
        """The program's message locale, as its toolkit reports it."""
        return self._property("Accessible", "Locale")

    def get_process_id(self):
        return self.bus.process_id(self.name_on_bus)

    # -- Component --------------------------------------------------------
    def get_extents(self):
        """(x, y, width, height) in screen coordinates, or None."""
        if "org.a11y.atspi.Component" not in self.get_interfaces():
            return None
        return tuple(self._call("Component", "GetExtents", ("(u)", (0,)), "((iiii))")[0])

    def grab_focus(self):
        return self._call("Component", "GrabFocus", reply_type="(b)")[0]

    # -- Text, EditableText ------------------------------------------------
    def has_text(self):
        return "org.a11y.atspi.Text" in self.get_interfaces()

    def get_text(self):
        count = self._property("Text", "CharacterCount")
        return self._call("Text", "GetText", ("(ii)", (0, count)), "(s)")[0]

    def get_range_extents(self, start, end):
        """(x, y, width, height) on the screen of characters start..end."""
        return tuple(self._call("Text", "GetRangeExtents", ("(iiu)", (start, end, 0)),
                                "(iiii)"))

    def set_text_contents(self, text):
        if "org.a11y.atspi.EditableText" not in self.get_interfaces():
            raise AssertionError(f"{self!r} has no editable text")
        return self._call("EditableText", "SetTextContents", ("(s)", (text,)), "(b)")[0]

    # -- Table ------------------------------------------------------------
    def has_table(self):
        return "org.a11y.atspi.Table" in self.get_interfaces()

    def table_size(self):
        return self._property("Table", "NRows"), self._property("Table", "NColumns")

    def table_cell(self, row, column):
        return self._ref(self._call("Table", "GetAccessibleAt", ("(ii)", (row, column)),
                                    "((so))")[0])

    def table_row_selected(self, row):
        return self._call("Table", "IsRowSelected", ("(i)", (row,)), "(b)")[0]
