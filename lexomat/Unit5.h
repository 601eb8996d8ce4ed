#pragma once
#include "Forms.h"

// The about box: its description alone; "OK" closes it through its modal result.
class TAboutBox : public TForm {
public:
  TAboutBox() : TForm("TAboutBox") {}

  TPanel* Panel1 = nullptr;
  TImage* ProgramIcon = nullptr;
  TLabel* ProductName = nullptr;
  TLabel* Version = nullptr;
  TLabel* Copyright = nullptr;
  TLabel* Comments = nullptr;
  TButton* OKButton = nullptr;

protected:
  void Bind(FormBinder& b) override;
};

extern TAboutBox* AboutBox;
