#pragma once
#include "Forms.h"

// Drill window Dutch to English.
class TForm2 : public TForm {
public:
  TForm2() : TForm("TForm2") {}

  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Bestand1 = nullptr;
  TMenuItem* Sluiten1 = nullptr;
  TMenuItem* Afsluiten1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;

  void Afsluiten1Click(TObject* Sender);
  void FormShow(TObject* Sender);
  void Sluiten1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button1Click(TObject* Sender);

protected:
  void Bind(FormBinder& b) override;
};

extern TForm2* Form2;

namespace Unit2 {
// Row on show and the counts since the window was last shown.
extern int Nummer;
extern int AantalGoed;
extern int AantalFout;
}  // namespace Unit2
