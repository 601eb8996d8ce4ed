#pragma once
#include "Forms.h"

// Drill window German to Dutch.
class TForm8 : public TForm {
public:
  TForm8() : TForm("TForm8") {}

  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;

  void Button2Click(TObject* Sender);
  void Button1Click(TObject* Sender);
  void FormShow(TObject* Sender);

protected:
  void Bind(FormBinder& b) override;
};

extern TForm8* Form8;

namespace unit8 {
// Row on show and the counts since the window was last shown.
extern int Nummer;
extern int AantalGoed;
extern int AantalFout;
}  // namespace unit8
