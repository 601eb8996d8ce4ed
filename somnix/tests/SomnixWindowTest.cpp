/*
 * Drives the shared Form1 through its click handlers and checks what the window shows. The
 * SomnixWindow fixture clears the form before each test and replaces the message box with a
 * recorder. At the moment each box opens, the recorder saves its message, both field colours and
 * the answer label, then answers OK. Parameterised suites cover successful results and their text,
 * texts that fail to parse in either field, and zero divisors; further tests cover recovery,
 * clearing and a freshly created window. Every fixture test reuses Form1, and SetUp resets only
 * what Button5Click resets, so the module's numbers carry over from test to test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Forms.h"
#include "NumberText.h"
#include "Somnix.h"

namespace {

const std::string kLeftMessage = "Voer a.u.b. een getal in, in het linkerveld.";
const std::string kRightMessage = "Voer a.u.b. een getal in, in het rechterveld.";
const std::string kZeroMessage = "Delen door 0 kan niet.";

// What a message box saw while it was open.
struct SeenBox {
  std::string message;
  // The colours at the moment the box opens show whether the red was cleared before the message
  // and set only after it.
  TColor edit1_color;
  TColor edit2_color;
  std::string result;
};

class SomnixWindow : public testing::Test {
protected:
  void SetUp() override {
    // The test main creates and shows Form1 before RUN_ALL_TESTS, so a null here means that set-up
    // failed.
    ASSERT_NE(Form1, nullptr);
    form = Form1;
    // Clears the texts, the answer and the colours left by the previous test; Getal1, Getal2 and
    // Uitkomst stay as they were.
    form->Button5Click(form->Button5);
    // Each box that would open is recorded in order instead of waiting for a user, so tests can
    // count the boxes and read what the window showed while each was up.
    SetMessageBoxAnswer([this](const MessageBoxRequest& request) {
      boxes.push_back({request.message, form->Edit1->GetColor(), form->Edit2->GetColor(),
                       form->Label4->GetText()});
      return mrOk;
    });
  }
  // The answerer installed in SetUp captures this, and the fixture is destroyed after the test.
  // This replacement captures nothing, so a later box cannot reach a dead fixture.
  void TearDown() override { SetMessageBoxAnswer([](const MessageBoxRequest&) { return mrOk; }); }

  void Fill(const std::string& left, const std::string& right) {
    form->Edit1->SetText(left);
    form->Edit2->SetText(right);
  }
  // Maps an operator character to the button handler that Calculate serves; any other character
  // fails the test at once.
  void Click(char op) {
    switch (op) {
      case '+':
        form->Button1Click(form->Button1);
        break;
      case '-':
        form->Button2Click(form->Button2);
        break;
      case '*':
        form->Button3Click(form->Button3);
        break;
      case '/':
        form->Button4Click(form->Button4);
        break;
      default:
        FAIL() << "no operation " << op;
    }
  }

  TForm1* form = nullptr;
  std::vector<SeenBox> boxes;
};

// ---- results --------------------------------------------------------------------------------

struct ResultCase {
  std::string left;
  char op;
  std::string right;
  std::string shown;
};

// GoogleTest uses this to name the parameter in its output. The left text is cut to 30 characters
// so that the 255-character kOneE254 case stays readable.
void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << '"' << c.left.substr(0, 30) << "\" " << c.op << " \"" << c.right << "\" -> \"" << c.shown
      << '"';
}

class SomnixResult : public SomnixWindow, public testing::WithParamInterface<ResultCase> {};

TEST_P(SomnixResult, ShowsTheResultInGeneralFormat) {
  const ResultCase& c = GetParam();
  Fill(c.left, c.right);
  Click(c.op);
  // The streamed message is only evaluated when the check fails, so front() is only read when a
  // box did open.
  EXPECT_TRUE(boxes.empty()) << boxes.front().message;
  EXPECT_EQ(form->Label4->GetText(), c.shown);
  EXPECT_EQ(form->Edit1->GetColor(), clDefault);
  EXPECT_EQ(form->Edit2->GetColor(), clDefault);
  // The fields keep the text exactly as typed, leading and trailing blanks included.
  EXPECT_EQ(form->Edit1->GetText(), c.left);
  EXPECT_EQ(form->Edit2->GetText(), c.right);
}

// A "1" followed by 254 zeros: 255 characters whose value is 1E254. That is one character shorter
// than k256Chars, which the failure cases expect to be refused.
const std::string kOneE254 = "1" + std::string(254, '0');

// The expected texts show the general format: up to 15 significant digits, so "1234567890123456"
// becomes "1.23456789012346E15". Exponent notation is used from 1E15 up and below 1E-5, so 1e-5
// shows as "0.00001" but 1e-6 as "1E-6". A negative zero shows as "0", and overflow or an invalid
// operation shows as "+Inf", "-Inf" or "Nan".
INSTANTIATE_TEST_SUITE_P(
    Calculations, SomnixResult,
    testing::Values(ResultCase{"2", '+', "3", "5"}, ResultCase{"7", '-', "10", "-3"},
                    ResultCase{"2", '*', "3", "6"}, ResultCase{"1", '/', "4", "0.25"},
                    ResultCase{"1", '/', "3", "0.333333333333333"},
                    ResultCase{"2", '/', "3", "0.666666666666667"},
                    ResultCase{"10", '/', "4", "2.5"}, ResultCase{"0.1", '+', "0.2", "0.3"},
                    ResultCase{"  5 ", '+', "1", "6"}, ResultCase{"\t5", '+', "1\t", "6"},
                    ResultCase{"5.", '+', ".5", "5.5"}, ResultCase{"+5", '-', "-5", "10"},
                    ResultCase{"1e5", '+', "0", "100000"}, ResultCase{"1E+5", '+', "0", "100000"},
                    ResultCase{"1e-5", '+', "0", "0.00001"}, ResultCase{"1e-6", '+', "0", "1E-6"},
                    ResultCase{"1e15", '+', "0", "1E15"},
                    ResultCase{"123456789012345", '+', "0", "123456789012345"},
                    ResultCase{"1234567890123456", '+', "0", "1.23456789012346E15"},
                    ResultCase{kOneE254, '+', "0", "1E254"}, ResultCase{"-0", '+', "-0", "0"},
                    ResultCase{"-0", '*', "5", "0"}, ResultCase{"-5", '+', "5", "0"},
                    ResultCase{"1e400", '+', "1", "+Inf"}, ResultCase{"-1e400", '+', "1", "-Inf"},
                    ResultCase{"inf", '-', "1", "+Inf"}, ResultCase{"1", '/', "INF", "0"},
                    ResultCase{"nan", '+', "1", "Nan"}, ResultCase{"5", '/', "NaN", "Nan"},
                    ResultCase{"100000000000000.5", '+', "0", "100000000000001"},
                    // Overflow and invalid operations give the IEEE result, no error.
                    ResultCase{"1E308", '*', "10", "+Inf"}, ResultCase{"-1E308", '*', "10", "-Inf"},
                    ResultCase{"1E308", '+', "1E308", "+Inf"}, ResultCase{"inf", '-', "inf", "Nan"},
                    ResultCase{"inf", '*', "0", "Nan"}, ResultCase{"inf", '/', "inf", "Nan"},
                    ResultCase{"-1", '/', "inf", "0"}));

// 1e-308 / 1e10 is 1e-318, below the smallest normal double. The check is that such a value stays
// nonzero and is not shown as "0".
TEST_F(SomnixWindow, SubnormalResultsAreKept) {
  Fill("1e-308", "1e10");
  Click('/');
  EXPECT_GT(CurrentSomnixNumbers().Uitkomst, 0.0);
  EXPECT_NE(form->Label4->GetText(), "0");
}

// Each click recomputes from the fields rather than from Uitkomst, so a second "+" still gives 5,
// not a running total.
TEST_F(SomnixWindow, ARepeatedClickGivesTheSameResult) {
  Fill("2", "3");
  Click('+');
  Click('+');
  EXPECT_EQ(form->Label4->GetText(), "5");
  Click('*');
  Click('*');
  EXPECT_EQ(form->Label4->GetText(), "6");
  EXPECT_EQ(CurrentSomnixNumbers().Uitkomst, 6.0);
  EXPECT_TRUE(boxes.empty());
}

// ---- texts that are not numbers -------------------------------------------------------------

struct FailureCase {
  std::string left;
  char op;
  std::string right;
  bool left_is_bad;  // else the right field is the bad one
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << '"' << c.left.substr(0, 30) << "\" " << c.op << " \"" << c.right.substr(0, 30) << '"';
}

class SomnixFailure : public SomnixWindow, public testing::WithParamInterface<FailureCase> {};

TEST_P(SomnixFailure, ReportsTheFieldAndTurnsItRedAfterTheBox) {
  const FailureCase& c = GetParam();
  // A result and numbers from an earlier click that the failure must leave alone.
  Fill("4", "8");
  Click('*');
  ASSERT_EQ(form->Label4->GetText(), "32");
  // Saved so the test can check afterwards which of the three numbers the failed click changed.
  const SomnixNumbers before = CurrentSomnixNumbers();
  // Both fields red from "earlier": the click must clear that before its box opens.
  form->Edit1->SetColor(clRed);
  form->Edit2->SetColor(clRed);

  Fill(c.left, c.right);
  Click(c.op);

  // Exactly one box: a bad left field stops the click before the right field is read.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, c.left_is_bad ? kLeftMessage : kRightMessage);
  EXPECT_EQ(boxes[0].edit1_color, clDefault);
  EXPECT_EQ(boxes[0].edit2_color, clDefault);
  EXPECT_EQ(form->Edit1->GetColor(), c.left_is_bad ? clRed : clDefault);
  EXPECT_EQ(form->Edit2->GetColor(), c.left_is_bad ? clDefault : clRed);
  EXPECT_EQ(form->Label4->GetText(), "32");
  EXPECT_EQ(form->Edit1->GetText(), c.left);
  EXPECT_EQ(form->Edit2->GetText(), c.right);

  const SomnixNumbers after = CurrentSomnixNumbers();
  // A bad right field is found only after the left one has been parsed into Getal1, so Getal1 then
  // holds the parse of the left text.
  if (c.left_is_bad) {
    EXPECT_EQ(after.Getal1, before.Getal1);
  } else {
    EXPECT_EQ(after.Getal1, StrToFloat(c.left));
  }
  EXPECT_EQ(after.Getal2, before.Getal2);
  EXPECT_EQ(after.Uitkomst, before.Uitkomst);
}

// A "1" followed by 255 zeros, 256 characters in all, one more than the kOneE254 case that parses.
const std::string k256Chars = "1" + std::string(255, '0');

// A comma decimal, thousands separators, empty or blank text, hex, a currency sign, a lone
// exponent mark, the word "infinity" and a 256-character number all count as not numbers. In
// contrast, "inf" and "nan" parse in the result cases.
INSTANTIATE_TEST_SUITE_P(
    NotNumbers, SomnixFailure,
    testing::Values(
        FailureCase{"1,5", '+', "1", true}, FailureCase{"1,000.5", '-', "1", true},
        FailureCase{"", '+', "1", true}, FailureCase{"   ", '*', "1", true},
        FailureCase{"5 5", '/', "1", true}, FailureCase{"1.2.3", '+', "1", true},
        FailureCase{"0x10", '+', "1", true}, FailureCase{"$10", '+', "1", true},
        FailureCase{"1e", '+', "1", true}, FailureCase{"infinity", '+', "1", true},
        FailureCase{k256Chars, '+', "1", true},
        // Both bad: only the left field is reported, the right one is not read.
        FailureCase{"abc", '+', "xyz", true}, FailureCase{"", '/', "0", true},
        FailureCase{"1", '+', "1,5", false}, FailureCase{"1", '-', "", false},
        FailureCase{"1", '*', " \t ", false}, FailureCase{"1", '/', "abc", false},
        FailureCase{"1", '/', "1e", false}, FailureCase{"2.5", '+', k256Chars, false}));

// ---- division by zero -----------------------------------------------------------------------

class SomnixDivideByZero : public SomnixWindow, public testing::WithParamInterface<std::string> {};

// A zero divisor gets its own message and leaves both fields uncoloured, while the 7 from the
// earlier addition stays in Label4 and Uitkomst.
TEST_P(SomnixDivideByZero, IsRefusedWithoutColouringAField) {
  Fill("3", "4");
  Click('+');
  ASSERT_EQ(form->Label4->GetText(), "7");
  form->Edit1->SetColor(clRed);
  form->Edit2->SetColor(clRed);

  Fill("5", GetParam());
  Click('/');

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, kZeroMessage);
  EXPECT_EQ(boxes[0].edit1_color, clDefault);
  EXPECT_EQ(boxes[0].edit2_color, clDefault);
  EXPECT_EQ(form->Edit1->GetColor(), clDefault);
  EXPECT_EQ(form->Edit2->GetColor(), clDefault);
  EXPECT_EQ(form->Label4->GetText(), "7");
  const SomnixNumbers numbers = CurrentSomnixNumbers();
  // The left number and the zero divisor have already been stored before the division is refused.
  EXPECT_EQ(numbers.Getal1, 5.0);
  EXPECT_EQ(numbers.Getal2, 0.0);
  EXPECT_EQ(numbers.Uitkomst, 7.0);
}

// Each text parses to a zero: "-0" gives negative zero, which compares equal to 0.0, and ±1e-400
// falls below the smallest double.
INSTANTIATE_TEST_SUITE_P(ZeroTexts, SomnixDivideByZero,
                         testing::Values("0", "-0", "0.0", "1e-400", "-1e-400", "+.0e5"));

// ---- recovery and clear ---------------------------------------------------------------------

TEST_F(SomnixWindow, AGoodClickClearsAnEarlierRed) {
  // "x" in the left field fails the parse and turns Edit1 red.
  Fill("x", "2");
  Click('+');
  ASSERT_EQ(form->Edit1->GetColor(), clRed);
  Fill("1", "2");
  Click('+');
  EXPECT_EQ(form->Edit1->GetColor(), clDefault);
  EXPECT_EQ(form->Edit2->GetColor(), clDefault);
  EXPECT_EQ(form->Label4->GetText(), "3");
  EXPECT_EQ(boxes.size(), 1u);
}

// Calculate clears both colours before parsing, so the right field loses its red even though this
// click fails on the left.
TEST_F(SomnixWindow, AFieldThatIsNowRightLosesItsRedWhenTheOtherFails) {
  Fill("1", "y");
  Click('-');
  ASSERT_EQ(form->Edit2->GetColor(), clRed);
  Fill("x", "2");
  Click('-');
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].message, kLeftMessage);
  EXPECT_EQ(boxes[1].edit2_color, clDefault);
  EXPECT_EQ(form->Edit1->GetColor(), clRed);
  EXPECT_EQ(form->Edit2->GetColor(), clDefault);
}

// Clearing after a failure must not touch the stored numbers, only the window.
TEST_F(SomnixWindow, ClearAfterABadRightFieldRestoresTheStartLook) {
  Fill("6", "3");
  Click('/');
  ASSERT_EQ(form->Label4->GetText(), "2");
  Fill("6", "drie");
  Click('/');
  ASSERT_EQ(form->Edit2->GetColor(), clRed);
  const SomnixNumbers before = CurrentSomnixNumbers();

  form->Button5Click(form->Button5);

  EXPECT_EQ(form->Edit1->GetText(), "");
  EXPECT_EQ(form->Edit2->GetText(), "");
  EXPECT_EQ(form->Label4->GetText(), "?");
  EXPECT_EQ(form->Edit1->GetColor(), clDefault);
  EXPECT_EQ(form->Edit2->GetColor(), clDefault);
  EXPECT_EQ(boxes.size(), 1u);
  const SomnixNumbers after = CurrentSomnixNumbers();
  EXPECT_EQ(after.Getal1, before.Getal1);
  EXPECT_EQ(after.Getal2, before.Getal2);
  EXPECT_EQ(after.Uitkomst, before.Uitkomst);
}

// After a clear both fields are empty. The left one fails first, so only one box opens and only
// Edit1 turns red.
TEST_F(SomnixWindow, AfterClearEmptyFieldsFailOnTheLeftAndTheResultStays) {
  Fill("2", "3");
  Click('+');
  form->Button5Click(form->Button5);
  ASSERT_EQ(form->Label4->GetText(), "?");
  Click('+');
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].message, kLeftMessage);
  EXPECT_EQ(form->Label4->GetText(), "?");
  EXPECT_EQ(form->Edit1->GetColor(), clRed);
  EXPECT_EQ(form->Edit2->GetColor(), clDefault);
}

TEST_F(SomnixWindow, ClearOnAClearWindowChangesNothing) {
  form->Button5Click(form->Button5);
  form->Button5Click(form->Button5);
  EXPECT_EQ(form->Edit1->GetText(), "");
  EXPECT_EQ(form->Edit2->GetText(), "");
  EXPECT_EQ(form->Label4->GetText(), "?");
  EXPECT_EQ(form->Edit1->GetColor(), clDefault);
  EXPECT_EQ(form->Edit2->GetColor(), clDefault);
  EXPECT_TRUE(boxes.empty());
}

// ---- the window as it starts ----------------------------------------------------------------

TEST(SomnixStart, AFreshWindowShowsCaptionsHintsAndAQuestionMark) {
  // A second form separate from Form1, so the captions and hints are seen as created, untouched by
  // earlier tests.
  TForm1* fresh = nullptr;
  Application->CreateForm(fresh);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetText(), "Somnix");
  EXPECT_EQ(fresh->Button1->GetText(), "+");
  EXPECT_EQ(fresh->Button2->GetText(), "-");
  EXPECT_EQ(fresh->Button3->GetText(), "\xC3\x97");
  EXPECT_EQ(fresh->Button4->GetText(), "\xC3\xB7");
  EXPECT_EQ(fresh->Button5->GetText(), "C");
  EXPECT_EQ(fresh->Label1->GetText(), "Getal 1");
  EXPECT_EQ(fresh->Label2->GetText(), "Getal 2");
  EXPECT_EQ(fresh->Label3->GetText(), "Antwoord:");
  EXPECT_EQ(fresh->Label4->GetText(), "?");
  EXPECT_EQ(fresh->Edit1->TextHint(), "Getal 1");
  EXPECT_EQ(fresh->Edit2->TextHint(), "Getal 2");
  // The checks below need the form shown; Close ends it so that it does not outlive the test.
  fresh->Show();
  // A field that shows its hint reads as empty.
  EXPECT_EQ(fresh->Edit1->GetText(), "");
  EXPECT_EQ(fresh->Edit2->GetText(), "");
  EXPECT_EQ(fresh->Edit1->GetColor(), clDefault);
  EXPECT_EQ(fresh->Edit2->GetColor(), clDefault);
  fresh->Close();
}

}  // namespace
