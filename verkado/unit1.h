/*
 * Declares the order window. It has one pointer field per control, each nullptr until Bind fills
 * it, plus the click and mouse handlers that Bind connects by name, and a private item table
 * behind the four "Bestel" buttons. The controls form four tiles, each a panel, two labels, an
 * image and a button, then the basket list with its three action buttons, the customer fields and
 * payment options, and the summary labels Label15, Label16 and Label17 for name, payment and
 * total.
 */
#pragma once
#include "Forms.h"

class TForm1 : public TForm {
public:
  TForm1() : TForm("TForm1") {}

  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TImage* Image1 = nullptr;
  TLabel* Label2 = nullptr;
  TButton* Button1 = nullptr;
  TPanel* Panel2 = nullptr;
  TLabel* Label3 = nullptr;
  TImage* Image2 = nullptr;
  TLabel* Label4 = nullptr;
  TButton* Button2 = nullptr;
  TPanel* Panel3 = nullptr;
  TLabel* Label5 = nullptr;
  TImage* Image3 = nullptr;
  TLabel* Label6 = nullptr;
  TButton* Button3 = nullptr;
  TPanel* Panel4 = nullptr;
  TLabel* Label7 = nullptr;
  TImage* Image4 = nullptr;
  TLabel* Label8 = nullptr;
  TButton* Button4 = nullptr;
  TListBox* ListBox1 = nullptr;
  TButton* Button5 = nullptr;
  TButton* Button6 = nullptr;
  TButton* Button7 = nullptr;
  TLabel* Label9 = nullptr;
  TLabel* Label10 = nullptr;
  TLabel* Label11 = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TLabel* Label12 = nullptr;
  TLabel* Label13 = nullptr;
  TLabel* Label14 = nullptr;
  TLabel* Label15 = nullptr;
  TLabel* Label16 = nullptr;
  TLabel* Label17 = nullptr;

  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Panel1MouseEnter(TObject* Sender);
  void Panel1MouseLeave(TObject* Sender);
  void Panel2MouseEnter(TObject* Sender);
  void Panel2MouseLeave(TObject* Sender);
  void Panel3MouseEnter(TObject* Sender);
  void Panel3MouseLeave(TObject* Sender);
  void Panel4MouseEnter(TObject* Sender);
  void Panel4MouseLeave(TObject* Sender);

protected:
  void Bind(FormBinder& b) override;

private:
  // The item a "Bestel" button orders: its basket row and its price in euros.
  struct Item {
    const char* text;
    // Price in euros; a total is rounded only when it is formatted.
    double price;
  };
  // Entry i is the item ordered by Button i+1, and its text is what Button7 matches basket rows
  // against.
  static const Item ItemTable[4];

  void AddItem(const Item& item);
};

extern TForm1* Form1;
