/*
 * Wiring of the main window: Bind ties each control named in the window's description to its
 * member and each named event to a handler. The handlers either ask whether to quit or show
 * another window through its global pointer.
 */
#include "Unit1.h"

#include "QuitConfirmation.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "unit7.h"
#include "unit8.h"

TForm1* Form1 = nullptr;

// Each string must match a name in the description; the components keep the description's order,
// not the order of these calls.
void TForm1::Bind(FormBinder& b) {
  b.Field("MainMenu1", MainMenu1);
  b.Field("Bestand1", Bestand1);
  b.Field("Afsluiten1", Afsluiten1);
  b.Field("aal1", aal1);
  b.Field("MenuItem1", MenuItem1);
  b.Field("MenuItem2", MenuItem2);
  b.Field("NederlandsEngels1", NederlandsEngels1);
  b.Field("EngelsNederlands1", EngelsNederlands1);
  b.Field("Help1", Help1);
  b.Field("Help2", Help2);
  b.Field("About1", About1);
  b.Field("UilImage", UilImage);
  b.Field("Label1", Label1);
  b.Field("Memo1", Memo1);
  b.Handler("Afsluiten1Click", this, &TForm1::Afsluiten1Click);
  b.Handler("About1Click", this, &TForm1::About1Click);
  b.Handler("MenuItem1Click", this, &TForm1::MenuItem1Click);
  b.Handler("MenuItem2Click", this, &TForm1::MenuItem2Click);
  b.Handler("NederlandsEngels1Click", this, &TForm1::NederlandsEngels1Click);
  b.Handler("EngelsNederlands1Click", this, &TForm1::EngelsNederlands1Click);
  b.Handler("Help2Click", this, &TForm1::Help2Click);
}

void TForm1::Afsluiten1Click(TObject*) { ConfirmQuit(); }

void TForm1::About1Click(TObject*) { AboutBox->ShowModal(); }

// MenuItem1 and MenuItem2 open the Dutch to German and German to Dutch drills.
void TForm1::MenuItem1Click(TObject*) { Form7->Show(); }

void TForm1::MenuItem2Click(TObject*) { Form8->Show(); }

void TForm1::NederlandsEngels1Click(TObject*) { Form2->Show(); }

void TForm1::EngelsNederlands1Click(TObject*) { Form3->Show(); }

void TForm1::Help2Click(TObject*) { Form4->Show(); }
