"""The built lexomat, driven with real X input and read back through AT-SPI."""
import pytest

from harness import stays, wait_until

EXE_ENV = "LEXOMAT"
SCREEN_W, SCREEN_H = 1280, 1024

# The word table as the user must answer it: (English, Dutch, German).
WORDS = [
    ("above", "boven", "oben"), ("angry", "boos", "böse"), ("armed", "gewapend", "bewaffnet"),
    ("audience", "publiek", "Publikum"), ("battle", "strijd", "Kampf"),
    ("bride", "bruid", "Braut"), ("businessman", "zakenman", "Geschäftsman"),
    ("ceiling", "plafond", "Decke"), ("century", "eeuw", "Jahrhundert"),
    ("countryside", "platteland", "Land"), ("decision", "besluit", "Entscheidung"),
    ("disaster", "ramp", "Katastrophe"), ("drawing", "tekening", "Zeichnung"),
    ("eagle", "adelaar", "Adler"), ("eyebrow", "wenkbrauw", "Augenbraue"),
    ("fearless", "onbevreesd", "furchtlos"), ("future", "toekomst", "Zukunft"),
    ("glove", "handschoen", "Handschuh"), ("guilty", "schuldig", "schuldig"),
    ("handbag", "handtas", "Handtasche"), ("honeymoon", "huwelijksreis", "Hochzeitsreise"),
    ("jail", "gevangenis", "Gefängnis"), ("knife", "mes", "Messer"),
    ("lightning", "bliksem", "Blitz"), ("modest", "bescheiden", "bescheiden"),
    ("obviously", "kennelijk", "anscheinend"), ("reasonable", "redelijk", "ziemlich"),
    ("strength", "kracht", "Kraft"), ("therefore", "daarom", "deshalb"),
    ("victim", "slachtoffer", "Opfer"),
]
EN, NE, DU = 0, 1, 2

QUIT_QUESTION = "Weet u zeker, dat u wilt stoppen met De Lexomat?"
WRONG = "Het juiste antwoord moet zijn: "
WELCOME = ("Hartelijk welkom bij De Lexomat.\n\nM.b.v. De Lexomat kunt u op een makkelijke \n"
           "manier uw woordenkennis van een vreemde taal \nvergroten.\n"
           "Zo wordt een vreemde taal leren weer leuk.\n\nVeel plezier!")
HELP = ("Wanneer u in De Lexomat kiest voor de optie \n"
        "Engels - Nederlands, dan verschijnt er steeds een \n"
        "Engels woord, en moet u de Nederlandse \nvertaling intikken.\n\n"
        "Wanneer u in De Lexomat kiest voor de optie \n"
        "Nederlands - Engels, dan verschijnt er steeds een \n"
        "Nederlands woord en moet u de Engelse vertaling \nintikken.")


class Drill:
    """One direction: its menu entry and window title, its lists and its count labels."""

    def __init__(self, title, shown, expected, right_label, wrong_label, first_focus):
        self.title = title
        self.shown = shown
        self.expected = expected
        self.right_label = right_label
        self.wrong_label = wrong_label
        self.first_focus = first_focus

    def __repr__(self):
        return self.title

    def answer_for(self, word):
        rows = [row for row in WORDS if row[self.shown] == word]
        assert len(rows) == 1, f"{word!r} is no word of the {self.title} drill"
        return rows[0][self.expected]


DUTCH_ENGLISH = Drill("Nederlands - Engels", NE, EN, "Label5", "Label6", "Edit2")
ENGLISH_DUTCH = Drill("Engels - Nederlands", EN, NE, "Label5", "Label6", "Button1")
DUTCH_GERMAN = Drill("Nederlands - Duits", NE, DU, "Label3", "Label4", "Edit1")
GERMAN_DUTCH = Drill("Duits - Nederlands", DU, NE, "Label3", "Label4", "Edit1")
DRILLS = [DUTCH_ENGLISH, ENGLISH_DUTCH, DUTCH_GERMAN, GERMAN_DUTCH]


class DrillWindow:
    def __init__(self, app, drill):
        self.app = app
        self.drill = drill
        self.win = app.window(drill.title, role="frame")
        self.word_field = self.win.control("Edit1", "text")
        self.answer_field = self.win.control("Edit2", "text")
        self.right = self.win.control(drill.right_label, "label")
        self.wrong = self.win.control(drill.wrong_label, "label")

    def word(self):
        return self.word_field.text

    def expected(self):
        return self.drill.answer_for(self.word())

    def counts(self):
        return self.right.text, self.wrong.text

    def type_answer(self, text):
        self.answer_field.type(text)

    def append_to_answer(self, text):
        self.answer_field.click()
        wait_until(lambda: self.answer_field.focused, what="the answer field to take the focus")
        self.app.key("End")
        self.app.type(text)

    def check(self):
        """Press "Controleer" and return the message box it opens."""
        self.win.control("Button1", "push button").click()
        return self.app.wait_dialog()

    def new_word(self):
        self.win.control("Button2", "push button").click()


class Lexomat:
    def __init__(self, app):
        self.app = app
        self.main = app.window("Lexomat", role="frame")

    def main_menu(self, *labels):
        # Drill windows may cover the main window's menu bar; a user would bring it forward.
        self.main.activate()
        self.app.menu(*labels, window=self.main)

    def open_drill(self, drill):
        self.main_menu("Taal", drill.title)
        return DrillWindow(self.app, drill)

    def quit_box(self, window):
        self.app.menu("Bestand", "Afsluiten", window=window)
        box = self.app.wait_dialog("Confirmation")
        assert box.text == QUIT_QUESTION
        assert sorted(b.name for b in box.buttons()) == ["Cancel", "Yes"]
        return box


@pytest.fixture
def lexomat(app):
    return Lexomat(app)


def test_main_window_greets_with_title_owl_and_welcome_text(lexomat):
    main = lexomat.main
    assert main.title == "Lexomat"
    # Under a window manager the frame's corner is where the window was placed.
    assert main.frame_geometry[:2] == (280, 214) and main.geometry[2:] == (404, 322)
    assert main.control("Label1", "label").text == "De Lexomat"
    memo = main.control("Memo1")
    assert memo.text == WELCOME
    assert not memo.enabled
    main.control("UilImage")
    assert lexomat.app.focused_control() is None


@pytest.mark.parametrize("drill", DRILLS, ids=repr)
def test_drill_checks_typed_answers_and_counts_after_the_box(lexomat, drill):
    app = lexomat.app
    w = lexomat.open_drill(drill)
    wait_until(lambda: (app.focused_control() or w.win).id == drill.first_focus,
               what=f"the focus on {drill.first_focus}")
    assert w.counts() == ("0", "0")
    assert w.answer_field.text == ""
    word, expected = w.word(), w.expected()

    w.type_answer(expected)
    box = w.check()
    assert box.text == "Goed geantwoord!"
    assert box.title in ("", None)
    assert w.counts() == ("0", "0"), "the count changed while the box was open"
    app.key("Return")
    box.wait_closed()
    w.right.wait_text("1")
    assert w.wrong.text == "0"

    # A trailing blank makes the answer wrong; Escape dismisses the box like OK.
    w.append_to_answer(" ")
    box = w.check()
    assert box.text == WRONG + expected
    assert box.title == "Error"
    assert w.counts() == ("1", "0"), "the count changed while the box was open"
    app.key("Escape")
    box.wait_closed()
    w.wrong.wait_text("1")
    assert w.right.text == "1"
    assert w.answer_field.text == expected + " "
    assert w.word() == word


def test_empty_and_miscased_answers_are_wrong(lexomat):
    app = lexomat.app
    w = lexomat.open_drill(ENGLISH_DUTCH)
    expected = w.expected()
    box = w.check()
    assert box.text == WRONG + expected
    box.press("OK")
    w.wrong.wait_text("1")
    w.type_answer(expected.capitalize())
    box = w.check()
    assert box.text == WRONG + expected
    box.press("OK")
    w.wrong.wait_text("2")
    assert w.right.text == "0"
    assert app.running


def test_new_word_empties_the_answer_and_keeps_the_counts(lexomat):
    w = lexomat.open_drill(GERMAN_DUTCH)
    w.type_answer("fout")
    w.check().press("OK")
    w.wrong.wait_text("1")
    w.new_word()
    w.answer_field.wait_text("")
    assert w.counts() == ("0", "1")
    w.expected()  # the word on show is a German word of the table


def test_closing_a_drill_and_choosing_it_again_starts_afresh(lexomat):
    app = lexomat.app
    for drill, close in ((DUTCH_ENGLISH, "Sluiten"), (DUTCH_GERMAN, "title bar")):
        w = lexomat.open_drill(drill)
        w.type_answer("fout")
        w.check().press("OK")
        w.wrong.wait_text("1")
        if close == "Sluiten":
            app.menu("Bestand", "Sluiten", window=w.win)
        else:
            w.win.close()
        w.win.wait_closed()
        assert app.running
        again = lexomat.open_drill(drill)
        assert again.counts() == ("0", "0")
        assert again.answer_field.text == ""
        again.expected()


def test_choosing_a_visible_drill_keeps_its_word_answer_and_counts(lexomat):
    w = lexomat.open_drill(ENGLISH_DUTCH)
    word = w.word()
    w.type_answer("half")
    w.check().press("OK")
    w.wrong.wait_text("1")
    same = lexomat.open_drill(ENGLISH_DUTCH)
    assert same.win.xwindow.id == w.win.xwindow.id
    assert same.counts() == ("0", "1")
    assert same.answer_field.text == "half"
    assert same.word() == word


def test_help_window_closes_by_sluiten_and_title_bar_and_opens_again(lexomat):
    app = lexomat.app
    lexomat.main_menu("Help", "Help")
    help_window = app.window("Help", role="frame")
    assert help_window.frame_geometry[:2] == (251, 215) and help_window.geometry[2:] == (430, 273)
    text = help_window.control("RichEdit1")
    assert text.text == HELP
    assert not text.enabled
    wait_until(lambda: (app.focused_control() or help_window).id == "Button1",
               what="the focus on Sluiten")
    help_window.button("Sluiten").click()
    help_window.wait_closed()
    lexomat.main_menu("Help", "Help")
    help_window = app.window("Help", role="frame")
    help_window.close()
    help_window.wait_closed()
    assert app.running
    assert lexomat.main.is_open


def test_about_box_is_modal_centred_and_closes_by_enter_and_title_bar_only(lexomat):
    app = lexomat.app
    lexomat.main_menu("Help", "About")
    about = app.window("About")
    (x, y), (width, height) = about.frame_geometry[:2], about.geometry[2:]
    assert (width, height) == (298, 213)
    assert abs(x - (SCREEN_W - width) // 2) <= 1 and abs(y - (SCREEN_H - height) // 2) <= 1
    assert about.control("ProductName", "label").text == "De Lexomat"
    assert about.control("Version", "label").text == "Version 1.03"
    assert about.control("Comments", "label").text == (
        "De Lexomat is ontwikkeld als hulpmiddel bij het leren van woordjes.")
    wait_until(lambda: (app.focused_control() or about).id == "OKButton", what="the focus on OK")
    app.key("Return")
    about.wait_closed()

    lexomat.main_menu("Help", "About")
    about = app.window("About")
    wait_until(lambda: (app.focused_control() or about).id == "OKButton", what="the focus on OK")
    app.key("Escape")
    assert stays(lambda: about.is_open), "Escape closed the about box"
    about.close()
    about.wait_closed()
    assert app.running


def test_quit_from_the_main_window_cancel_keeps_everything_then_yes_ends(lexomat):
    app = lexomat.app
    w = lexomat.open_drill(DUTCH_ENGLISH)
    word = w.word()
    lexomat.main.activate()
    box = lexomat.quit_box(lexomat.main)
    box.press("Cancel")
    lexomat.main.activate()
    box = lexomat.quit_box(lexomat.main)
    app.key("Escape")
    box.wait_closed()
    assert app.running
    assert w.win.is_open and w.word() == word
    lexomat.main.activate()
    lexomat.quit_box(lexomat.main).press("Yes")
    assert app.wait_exit() == 0


def test_quit_from_a_drill_window_ends_the_program_with_all_its_windows(lexomat):
    app = lexomat.app
    windows = [lexomat.open_drill(drill) for drill in DRILLS]
    lexomat.main_menu("Help", "Help")
    app.window("Help", role="frame")
    english_dutch = windows[1]
    english_dutch.win.activate()  # the later windows overlap it
    english_dutch.type_answer("fout")
    english_dutch.check().press("OK")
    english_dutch.wrong.wait_text("1")
    english_dutch.win.activate()
    lexomat.quit_box(english_dutch.win).press("Cancel")
    assert all(w.win.is_open for w in windows)
    assert english_dutch.counts() == ("0", "1")
    assert english_dutch.answer_field.text == "fout"
    english_dutch.win.activate()
    lexomat.quit_box(english_dutch.win).press("Yes")
    assert app.wait_exit() == 0


def test_closing_the_main_window_ends_the_program_without_a_question(lexomat):
    app = lexomat.app
    w = lexomat.open_drill(DUTCH_GERMAN)
    w.type_answer("fout")
    w.check().press("OK")
    w.wrong.wait_text("1")
    lexomat.main.close()
    assert app.wait_exit() == 0
