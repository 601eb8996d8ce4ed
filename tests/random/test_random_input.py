"""Seeded random input against one program, then a task it must still do right.

The program is E2E_EXE (CTest sets it); its file name picks the main window and the task.
RANDOM_EVENTS (default 2000) events per seed, RANDOM_SEEDS a comma-separated list of seeds
(default "1"); a seed of "random" draws one and prints it. The program may end (status 0 only)
and is then started again; warnings, criticals, sanitizer reports and other exit statuses fail.
"""
import os
import random
import re

import pytest

from harness import wait_until
from harness.plugin import artifacts_dir
from random_user import RandomUser

PROGRAM = os.path.basename(os.environ.get("E2E_EXE", ""))
MAIN_TITLES = {"lexomat": "Lexomat", "somnix": "Somnix", "verkado": "Verkado"}
WRONG = "Het juiste antwoord moet zijn: "
DRILLS = {"Nederlands - Engels": ("Label5", "Label6"), "Engels - Nederlands": ("Label5", "Label6"),
          "Nederlands - Duits": ("Label3", "Label4"), "Duits - Nederlands": ("Label3", "Label4")}


def seeds():
    text = os.environ.get("RANDOM_SEEDS", "1")
    result = []
    for item in text.split(","):
        item = item.strip()
        if item == "random":
            result.append(random.SystemRandom().randrange(1, 1_000_000))
        elif item:
            result.append(int(item))
    return result


def event_count():
    return int(os.environ.get("RANDOM_EVENTS", "2000"))


# Sanitizer runs: GTK keeps caches until exit, so leaks are not counted; the first report ends
# the program with a visible status.
SANITIZER_ENV = {"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"),
                 "UBSAN_OPTIONS": os.environ.get("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")}


def clear_and_type(app, field, text):
    field.click()
    field.wait_state("focused")
    app.key("ctrl+a", "BackSpace")
    field.wait_text("")
    app.type(text)
    field.wait_text(text)


def somnix_adds(app):
    window = app.window("Somnix", role="frame")
    clear_and_type(app, window.control("Edit1"), "2")
    clear_and_type(app, window.control("Edit2"), "3")
    window.control("Button1").click()
    window.control("Label4").wait_text("5")
    assert app.no_dialog()


def verkado_totals(app):
    window = app.window("Verkado", role="frame")
    basket = window.control("ListBox1")
    window.control("Button6").click()
    wait_until(lambda: basket.rows() == [], what="an empty basket")
    for _ in range(2):
        before = len(basket.rows())
        window.control("Button2").click()
        wait_until(lambda: len(basket.rows()) == before + 1, what="a row from Bestel 2")
    window.control("Button3").click()
    wait_until(lambda: len(basket.rows()) == 3, what="a row from Bestel 3")
    window.control("Button7").click()
    window.control("Label17").wait_text("€ 1.85")


def lexomat_counts_a_right_answer(app):
    title = "Nederlands - Engels"
    right_id, wrong_id = DRILLS[title]
    main = app.window("Lexomat", role="frame")
    main.activate()
    app.menu("Taal", title, window=main)
    drill = app.window(title, role="frame")
    drill.activate()
    answer = drill.control("Edit2", "text")
    right, wrong = drill.control(right_id, "label"), drill.control(wrong_id, "label")
    counts = int(right.text), int(wrong.text)

    # A wrong answer shows the right one.
    clear_and_type(app, answer, "xq")
    drill.control("Button1", "push button").click()
    box = app.wait_dialog()
    match = re.fullmatch(re.escape(WRONG) + "(.+)", box.text, re.S)
    assert match, f"unexpected message {box.text!r}"
    app.key("Return")
    box.wait_closed()
    wrong.wait_text(str(counts[1] + 1))

    clear_and_type(app, answer, match.group(1))
    drill.control("Button1", "push button").click()
    box = app.wait_dialog()
    assert box.text == "Goed geantwoord!"
    app.key("Return")
    box.wait_closed()
    right.wait_text(str(counts[0] + 1))
    assert wrong.text == str(counts[1] + 1)


SCENARIOS = {"lexomat": lexomat_counts_a_right_answer, "somnix": somnix_adds,
             "verkado": verkado_totals}


@pytest.mark.parametrize("seed", seeds())
def test_random_input_then_a_known_task(start_app, display, seed, request):
    if PROGRAM not in MAIN_TITLES:
        pytest.fail(f"E2E_EXE names no known program: {PROGRAM!r}", pytrace=False)
    display.move(1, 1)
    user = RandomUser(lambda: start_app(env=SANITIZER_ENV, timeout=60),
                      MAIN_TITLES[PROGRAM], seed, menus=PROGRAM == "lexomat",
                      log_path=str(artifacts_dir() / f"random_{PROGRAM}_seed{seed}.events"))
    user.run(event_count())
    user.tidy()
    SCENARIOS[PROGRAM](user.app)
    print(f"{PROGRAM}: seed {seed}, {user.index} events, {user.restarts} restarts, "
          f"{user.boxes_answered} boxes answered, popup menus open in {user.popups_seen} batches")
