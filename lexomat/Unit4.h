#pragma once
#include "Forms.h"

// Help on the English drills; "Sluiten" hides it.
class TForm4 : public TForm {
public:
  TForm4() : TForm("TForm4") {}

  TMemo* RichEdit1 = nullptr;
  TButton* Button1 = nullptr;

  void Button1Click(TObject* Sender);

protected:
  void Bind(FormBinder& b) override;
};

extern TForm4* Form4;
