/*
 * Wires TForm8's controls and handlers the same way; each event builds a fresh Drill from the
 * form's edits and labels, the unit8 counters and MessageDlg, and calls one step on it.
 */
#include "unit8.h"

#include "Drill.h"

TForm8* Form8 = nullptr;

namespace unit8 {
int Nummer = 0;
int AantalGoed = 0;
int AantalFout = 0;
}  // namespace unit8

namespace {

Drill<TEdit, TLabel> DrillOf(TForm8& form) {
  // The list order here is DU then NE, the reverse of unit7's.
  return {form.Edit1, form.Edit2, form.Label3, form.Label4, DU, NE,
          {unit8::Nummer, unit8::AantalGoed, unit8::AantalFout}, MessageDlg};
}

}  // namespace

void TForm8::Bind(FormBinder& b) {
  b.Field("Button1", Button1);
  b.Field("Button2", Button2);
  b.Field("Edit1", Edit1);
  b.Field("Edit2", Edit2);
  b.Field("Label1", Label1);
  b.Field("Label2", Label2);
  b.Field("Label3", Label3);
  b.Field("Label4", Label4);
  b.Handler("Button2Click", this, &TForm8::Button2Click);
  b.Handler("Button1Click", this, &TForm8::Button1Click);
  b.Handler("FormShow", this, &TForm8::FormShow);
}

void TForm8::Button2Click(TObject*) { DrillOf(*this).NewWord(); }

void TForm8::Button1Click(TObject*) { DrillOf(*this).Check(); }

void TForm8::FormShow(TObject*) { DrillOf(*this).Start(); }
