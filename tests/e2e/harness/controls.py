"""Controls as a user sees them: found over AT-SPI, driven with real X input."""
from .waiting import wait_until

WINDOW_ROLES = ("frame", "dialog", "alert", "window", "file chooser", "color chooser")
LIST_ROLES = ("table", "tree table", "list", "tree", "list box")
ROW_ROLES = ("table cell", "list item", "tree item")


def role_of(acc):
    return acc.get_role_name()


def children(acc):
    return acc.get_children()


def descendants(acc):
    """Depth-first, in the order the toolkit lists them."""
    stack = list(reversed(children(acc)))
    while stack:
        node = stack.pop()
        yield node
        stack.extend(reversed(children(node)))


def states_of(acc):
    return acc.get_states()


def extents_of(acc):
    return acc.get_extents()


def text_of(acc):
    """Text of an entry or label (Text interface), else the name (buttons)."""
    return acc.get_text() if acc.has_text() else acc.get_name()


class Control:
    """One accessible object of a program, with the program it belongs to.

    `window` is the top-level Window it was found in (None for the window
    itself and for menu entries, which live in their own popup windows).
    """

    def __init__(self, app, acc, window=None):
        self.app = app
        self.acc = acc
        self.window = window

    def __eq__(self, other):
        return isinstance(other, Control) and self.acc == other.acc

    def __hash__(self):
        return hash(self.acc)

    def __repr__(self):
        try:
            return f"<{self.role} id={self.id!r} name={self.name!r}>"
        except Exception:  # noqa: BLE001 - the object may be gone
            return "<defunct accessible>"

    # -- identity ---------------------------------------------------------
    @property
    def id(self):
        return self.acc.get_accessible_id() or ""

    @property
    def name(self):
        return self.acc.get_name() or ""

    @property
    def role(self):
        return role_of(self.acc)

    # -- reading ----------------------------------------------------------
    @property
    def text(self):
        """Text of an entry or label (Text interface), else the name (buttons)."""
        return text_of(self.acc)

    @property
    def states(self):
        """State names as AT-SPI spells them: 'focused', 'sensitive', 'checked', ..."""
        return states_of(self.acc)

    def has_state(self, name):
        return name in self.states

    focused = property(lambda self: "focused" in self.states)
    enabled = property(lambda self: {"enabled", "sensitive"} <= self.states)
    checked = property(lambda self: "checked" in self.states)
    selected = property(lambda self: "selected" in self.states)
    showing = property(lambda self: "showing" in self.states)
    visible = property(lambda self: "visible" in self.states)
    editable = property(lambda self: "editable" in self.states)

    @property
    def extents(self):
        """(x, y, width, height) on the screen."""
        return extents_of(self.acc)

    def text_extents(self, start=0, end=None):
        """(x, y, width, height) on the screen of the shown text (or a part of it)."""
        if end is None:
            end = len(self.text)
        return self.acc.get_range_extents(start, end)

    @property
    def on_screen(self):
        box = self.extents
        return box is not None and box[2] > 0 and box[3] > 0 and box[0] >= 0 and box[1] >= 0

    def point(self, offset=None):
        """Screen point at `offset` (dx, dy) from the top-left, else the centre."""
        x, y, w, h = self.extents
        if offset is None:
            return x + w // 2, y + h // 2
        dx, dy = offset
        return x + (dx if dx >= 0 else w + dx), y + (dy if dy >= 0 else h + dy)

    def children(self):
        return [Control(self.app, c, self.window) for c in children(self.acc)]

    def descendants(self):
        return [Control(self.app, c, self.window) for c in descendants(self.acc)]

    def rows(self):
        """Rows of a list or table: [Row(texts, selected)], headers left out."""
        if self.acc.has_table():
            n_rows, n_columns = self.acc.table_size()
            result = []
            for r in range(n_rows):
                cells = [self.acc.table_cell(r, c) for c in range(n_columns)]
                result.append(Row([text_of(c) if c else "" for c in cells],
                                  bool(self.acc.table_row_selected(r))))
            return result
        return [Row([text_of(c)], "selected" in states_of(c))
                for c in children(self.acc) if role_of(c) in ROW_ROLES]

    def row_texts(self):
        return [" | ".join(r.cells) for r in self.rows()]

    def selected_rows(self):
        return [i for i, r in enumerate(self.rows()) if r.selected]

    def row(self, index):
        """The accessible of row `index` (its first cell), for clicking."""
        if self.acc.has_table():
            return Control(self.app, self.acc.table_cell(index, 0), self.window)
        items = [c for c in children(self.acc) if role_of(c) in ROW_ROLES]
        return Control(self.app, items[index], self.window)

    def pixel(self, offset=None):
        """(r, g, b) of the screen pixel at `offset`, default the centre."""
        return self.app.display.pixel(*self.point(offset))

    # -- input ------------------------------------------------------------
    def click(self, offset=None, button=1, modifiers=(), repeat=1):
        x, y = self.point(offset)
        self.app.click_at(x, y, button=button, modifiers=modifiers, repeat=repeat)
        return self

    def double_click(self, offset=None):
        return self.click(offset, repeat=2)

    def ctrl_click(self, offset=None):
        return self.click(offset, modifiers=("ctrl",))

    def shift_click(self, offset=None):
        return self.click(offset, modifiers=("shift",))

    def hover(self, offset=None):
        self.app.move_to(*self.point(offset))
        return self

    def type(self, text, click=True):
        """Click into the field (unless told not to), then type real key presses."""
        if click:
            self.click()
            wait_until(lambda: self.focused, timeout=5, what=f"{self!r} to take the focus")
        self.app.type(text)
        return self

    def set_text(self, text):
        """Replace the text through EditableText, no key presses (a fallback)."""
        self.acc.set_text_contents(text)
        return self

    def grab_focus(self):
        self.acc.grab_focus()
        return self

    def wait_text(self, expected, timeout=5.0):
        """Wait until the control's text equals `expected`; return it."""
        wait_until(lambda: self.text == expected, timeout=timeout,
                   what=lambda: f"{self!r} to read {expected!r} (reads {self._safe_text()!r})")
        return expected

    def _safe_text(self):
        try:
            return self.text
        except Exception as error:  # noqa: BLE001
            return f"<{error}>"

    def wait_state(self, name, present=True, timeout=5.0):
        wait_until(lambda: (name in self.states) == present, timeout=timeout,
                   what=f"{self!r} to {'get' if present else 'lose'} state {name!r}")
        return self


class Row:
    def __init__(self, cells, selected):
        self.cells = cells
        self.selected = selected

    @property
    def text(self):
        return " | ".join(self.cells)

    def __repr__(self):
        return f"Row({self.cells!r}, selected={self.selected})"

    def __eq__(self, other):
        return isinstance(other, Row) and (self.cells, self.selected) == (other.cells, other.selected)
