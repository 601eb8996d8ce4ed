#pragma once
#include "Forms.h"

// Drill window English to Dutch.
class TForm3 : public TForm {
public:
  TForm3() : TForm("TForm3") {}

  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Bestand1 = nullptr;
  TMenuItem* Sluiten1 = nullptr;
  TMenuItem* Afsluiten1 = nullptr;
  TButton* Button1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TButton* Button2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TButton* Button3 = nullptr;

  void Button2Click(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Afsluiten1Click(TObject* Sender);
  void Sluiten1Click(TObject* Sender);
  void FormShow(TObject* Sender);

protected:
  void Bind(FormBinder& b) override;
};

extern TForm3* Form3;

namespace Unit3 {
// Row on show and the counts since the window was last shown.
extern int Nummer;
extern int AantalGoed;
extern int AantalFout;
}  // namespace Unit3
