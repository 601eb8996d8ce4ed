/*
 * Wires TForm7's controls and handlers; each handler builds a fresh Drill from the form's edits
 * and labels, NE then DU, the unit7 counters and MessageDlg, and calls one step on it. The
 * counters sit at namespace scope, so they outlive each Drill, which lasts only one event.
 */
#include "unit7.h"

#include "Drill.h"

TForm7* Form7 = nullptr;

namespace unit7 {
int Nummer = 0;
int AantalGoed = 0;
int AantalFout = 0;
}  // namespace unit7

namespace {

Drill<TEdit, TLabel> DrillOf(TForm7& form) {
  return {form.Edit1, form.Edit2, form.Label3, form.Label4, NE, DU,
          {unit7::Nummer, unit7::AantalGoed, unit7::AantalFout}, MessageDlg};
}

}  // namespace

void TForm7::Bind(FormBinder& b) {
  b.Field("Button1", Button1);
  b.Field("Button2", Button2);
  b.Field("Edit1", Edit1);
  b.Field("Edit2", Edit2);
  b.Field("Label1", Label1);
  b.Field("Label2", Label2);
  b.Field("Label3", Label3);
  b.Field("Label4", Label4);
  b.Handler("Button2Click", this, &TForm7::Button2Click);
  b.Handler("Button1Click", this, &TForm7::Button1Click);
  b.Handler("FormShow", this, &TForm7::FormShow);
}

void TForm7::Button2Click(TObject*) { DrillOf(*this).NewWord(); }

void TForm7::Button1Click(TObject*) { DrillOf(*this).Check(); }

void TForm7::FormShow(TObject*) { DrillOf(*this).Start(); }
