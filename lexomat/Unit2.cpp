/*
 * Dutch to English drill. Bind wires the window's controls and events. Each drill handler builds a
 * throwaway Drill over Edit1, Edit2, Label5, Label6, the NE and EN lists and this module's
 * globals, so the row and the counts persist between events in Unit2's variables.
 */
#include "Unit2.h"

#include "Drill.h"
#include "QuitConfirmation.h"

TForm2* Form2 = nullptr;

namespace Unit2 {
int Nummer = 0;
int AantalGoed = 0;
int AantalFout = 0;
}  // namespace Unit2

namespace {

// The Drill holds only pointers and references, so building a new one for each event loses
// nothing.
Drill<TEdit, TLabel> DrillOf(TForm2& form) {
  return {form.Edit1, form.Edit2, form.Label5, form.Label6, NE, EN,
          {Unit2::Nummer, Unit2::AantalGoed, Unit2::AantalFout}, MessageDlg};
}

}  // namespace

void TForm2::Bind(FormBinder& b) {
  b.Field("Label3", Label3);
  b.Field("Label4", Label4);
  b.Field("Label5", Label5);
  b.Field("Label6", Label6);
  b.Field("MainMenu1", MainMenu1);
  b.Field("Bestand1", Bestand1);
  b.Field("Sluiten1", Sluiten1);
  b.Field("Afsluiten1", Afsluiten1);
  b.Field("Label1", Label1);
  b.Field("Label2", Label2);
  b.Field("Edit1", Edit1);
  b.Field("Edit2", Edit2);
  b.Field("Button1", Button1);
  b.Field("Button2", Button2);
  b.Handler("Afsluiten1Click", this, &TForm2::Afsluiten1Click);
  b.Handler("FormShow", this, &TForm2::FormShow);
  b.Handler("Sluiten1Click", this, &TForm2::Sluiten1Click);
  b.Handler("Button2Click", this, &TForm2::Button2Click);
  b.Handler("Button1Click", this, &TForm2::Button1Click);
}

void TForm2::Afsluiten1Click(TObject*) { ConfirmQuit(); }

void TForm2::FormShow(TObject*) { DrillOf(*this).Start(); }

// Close hides the window; the counts stay until the next show.
void TForm2::Sluiten1Click(TObject*) { Form2->Close(); }

void TForm2::Button2Click(TObject*) { DrillOf(*this).NewWord(); }

void TForm2::Button1Click(TObject*) { DrillOf(*this).Check(); }
