/*
 * Declares the calculator form and a plain struct for reading its numbers. The public widget
 * pointers start null until Bind fills them, and the private Operation enum lets the four
 * arithmetic click handlers share one Calculate.
 */
#pragma once
#include "Forms.h"

class TForm1 : public TForm {
public:
  // Passes the class name to TForm as its form name.
  TForm1() : TForm("TForm1") {}

  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  TButton* Button3 = nullptr;
  TButton* Button4 = nullptr;
  TButton* Button5 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;

  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);

protected:
  void Bind(FormBinder& b) override;

private:
  enum class Operation { Add, Subtract, Multiply, Divide };
  void Calculate(Operation operation);
};

extern TForm1* Form1;

// Read access to the module's numbers, for tests.
struct SomnixNumbers {
  double Getal1;
  double Getal2;
  double Uitkomst;
};
// Returns a copy, so later clicks do not change a value that was already read.
SomnixNumbers CurrentSomnixNumbers();
