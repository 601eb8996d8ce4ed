/*
 * English to Dutch drill, wired like the Dutch to English window except that Edit1 shows an EN
 * word and Edit2's answer is checked against NE. The row and the counts live in Unit3's globals,
 * so they persist across events.
 */
#include "Unit3.h"

#include "Drill.h"
#include "QuitConfirmation.h"

TForm3* Form3 = nullptr;

namespace Unit3 {
int Nummer = 0;
int AantalGoed = 0;
int AantalFout = 0;
}  // namespace Unit3

namespace {

// Built anew for each event from pointers and references only, so all state stays in the controls
// and the Unit3 globals.
Drill<TEdit, TLabel> DrillOf(TForm3& form) {
  return {form.Edit1, form.Edit2, form.Label5, form.Label6, EN, NE,
          {Unit3::Nummer, Unit3::AantalGoed, Unit3::AantalFout}, MessageDlg};
}

}  // namespace

void TForm3::Bind(FormBinder& b) {
  b.Field("MainMenu1", MainMenu1);
  b.Field("Bestand1", Bestand1);
  b.Field("Sluiten1", Sluiten1);
  b.Field("Afsluiten1", Afsluiten1);
  b.Field("Button1", Button1);
  b.Field("Label1", Label1);
  b.Field("Label2", Label2);
  b.Field("Edit1", Edit1);
  b.Field("Edit2", Edit2);
  b.Field("Button2", Button2);
  b.Field("Label3", Label3);
  b.Field("Label4", Label4);
  b.Field("Label5", Label5);
  b.Field("Label6", Label6);
  b.Field("Button3", Button3);
  b.Handler("Button2Click", this, &TForm3::Button2Click);
  b.Handler("Button1Click", this, &TForm3::Button1Click);
  b.Handler("Afsluiten1Click", this, &TForm3::Afsluiten1Click);
  b.Handler("Sluiten1Click", this, &TForm3::Sluiten1Click);
  b.Handler("FormShow", this, &TForm3::FormShow);
}

void TForm3::Button2Click(TObject*) { DrillOf(*this).NewWord(); }

void TForm3::Button1Click(TObject*) { DrillOf(*this).Check(); }

void TForm3::Afsluiten1Click(TObject*) { ConfirmQuit(); }

void TForm3::Sluiten1Click(TObject*) { Form3->Close(); }

void TForm3::FormShow(TObject*) { DrillOf(*this).Start(); }
