/*
 * Implements a four-operation calculator form. Bind registers the widget fields and click handlers
 * by name, the four arithmetic buttons all go through Calculate, and Button5Click resets the
 * window. Calculate parses the left field and then the right one into the file-scope Getal1 and
 * Getal2, refuses a zero divisor, stores the result in Uitkomst and shows it in Label4 through
 * FloatToStr. CurrentSomnixNumbers copies those three doubles out for tests.
 */
#include "Somnix.h"

#include "NumberText.h"

// Stays null until Application->CreateForm(Form1) fills it, as the test runner does before any
// test.
TForm1* Form1 = nullptr;

namespace {
// These numbers keep their last values across clicks and clears, and a partly failed click still
// overwrites Getal1 before the right field fails.
double Getal1 = 0.0;
double Getal2 = 0.0;
double Uitkomst = 0.0;
}  // namespace

SomnixNumbers CurrentSomnixNumbers() { return {Getal1, Getal2, Uitkomst}; }

// Registers each widget pointer and each click handler with the binder under its own member name.
void TForm1::Bind(FormBinder& b) {
  b.Field("Button1", Button1);
  b.Field("Button2", Button2);
  b.Field("Button3", Button3);
  b.Field("Button4", Button4);
  b.Field("Button5", Button5);
  b.Field("Edit1", Edit1);
  b.Field("Edit2", Edit2);
  b.Field("Label1", Label1);
  b.Field("Label2", Label2);
  b.Field("Label3", Label3);
  b.Field("Label4", Label4);
  b.Handler("Button1Click", this, &TForm1::Button1Click);
  b.Handler("Button2Click", this, &TForm1::Button2Click);
  b.Handler("Button3Click", this, &TForm1::Button3Click);
  b.Handler("Button4Click", this, &TForm1::Button4Click);
  b.Handler("Button5Click", this, &TForm1::Button5Click);
}

void TForm1::Button1Click(TObject*) { Calculate(Operation::Add); }
void TForm1::Button2Click(TObject*) { Calculate(Operation::Subtract); }
void TForm1::Button3Click(TObject*) { Calculate(Operation::Multiply); }
void TForm1::Button4Click(TObject*) { Calculate(Operation::Divide); }

void TForm1::Calculate(Operation operation) {
  // Both fields lose an earlier red before anything is parsed, so before any message box.
  Edit1->SetColor(clDefault);
  Edit2->SetColor(clDefault);
  // Nesting the try blocks lets the inner catch report any failure after the left parse against
  // the right field, while the outer catch only sees a failed left parse.
  try {
    Getal1 = StrToFloat(Edit1->GetText());
    try {
      Getal2 = StrToFloat(Edit2->GetText());
      // A zero divisor is caught here for any text that parses to zero, such as "-0" or "1e-400".
      // The early return leaves Uitkomst and Label4 alone and colours no field, but Getal1 and
      // Getal2 are already updated.
      if (operation == Operation::Divide && Getal2 == 0.0) {
        ShowMessage("Delen door 0 kan niet.");
        return;
      }
      // Overflow and invalid operations are not trapped: they give an infinity or a NaN,
      // which FloatToStr writes as "+Inf", "-Inf" or "Nan".
      switch (operation) {
        case Operation::Add:
          Uitkomst = Getal1 + Getal2;
          break;
        case Operation::Subtract:
          Uitkomst = Getal1 - Getal2;
          break;
        case Operation::Multiply:
          Uitkomst = Getal1 * Getal2;
          break;
        case Operation::Divide:
          Uitkomst = Getal1 / Getal2;
          break;
      }
      // Label4 changes only on this path, so every failure leaves the earlier answer showing.
      Label4->SetText(FloatToStr(Uitkomst));
    } catch (...) {
      ShowMessage("Voer a.u.b. een getal in, in het rechterveld.");
      // The red comes after ShowMessage returns, so while the box is open both fields still show
      // the default colour.
      Edit2->SetColor(clRed);
    }
  } catch (...) {
    ShowMessage("Voer a.u.b. een getal in, in het linkerveld.");
    Edit1->SetColor(clRed);
  }
}

// Resets the texts, the answer and both colours, but not Getal1, Getal2 or Uitkomst.
void TForm1::Button5Click(TObject*) {
  Edit1->Clear();
  Edit2->Clear();
  Label4->SetText("?");
  Edit1->SetColor(clDefault);
  Edit2->SetColor(clDefault);
}
