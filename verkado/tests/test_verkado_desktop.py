"""verkado on a desktop: what the window tells a window manager, how themes paint its tiles,
and where its frames and bevels lie."""
import pytest

from harness.pixels import hint_and_typed_contrast, ink_box, region
from harness.themes import THEMES
from test_verkado_e2e import BARE_WINDOW, TILE_BACKGROUND, TILES, Highlight, OrderWindow

EXE_ENV = "VERKADO"
WIDTH, HEIGHT = 628, 595


@pytest.fixture
def verkado(display, start_app):
    display.move(1, 1)
    return OrderWindow(start_app())


@pytest.mark.window_manager("openbox")
def test_dialog_frame_can_be_minimised_but_not_resized_or_maximised(verkado):
    window = verkado.win
    actions = window.allowed_actions
    assert {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"} <= actions
    assert not actions & {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                          "_NET_WM_ACTION_MAXIMIZE_VERT"}
    assert window.resize(400, 300) == (WIDTH, HEIGHT)
    window.minimize()
    assert window.iconic


def test_no_tile_lights_up_under_a_pointer_resting_where_the_window_appears(display, start_app):
    # Centred on the screen: tile 4's background is where the pointer waits.
    screen = display.x.screen()
    left = (screen.width_in_pixels - WIDTH) // 2
    top = (screen.height_in_pixels - HEIGHT) // 2
    tx, ty = TILES[4]
    display.move(left + tx + TILE_BACKGROUND[0], top + ty + TILE_BACKGROUND[1])
    verkado = OrderWindow(start_app())
    highlight = Highlight(verkado)
    verkado.sync()
    assert highlight.lit() == set()
    # The first real movement lights it.
    verkado.app.move_to(*verkado.at(tx + TILE_BACKGROUND[0] - 3, ty + TILE_BACKGROUND[1]))
    highlight.expect({4}, "tile 4 after a movement")


def test_summary_frame_client_area_and_one_pixel_tile_bevels(verkado, display):
    gx, gy, gw, gh = verkado["GroupBox1"].extents
    assert (gw, gh) == (249, 121)
    # One pixel in from the left, a caption band of 21 above: the labels sit where stored.
    for name, (left, top) in {"Label12": (5, 8), "Label14": (5, 72), "Label17": (136, 72)}.items():
        x, y, _, _ = verkado[name].extents
        assert (x - gx, y - gy) == (1 + left, 21 + top), name

    tx, ty = TILES[1]
    rest = display.pixel(*verkado.at(tx + TILE_BACKGROUND[0], ty + TILE_BACKGROUND[1]))
    right, bottom = tx + 175, ty + 215
    edge = display.pixel(*verkado.at(right, ty + 100))
    assert edge != rest and display.pixel(*verkado.at(right - 1, ty + 100)) == rest
    edge = display.pixel(*verkado.at(tx + 100, bottom))
    assert edge != rest and display.pixel(*verkado.at(tx + 100, bottom - 1)) == rest
    assert display.pixel(*verkado.at(tx + 1, ty + 100)) == rest
    assert display.pixel(*verkado.at(tx + 100, ty + 1)) == rest


@pytest.mark.parametrize("theme", THEMES)
def test_tile_highlight_shows_under_every_theme(display, start_app, theme):
    display.move(1, 1)
    verkado = OrderWindow(start_app(theme=theme))
    highlight = Highlight(verkado)
    assert highlight.lit() == set()
    tx, ty = TILES[2]
    verkado.app.move_to(*verkado.at(tx + TILE_BACKGROUND[0], ty + TILE_BACKGROUND[1]))
    highlight.expect({2}, "tile 2")
    verkado.app.move_to(*verkado.at(*BARE_WINDOW))
    highlight.expect(set(), "the bare window")


@pytest.mark.parametrize("theme", THEMES)
def test_bestel_captions_fit_their_buttons_under_every_theme(display, start_app, theme):
    verkado = OrderWindow(start_app(theme=theme))
    for tile in TILES:
        x, y, width, height = verkado[f"Button{tile}"].extents
        assert (width, height) == (75, 25)
        ink = ink_box(region(display, x + 3, y + 3, width - 6, height - 6))
        # "Bestel" in the 10-point default face: the B and the l stand 10 pixels tall.
        assert ink is not None and ink[3] >= 10, (tile, ink)


@pytest.mark.parametrize("theme", THEMES)
def test_hints_read_on_their_fields_and_are_fainter_than_typed_text(display, start_app, theme):
    verkado = OrderWindow(start_app(theme=theme))
    hints, typed = hint_and_typed_contrast(display, [verkado["Edit1"], verkado["Edit2"]], "Jan")
    assert all(3 <= hint < typed for hint in hints), (hints, typed)
