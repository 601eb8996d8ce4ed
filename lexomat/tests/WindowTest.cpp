/*
 * Integration tests of the real windows, run with every form already created. They compare each
 * window's components, geometry, captions, colours and fonts with its description, then drive the
 * drill, menu, close and quit handlers directly. Message boxes are answered through
 * SetMessageBoxAnswer rather than by a user. All tests share the global forms, so each test closes
 * what it shows. The quit test stays last because a confirmed quit marks the application as
 * terminated.
 */
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Forms.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "unit7.h"
#include "unit8.h"

namespace {

// Names in the order the form lists its components, which the tests expect to follow the
// description.
std::vector<std::string> NamesOf(const TForm* form) {
  std::vector<std::string> names;
  for (const TControl* control : form->Components()) names.push_back(control->Name());
  return names;
}

// Drains pending GTK events so that a shown window's size is settled before it is measured.
void Settle() {
  while (gtk_events_pending()) gtk_main_iteration();
}

// Answers every message box with `result` and records what it was asked.
struct BoxAnswers {
  // Every request made while this object lives, in call order.
  std::vector<MessageBoxRequest> asked;
  // Installs a hook that records each request, runs while_open and then returns result; while_open
  // lets a test read labels while the box counts as open. The lambda captures this, so the object
  // must stay in place. Scopes must nest because the destructor clears the hook.
  explicit BoxAnswers(TModalResult result, std::function<void()> while_open = {}) {
    SetMessageBoxAnswer([this, result, while_open](const MessageBoxRequest& request) {
      asked.push_back(request);
      if (while_open) while_open();
      return result;
    });
  }
  // An empty function removes the hook again.
  ~BoxAnswers() { SetMessageBoxAnswer({}); }
};

struct WindowCase {
  TForm* form;
  const char* caption;
  std::vector<std::string> components;
};

TEST(LexomatWindows, EveryWindowIsBuiltFromItsDescriptionInOrder) {
  // Expected names follow each description's order, which differs from the order of the Bind
  // calls; Form7 and Form8 list eight controls each.
  const WindowCase windows[] = {
      {Form1, "Lexomat",
       {"UilImage", "Label1", "Memo1", "MainMenu1", "Bestand1", "Afsluiten1", "aal1",
        "NederlandsEngels1", "EngelsNederlands1", "MenuItem1", "MenuItem2", "Help1", "Help2",
        "About1"}},
      {Form2, "Nederlands - Engels",
       {"Label1", "Label2", "Edit1", "Edit2", "Button1", "Button2", "Label3", "Label4", "Label5",
        "Label6", "MainMenu1", "Bestand1", "Sluiten1", "Afsluiten1"}},
      {Form3, "Engels - Nederlands",
       {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Button1", "Edit1", "Edit2",
        "Button2", "Button3", "MainMenu1", "Bestand1", "Sluiten1", "Afsluiten1"}},
      {Form4, "Help", {"RichEdit1", "Button1"}},
      {Form7, "Nederlands - Duits",
       {"Edit1", "Edit2", "Button1", "Button2", "Label1", "Label2", "Label3", "Label4"}},
      {Form8, "Duits - Nederlands",
       {"Edit1", "Edit2", "Button1", "Button2", "Label1", "Label2", "Label3", "Label4"}},
      {AboutBox, "About",
       {"Panel1", "ProgramIcon", "ProductName", "Version", "Copyright", "Comments", "OKButton"}},
  };
  for (const WindowCase& w : windows) {
    ASSERT_NE(w.form, nullptr);
    SCOPED_TRACE(w.form->ClassName());
    EXPECT_EQ(w.form->GetText(), w.caption);
    EXPECT_EQ(NamesOf(w.form), w.components);
  }
  // The first window created becomes the main window, so it must be Form1.
  EXPECT_EQ(Application->MainForm(), Form1);
}

struct Box {
  const TControl* control;
  int left, top, width, height;
};

TEST(LexomatWindows, ControlsSitWhereTheDescriptionsPutThem) {
  // Left, top, width and height as the descriptions give them, for one or two controls per window.
  const Box boxes[] = {
      {Form1->UilImage, 8, 8, 105, 89},    {Form1->Label1, 128, 16, 264, 42},
      {Form1->Memo1, 16, 120, 377, 177},   {Form2->Edit1, 248, 24, 153, 29},
      {Form2->Button1, 296, 248, 105, 25}, {Form2->Label6, 80, 168, 37, 13},
      {Form3->Button3, 272, 152, 75, 25},  {Form3->Edit2, 248, 64, 153, 27},
      {Form7->Edit1, 8, 8, 288, 33},       {Form7->Button2, 184, 192, 112, 33},
      {Form8->Edit2, 8, 48, 304, 33},      {Form8->Button2, 200, 200, 112, 25},
      {Form4->RichEdit1, 16, 16, 385, 185}, {Form4->Button1, 144, 208, 97, 25},
      {AboutBox->ProgramIcon, 6, 6, 65, 57}, {AboutBox->OKButton, 111, 180, 75, 25},
  };
  for (const Box& b : boxes) {
    // Names the failing control by class and name.
    SCOPED_TRACE(b.control->OwnerForm()->ClassName() + "." + b.control->Name());
    EXPECT_EQ(b.control->Left(), b.left);
    EXPECT_EQ(b.control->Top(), b.top);
    EXPECT_EQ(b.control->Width(), b.width);
    EXPECT_EQ(b.control->Height(), b.height);
  }
}

TEST(LexomatWindows, CaptionsColoursAndFonts) {
  EXPECT_EQ(Form1->Label1->GetText(), "De Lexomat");
  // Newlines and trailing blanks in the memo text are kept exactly.
  EXPECT_EQ(Form1->Memo1->GetText(),
            "Hartelijk welkom bij De Lexomat.\n\nM.b.v. De Lexomat kunt u op een makkelijke \n"
            "manier uw woordenkennis van een vreemde taal \nvergroten.\n"
            "Zo wordt een vreemde taal leren weer leuk.\n\nVeel plezier!");
  EXPECT_EQ(Form4->RichEdit1->GetText(),
            "Wanneer u in De Lexomat kiest voor de optie \n"
            "Engels - Nederlands, dan verschijnt er steeds een \n"
            "Engels woord, en moet u de Nederlandse \nvertaling intikken.\n\n"
            "Wanneer u in De Lexomat kiest voor de optie \n"
            "Nederlands - Engels, dan verschijnt er steeds een \n"
            "Nederlands woord en moet u de Engelse vertaling \nintikken.");
  // Read-only display is expected in different ways. The two text areas and the word edits of
  // Form2 and Form3 are disabled, Form7's word edit is enabled, and Form8's word edit is
  // read-only.
  EXPECT_FALSE(Form1->Memo1->Enabled());
  EXPECT_FALSE(Form4->RichEdit1->Enabled());
  EXPECT_EQ(Form1->GetColor(), clWhite);
  EXPECT_EQ(Form2->GetColor(), clLime);
  EXPECT_EQ(Form3->GetColor(), clLime);
  EXPECT_EQ(Form4->GetColor(), clActiveBorder);
  EXPECT_EQ(Form7->GetColor(), clDefault);
  EXPECT_EQ(AboutBox->GetColor(), clWhite);
  // Font heights are compared as the descriptions store them, negative values included.
  EXPECT_EQ(Form2->Edit2->Font().name, "Arial");
  EXPECT_EQ(Form2->Edit2->Font().height, -16);
  EXPECT_TRUE(Form2->Edit2->Font().bold);
  EXPECT_EQ(Form2->Label5->Font().name, "MS Sans Serif");
  EXPECT_EQ(Form2->Label5->Font().height, -11);
  EXPECT_EQ(Form3->Label6->Font().height, -19);
  EXPECT_FALSE(Form3->Label6->Font().bold);
  EXPECT_EQ(Form3->Button3->Font().height, -11);
  // Captions are checked letter for letter, so Nieuw Woord and Nieuw woord both stay as they are.
  EXPECT_EQ(Form3->Button3->GetText(), "Button3");
  EXPECT_EQ(Form7->Button2->GetText(), "Nieuw Woord");
  EXPECT_EQ(Form3->Button2->GetText(), "Nieuw woord");
  EXPECT_FALSE(Form2->Edit1->Enabled());
  EXPECT_FALSE(Form3->Edit1->Enabled());
  EXPECT_TRUE(Form7->Edit1->Enabled());
  EXPECT_TRUE(Form8->Edit1->ReadOnly());
  EXPECT_FALSE(Form8->Edit2->ReadOnly());
  // OK is the default button and closes the about box with mrOk.
  EXPECT_TRUE(AboutBox->OKButton->IsDefault());
  EXPECT_EQ(AboutBox->OKButton->ModalResult(), mrOk);
  EXPECT_EQ(AboutBox->ProductName->GetText(), "De Lexomat");
  EXPECT_EQ(AboutBox->Version->GetText(), "Version 1.03");
  EXPECT_EQ(AboutBox->Comments->GetText(),
            "De Lexomat is ontwikkeld als hulpmiddel bij het leren van woordjes.");
  EXPECT_EQ(Form1->aal1->GetText(), "Taal");
  EXPECT_EQ(Form1->MenuItem2->GetText(), "Duits - Nederlands");
}

TEST(LexomatWindows, WindowsOpenAtTheirSizes) {
  struct Size {
    TForm* form;
    int width, height;
  };
  for (const Size& s : {Size{Form1, 404, 322}, Size{Form2, 430, 315}, Size{Form7, 320, 240},
                        Size{Form8, 320, 240}, Size{Form4, 430, 273}}) {
    SCOPED_TRACE(s.form->ClassName());
    s.form->Show();
    Settle();
    int width = 0, height = 0;
    // Read only after Settle has processed the show.
    gtk_window_get_size(s.form->Window(), &width, &height);
    EXPECT_EQ(width, s.width);
    EXPECT_EQ(height, s.height);
    // Form1 stays open because later tests expect the main window to be visible.
    if (s.form != Form1) s.form->Close();
  }
}

// The four drill windows: which controls and lists each one uses.
struct DrillCase {
  // Per-window wiring the drill tests rely on: the German windows count in Label3 and Label4, the
  // English ones in Label5 and Label6, and each window has its own module's Nummer.
  TForm* form;
  TEdit* word;
  TEdit* answer;
  TLabel* right;
  TLabel* wrong;
  const TWordList* shown;
  const TWordList* expected;
  int* nummer;
  // Call the button handlers directly, as a click would: Button1 checks and Button2 draws a new
  // word.
  TNotifyEvent check, new_word;
};

std::vector<DrillCase> Drills() {
  return {
      {Form2, Form2->Edit1, Form2->Edit2, Form2->Label5, Form2->Label6, &NE, &EN, &Unit2::Nummer,
       [](TObject* s) { Form2->Button1Click(s); }, [](TObject* s) { Form2->Button2Click(s); }},
      {Form3, Form3->Edit1, Form3->Edit2, Form3->Label5, Form3->Label6, &EN, &NE, &Unit3::Nummer,
       [](TObject* s) { Form3->Button1Click(s); }, [](TObject* s) { Form3->Button2Click(s); }},
      {Form7, Form7->Edit1, Form7->Edit2, Form7->Label3, Form7->Label4, &NE, &DU, &unit7::Nummer,
       [](TObject* s) { Form7->Button1Click(s); }, [](TObject* s) { Form7->Button2Click(s); }},
      {Form8, Form8->Edit1, Form8->Edit2, Form8->Label3, Form8->Label4, &DU, &NE, &unit8::Nummer,
       [](TObject* s) { Form8->Button1Click(s); }, [](TObject* s) { Form8->Button2Click(s); }},
  };
}

TEST(LexomatDrills, ShowingAHiddenDrillPicksAWordAndZeroesTheCounts) {
  for (const DrillCase& d : Drills()) {
    SCOPED_TRACE(d.form->ClassName());
    // Stale text in the answer shows that showing the window clears it.
    d.answer->SetText("old");
    // Show on a hidden window runs FormShow, which starts the drill.
    d.form->Show();
    Settle();
    ASSERT_GE(*d.nummer, 1);
    ASSERT_LE(*d.nummer, 30);
    EXPECT_EQ(d.word->GetText(), (*d.shown)[*d.nummer]);
    EXPECT_EQ(d.answer->GetText(), "");
    EXPECT_EQ(d.right->GetText(), "0");
    EXPECT_EQ(d.wrong->GetText(), "0");
    // Closed so the next test shows a hidden window and gets a fresh start.
    d.form->Close();
  }
}

TEST(LexomatDrills, CountsChangeOnlyAfterTheBoxIsDismissed) {
  for (const DrillCase& d : Drills()) {
    SCOPED_TRACE(d.form->ClassName());
    // Show has picked a row, so the expected word can be read through the module's Nummer.
    d.form->Show();
    const std::string right_word((*d.expected)[*d.nummer]);
    {
      std::string right_while_open;
      // The hook reads the right count while the box is open; it must still be 0.
      BoxAnswers boxes(mrOk, [&] { right_while_open = d.right->GetText(); });
      d.answer->SetText(right_word);
      d.check(nullptr);
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_EQ(boxes.asked[0].message, "Goed geantwoord!");
      EXPECT_EQ(boxes.asked[0].type, mtCustom);
      EXPECT_EQ(boxes.asked[0].buttons, std::vector<TMsgDlgBtn>{mbOK});
      EXPECT_EQ(right_while_open, "0");
      EXPECT_EQ(d.right->GetText(), "1");
      EXPECT_EQ(d.wrong->GetText(), "0");
    }
    {
      std::string wrong_while_open;
      // Escape or the box's close button answer mrCancel: the answer is counted all the same.
      BoxAnswers boxes(mrCancel, [&] { wrong_while_open = d.wrong->GetText(); });
      // A trailing blank makes the right word wrong, because the answer is compared byte for byte.
      d.answer->SetText(right_word + " ");
      d.check(nullptr);
      ASSERT_EQ(boxes.asked.size(), 1u);
      EXPECT_EQ(boxes.asked[0].message, "Het juiste antwoord moet zijn: " + right_word);
      EXPECT_EQ(boxes.asked[0].type, mtError);
      EXPECT_EQ(wrong_while_open, "0");
      EXPECT_EQ(d.wrong->GetText(), "1");
      EXPECT_EQ(d.right->GetText(), "1");
      // Check leaves the typed answer in place.
      EXPECT_EQ(d.answer->GetText(), right_word + " ");
    }
    d.form->Close();
  }
}

TEST(LexomatDrills, NewWordEmptiesTheAnswerAndKeepsTheCounts) {
  for (const DrillCase& d : Drills()) {
    SCOPED_TRACE(d.form->ClassName());
    d.form->Show();
    {
      BoxAnswers boxes(mrOk);
      // The empty answer left by Show is wrong, so the wrong count becomes 1.
      d.check(nullptr);
    }
    d.answer->SetText("typed");
    d.new_word(nullptr);
    EXPECT_EQ(d.answer->GetText(), "");
    EXPECT_EQ(d.word->GetText(), (*d.shown)[*d.nummer]);
    EXPECT_EQ(d.wrong->GetText(), "1");
    d.form->Close();
  }
}

TEST(LexomatDrills, ShowingAVisibleDrillKeepsItsStateAndShowingAHiddenOneResetsIt) {
  for (const DrillCase& d : Drills()) {
    SCOPED_TRACE(d.form->ClassName());
    d.form->Show();
    {
      BoxAnswers boxes(mrOk);
      d.check(nullptr);
    }
    d.answer->SetText("half typed");
    // Showing a window that is already visible does not start the drill again, so the count and
    // the typed text stay.
    d.form->Show();
    EXPECT_EQ(d.wrong->GetText(), "1");
    EXPECT_EQ(d.answer->GetText(), "half typed");
    d.form->Close();
    // Close only hides the window; the counts survive until the next show.
    EXPECT_FALSE(d.form->Visible());
    EXPECT_EQ(d.wrong->GetText(), "1");  // hidden, not reset
    d.form->Show();
    EXPECT_EQ(d.wrong->GetText(), "0");
    EXPECT_EQ(d.answer->GetText(), "");
    d.form->Close();
  }
}

TEST(LexomatDrills, TheMainMenuShowsEachDrill) {
  // Each main menu handler is paired with the window it should make visible; all start hidden
  // because earlier tests closed them.
  const std::pair<void (TForm1::*)(TObject*), TForm*> entries[] = {
      {&TForm1::NederlandsEngels1Click, Form2}, {&TForm1::EngelsNederlands1Click, Form3},
      {&TForm1::MenuItem1Click, Form7},         {&TForm1::MenuItem2Click, Form8},
      {&TForm1::Help2Click, Form4}};
  for (const auto& [handler, form] : entries) {
    SCOPED_TRACE(form->ClassName());
    EXPECT_FALSE(form->Visible());
    (Form1->*handler)(nullptr);
    EXPECT_TRUE(form->Visible());
    form->Close();
  }
}

TEST(LexomatWindows, SluitenHidesItsWindow) {
  // Form2 and Form3 hide through their Sluiten menu item and the help window through its button;
  // the main window stays visible.
  Form2->Show();
  Form2->Sluiten1Click(nullptr);
  EXPECT_FALSE(Form2->Visible());
  Form3->Show();
  Form3->Sluiten1Click(nullptr);
  EXPECT_FALSE(Form3->Visible());
  Form4->Show();
  Form4->Button1Click(nullptr);
  EXPECT_FALSE(Form4->Visible());
  EXPECT_TRUE(Form1->Visible());
}

// Runs last in this file: a confirmed quit marks the application as ending for good.
TEST(LexomatQuit, EveryAfsluitenAsksTheSameQuestionAndOnlyYesEnds) {
  // Both drills are open so the test can show that a Cancel closes nothing.
  Form2->Show();
  Form3->Show();
  {
    // Cancel answers the question from each of three windows: three identical questions and no
    // termination.
    BoxAnswers boxes(mrCancel);
    Form1->Afsluiten1Click(nullptr);
    Form2->Afsluiten1Click(nullptr);
    Form3->Afsluiten1Click(nullptr);
    ASSERT_EQ(boxes.asked.size(), 3u);
    for (const MessageBoxRequest& asked : boxes.asked) {
      EXPECT_EQ(asked.message, "Weet u zeker, dat u wilt stoppen met De Lexomat?");
      EXPECT_EQ(asked.type, mtConfirmation);
      EXPECT_EQ(asked.buttons, (std::vector<TMsgDlgBtn>{mbYes, mbCancel}));
    }
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(Form3->Visible());
  }
  // The hook stays until the test ends; answering Yes to Form3's question terminates the
  // application.
  BoxAnswers yes(mrYes);
  Form3->Afsluiten1Click(nullptr);
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
