/*
 * Declares the main window. Its control pointers start null and are handed to Bind by name. Its
 * click handlers are public, so tests call them directly instead of clicking the menu.
 */
#pragma once
#include "Forms.h"

// The main window: title, owl and welcome text; its menu opens every other window.
class TForm1 : public TForm {
public:
  TForm1() : TForm("TForm1") {}

  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Bestand1 = nullptr;
  TMenuItem* Afsluiten1 = nullptr;
  TMenuItem* aal1 = nullptr;
  TMenuItem* MenuItem1 = nullptr;
  TMenuItem* MenuItem2 = nullptr;
  TMenuItem* NederlandsEngels1 = nullptr;
  TMenuItem* EngelsNederlands1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* Help2 = nullptr;
  TMenuItem* About1 = nullptr;
  TImage* UilImage = nullptr;
  TLabel* Label1 = nullptr;
  TMemo* Memo1 = nullptr;

  void Afsluiten1Click(TObject* Sender);
  void About1Click(TObject* Sender);
  void MenuItem1Click(TObject* Sender);
  void MenuItem2Click(TObject* Sender);
  void NederlandsEngels1Click(TObject* Sender);
  void EngelsNederlands1Click(TObject* Sender);
  void Help2Click(TObject* Sender);

protected:
  void Bind(FormBinder& b) override;
};

// Global instance of the main window, the first window that main creates.
extern TForm1* Form1;
