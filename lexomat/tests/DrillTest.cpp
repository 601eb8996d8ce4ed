/*
 * Tests the Drill template and the row picks without a toolkit. Fake fields and labels hold plain
 * strings, and a lambda records every message box together with the counts and captions seen while
 * it was open. A parameterized suite runs the same checks for all four language directions. Other
 * tests pin byte-exact answers on fixed rows, counts that stop at INT_MAX, and picks that depend
 * only on the clock second.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Drill.h"

namespace {

// Meets Drill's Field needs with a plain string.
struct FakeField {
  std::string text;
  std::string GetText() const { return text; }
  void SetText(const std::string& t) { text = t; }
  void Clear() { text.clear(); }
};

struct FakeLabel {
  std::string caption;
  void SetText(const std::string& t) { caption = t; }
};

// One recorded message box call. right, wrong and both labels are snapshots taken inside the call,
// which lets tests see the state before Drill counts.
struct ShownBox {
  std::string message;
  TMsgDlgType type;
  std::vector<TMsgDlgBtn> buttons;
  long help_context;
  // What the window showed while the box was open.
  int right, wrong;
  std::string right_label, wrong_label;
};

// One drill window made of fakes: its controls, its module's globals and the boxes it showed.
struct FakeWindow {
  // The answer starts non-empty so tests can see that Start and NewWord clear it.
  FakeField word, answer{"left over"};
  // Captions start as the control names, so a caption of "0" shows that Start set it.
  FakeLabel right_label{"Label5"}, wrong_label{"Label6"};
  // These play the module globals. The Drill from DrillOf refers to them and to the controls, so
  // the window must stay alive and in place while that Drill is used.
  int Nummer = 0, AantalGoed = 0, AantalFout = 0;
  std::vector<ShownBox> boxes;

  Drill<FakeField, FakeLabel> DrillOf(const TWordList& shown, const TWordList& expected) {
    return {&word,
            &answer,
            &right_label,
            &wrong_label,
            shown,
            expected,
            {Nummer, AantalGoed, AantalFout},
            [this](const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                   long help_context) {
              boxes.push_back({message, type, buttons, help_context, AantalGoed, AantalFout,
                               right_label.caption, wrong_label.caption});
              // Always answers OK; Check ignores the result either way.
              return mrOk;
            }};
  }
};

struct Direction {
  const char* name;
  const TWordList* shown;
  const TWordList* expected;
};

// kAnswers picks directions by index: 0 is Dutch to English, 1 English to Dutch, 2 Dutch to
// German, 3 German to Dutch.
const Direction kDirections[] = {
    {"DutchEnglish", &NE, &EN},
    {"EnglishDutch", &EN, &NE},
    {"DutchGerman", &NE, &DU},
    {"GermanDutch", &DU, &NE},
};

class DrillDirection : public testing::TestWithParam<Direction> {
protected:
  FakeWindow window;
  // Initialised after window because members initialise in declaration order; GetParam is already
  // available in the fixture's initialisers.
  Drill<FakeField, FakeLabel> drill = window.DrillOf(*GetParam().shown, *GetParam().expected);

  std::string Expected() const { return std::string((*GetParam().expected)[window.Nummer]); }
};

TEST_P(DrillDirection, StartFillsTheTableAndShowsAFreshWordWithZeroCounts) {
  // Empties the lists first, so the test proves that Start refills them.
  ReleaseWordTable();
  // Non-zero counts, so the test proves that Start zeroes them.
  window.AantalGoed = 4;
  window.AantalFout = 9;
  drill.Start();
  ASSERT_GE(window.Nummer, 1);
  ASSERT_LE(window.Nummer, 30);
  EXPECT_FALSE(window.word.text.empty());
  EXPECT_EQ(window.word.text, (*GetParam().shown)[window.Nummer]);
  EXPECT_EQ(window.answer.text, "");
  EXPECT_EQ(window.AantalGoed, 0);
  EXPECT_EQ(window.AantalFout, 0);
  EXPECT_EQ(window.right_label.caption, "0");
  EXPECT_EQ(window.wrong_label.caption, "0");
  EXPECT_TRUE(window.boxes.empty());
}

TEST_P(DrillDirection, RightAnswerIsCountedAfterTheBoxCloses) {
  drill.Start();
  window.answer.text = Expected();
  drill.Check();
  ASSERT_EQ(window.boxes.size(), 1u);
  const ShownBox& box = window.boxes[0];
  EXPECT_EQ(box.message, "Goed geantwoord!");
  EXPECT_EQ(box.type, mtCustom);
  EXPECT_EQ(box.buttons, std::vector<TMsgDlgBtn>{mbOK});
  EXPECT_EQ(box.help_context, 0);
  // Still 0 inside the box: the count rises only after the box returns.
  EXPECT_EQ(box.right, 0);
  EXPECT_EQ(box.right_label, "0");
  EXPECT_EQ(window.AantalGoed, 1);
  EXPECT_EQ(window.right_label.caption, "1");
  EXPECT_EQ(window.AantalFout, 0);
  EXPECT_EQ(window.wrong_label.caption, "0");
  // The answer and the word stay.
  EXPECT_EQ(window.answer.text, Expected());
  EXPECT_EQ(window.word.text, (*GetParam().shown)[window.Nummer]);
}

TEST_P(DrillDirection, EmptyAnswerIsWrongAndNamesTheRightWord) {
  drill.Start();
  // Start cleared the answer, and no word in the table is empty, so the empty answer is wrong.
  drill.Check();
  ASSERT_EQ(window.boxes.size(), 1u);
  const ShownBox& box = window.boxes[0];
  EXPECT_EQ(box.message, "Het juiste antwoord moet zijn: " + Expected());
  EXPECT_EQ(box.type, mtError);
  EXPECT_EQ(box.buttons, std::vector<TMsgDlgBtn>{mbOK});
  EXPECT_EQ(box.help_context, 0);
  EXPECT_EQ(box.wrong, 0);
  EXPECT_EQ(box.wrong_label, "0");
  EXPECT_EQ(window.AantalFout, 1);
  EXPECT_EQ(window.wrong_label.caption, "1");
  EXPECT_EQ(window.AantalGoed, 0);
  EXPECT_EQ(window.right_label.caption, "0");
}

// Checking again with an unchanged answer counts again: two right and three wrong checks give 2
// and 3.
TEST_P(DrillDirection, EveryCheckCountsEvenWithoutAChange) {
  drill.Start();
  window.answer.text = Expected();
  drill.Check();
  drill.Check();
  window.answer.text = Expected() + "x";
  drill.Check();
  drill.Check();
  drill.Check();
  EXPECT_EQ(window.boxes.size(), 5u);
  EXPECT_EQ(window.right_label.caption, "2");
  EXPECT_EQ(window.wrong_label.caption, "3");
}

TEST_P(DrillDirection, NewWordEmptiesTheAnswerAndKeepsTheCounts) {
  drill.Start();
  window.answer.text = "wrong";
  drill.Check();
  window.answer.text = "typed";
  // The counts survive; only the answer is cleared and a new row drawn.
  drill.NewWord();
  EXPECT_EQ(window.answer.text, "");
  EXPECT_EQ(window.word.text, (*GetParam().shown)[window.Nummer]);
  EXPECT_EQ(window.AantalFout, 1);
  EXPECT_EQ(window.wrong_label.caption, "1");
  EXPECT_EQ(window.right_label.caption, "0");
}

TEST_P(DrillDirection, ShowingAgainResetsTheCounts) {
  drill.Start();
  drill.Check();
  // A second Start, as on a new show, zeroes the counts again.
  drill.Start();
  EXPECT_EQ(window.AantalFout, 0);
  EXPECT_EQ(window.wrong_label.caption, "0");
}

// The name callback makes each Direction's name the test suffix, as in
// AllFour/DrillDirection.TestName/DutchEnglish.
INSTANTIATE_TEST_SUITE_P(AllFour, DrillDirection, testing::ValuesIn(kDirections),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Answers on a given row, by exact bytes.
struct AnswerCase {
  Direction direction;
  int row;
  const char* typed;
  bool right;
};

// Row numbers index kRows in Unit6.cpp. Row 1 is above/boven, rows 22 and 2 hold German words with
// an umlaut, and row 7 holds a German compound. Rows 19 and 25 hold words spelled the same in
// Dutch and German.
const AnswerCase kAnswers[] = {
    {kDirections[1], 1, "boven", true},
    {kDirections[1], 1, "Boven", false},
    {kDirections[1], 1, "boven ", false},
    {kDirections[1], 1, " boven", false},
    {kDirections[0], 1, "above", true},
    {kDirections[0], 1, "ABOVE", false},
    {kDirections[2], 22, "Gef\xC3\xA4ngnis", true},
    {kDirections[2], 22, "Gefa\xCC\x88ngnis", false},  // a + combining diaeresis
    {kDirections[2], 22, "Gefangnis", false},
    {kDirections[2], 22, "Gefaengnis", false},
    {kDirections[2], 2, "b\xC3\xB6se", true},
    {kDirections[2], 2, "boese", false},
    {kDirections[2], 7, "Gesch\xC3\xA4" "ftsman", true},
    {kDirections[2], 7, "Gesch\xC3\xA4" "ftsmann", false},
    {kDirections[3], 22, "gevangenis", true},
    {kDirections[3], 22, "Gevangenis", false},
    // The same word in Dutch and German: retyping the shown word is right.
    {kDirections[2], 19, "schuldig", true},
    {kDirections[3], 19, "schuldig", true},
    {kDirections[2], 25, "bescheiden", true},
    {kDirections[3], 25, "bescheiden", true},
    {kDirections[0], 25, "bescheiden", false},
    {kDirections[3], 30, "", false},
};

TEST(DrillAnswers, AreComparedByteForByte) {
  for (const AnswerCase& c : kAnswers) {
    SCOPED_TRACE(std::string(c.direction.name) + " row " + std::to_string(c.row) + " '" +
                 c.typed + "'");
    FakeWindow window;
    auto drill = window.DrillOf(*c.direction.shown, *c.direction.expected);
    drill.Start();
    // Overrides the random row so that Check compares against the chosen one; Start has already
    // filled the lists.
    window.Nummer = c.row;
    window.answer.text = c.typed;
    drill.Check();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].type, c.right ? mtCustom : mtError);
    EXPECT_EQ(window.AantalGoed, c.right ? 1 : 0);
    EXPECT_EQ(window.AantalFout, c.right ? 0 : 1);
    if (!c.right) {
      EXPECT_EQ(window.boxes[0].message,
                "Het juiste antwoord moet zijn: " + std::string((*c.direction.expected)[c.row]));
    }
  }
}

TEST(DrillCounts, StopAtTheLargestCount) {
  FakeWindow window;
  auto drill = window.DrillOf(NE, EN);
  drill.Start();
  // Starts one below INT_MAX. The first wrong answer reaches INT_MAX and the second leaves it
  // there. The expected caption is INT_MAX written out for a 32-bit int.
  window.AantalFout = INT_MAX - 1;
  drill.Check();
  EXPECT_EQ(window.wrong_label.caption, "2147483647");
  drill.Check();
  EXPECT_EQ(window.AantalFout, INT_MAX);
  EXPECT_EQ(window.wrong_label.caption, "2147483647");
}

// Runs `body` with two clock readings around it; retries when a second boundary fell inside.
template <class Body>
void WithinOneSecond(Body body) {
  // body does the clock-dependent work and returns a checker. The checker runs only when std::time
  // read the same second before and after. A second boundary falling inside costs a retry, up to
  // 20 attempts.
  for (int attempt = 0; attempt < 20; ++attempt) {
    const std::time_t before = std::time(nullptr);
    auto result = body();
    if (std::time(nullptr) == before) {
      result(before);
      return;
    }
  }
  FAIL() << "no attempt stayed within one second";
}

TEST(DrillPick, PicksWithinOneSecondAgree) {
  WithinOneSecond([] {
    const int first = PickRow();
    const int second = PickRow();
    return [=](std::time_t now) {
      EXPECT_EQ(first, second);
      // PickRowAt with the same second reproduces what PickRow drew.
      EXPECT_EQ(first, PickRowAt(now));
    };
  });
}

TEST(DrillPick, TwoWindowsOpenedInOneSecondShowTheSameRow) {
  WithinOneSecond([] {
    // Shared pointers keep both windows alive in the checker, which runs after this lambda has
    // returned.
    auto dutch_english = std::make_shared<FakeWindow>();
    auto german_dutch = std::make_shared<FakeWindow>();
    dutch_english->DrillOf(NE, EN).Start();
    german_dutch->DrillOf(DU, NE).Start();
    return [=](std::time_t) {
      EXPECT_EQ(dutch_english->Nummer, german_dutch->Nummer);
      EXPECT_EQ(dutch_english->word.text, NE[dutch_english->Nummer]);
      EXPECT_EQ(german_dutch->word.text, DU[german_dutch->Nummer]);
    };
  });
}

TEST(DrillPick, SameSecondsSameRow) {
  // Deterministic: the same seconds give the same row, 0 included.
  for (std::int64_t seconds : {0LL, 1LL, 1700000000LL, 2000000000LL})
    EXPECT_EQ(PickRowAt(seconds), PickRowAt(seconds)) << seconds;
}

TEST(DrillPick, EveryRowComesUpOverDifferentSeconds) {
  std::set<int> rows;
  const std::int64_t start = 1700000000;
  // 3000 consecutive seconds must hit every row from 1 to 30 at least once and none outside that
  // range.
  for (std::int64_t seconds = start; seconds < start + 3000; ++seconds) {
    const int row = PickRowAt(seconds);
    ASSERT_GE(row, 1);
    ASSERT_LE(row, 30);
    rows.insert(row);
  }
  EXPECT_EQ(rows.size(), 30u);
}

}  // namespace
