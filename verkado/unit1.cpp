/*
 * Runs the order window. Each of the four "Bestel" buttons appends an item's text to the basket
 * list, one button deletes the selected rows, one clears the list, and the order button copies the
 * name field, the payment choice and the basket total into the summary labels. Rows are stored as
 * plain text, and the total is recomputed from them by matching each row against ItemTable, so a
 * row with no matching entry adds nothing. Bind links every control field and handler by name, and
 * the mouse handlers colour a tile's panel on enter and reset it on leave.
 */
#include "unit1.h"

#include "NumberText.h"

// The program passes this to Application->CreateForm, while the tests build their own TForm1 and
// never use it.
TForm1* Form1 = nullptr;

// Their order is also the order in which a row's text is matched.
const TForm1::Item TForm1::ItemTable[4] = {
    {"Kaiserbroodje", 0.20},
    {"Frikandelbroodje", 0.80},
    {"Donut", 0.25},
    {"Croissant", 0.30},
};

// Each string must match the name the binder uses for that control or handler.
void TForm1::Bind(FormBinder& b) {
  b.Field("Panel1", Panel1);
  b.Field("Label1", Label1);
  b.Field("Image1", Image1);
  b.Field("Label2", Label2);
  b.Field("Button1", Button1);
  b.Field("Panel2", Panel2);
  b.Field("Label3", Label3);
  b.Field("Image2", Image2);
  b.Field("Label4", Label4);
  b.Field("Button2", Button2);
  b.Field("Panel3", Panel3);
  b.Field("Label5", Label5);
  b.Field("Image3", Image3);
  b.Field("Label6", Label6);
  b.Field("Button3", Button3);
  b.Field("Panel4", Panel4);
  b.Field("Label7", Label7);
  b.Field("Image4", Image4);
  b.Field("Label8", Label8);
  b.Field("Button4", Button4);
  b.Field("ListBox1", ListBox1);
  b.Field("Button5", Button5);
  b.Field("Button6", Button6);
  b.Field("Button7", Button7);
  b.Field("Label9", Label9);
  b.Field("Label10", Label10);
  b.Field("Label11", Label11);
  b.Field("RadioButton1", RadioButton1);
  b.Field("RadioButton2", RadioButton2);
  b.Field("Edit1", Edit1);
  b.Field("Edit2", Edit2);
  b.Field("GroupBox1", GroupBox1);
  b.Field("Label12", Label12);
  b.Field("Label13", Label13);
  b.Field("Label14", Label14);
  b.Field("Label15", Label15);
  b.Field("Label16", Label16);
  b.Field("Label17", Label17);

  b.Handler("Button1Click", this, &TForm1::Button1Click);
  b.Handler("Button2Click", this, &TForm1::Button2Click);
  b.Handler("Button3Click", this, &TForm1::Button3Click);
  b.Handler("Button4Click", this, &TForm1::Button4Click);
  b.Handler("Button5Click", this, &TForm1::Button5Click);
  b.Handler("Button6Click", this, &TForm1::Button6Click);
  b.Handler("Button7Click", this, &TForm1::Button7Click);
  b.Handler("Panel1MouseEnter", this, &TForm1::Panel1MouseEnter);
  b.Handler("Panel1MouseLeave", this, &TForm1::Panel1MouseLeave);
  b.Handler("Panel2MouseEnter", this, &TForm1::Panel2MouseEnter);
  b.Handler("Panel2MouseLeave", this, &TForm1::Panel2MouseLeave);
  b.Handler("Panel3MouseEnter", this, &TForm1::Panel3MouseEnter);
  b.Handler("Panel3MouseLeave", this, &TForm1::Panel3MouseLeave);
  b.Handler("Panel4MouseEnter", this, &TForm1::Panel4MouseEnter);
  b.Handler("Panel4MouseLeave", this, &TForm1::Panel4MouseLeave);
}

// Only the text is stored, and the price is looked up again through ItemTable whenever a total is
// made.
void TForm1::AddItem(const Item& item) { ListBox1->Items().Add(item.text); }

void TForm1::Button1Click(TObject*) { AddItem(ItemTable[0]); }
void TForm1::Button2Click(TObject*) { AddItem(ItemTable[1]); }
void TForm1::Button3Click(TObject*) { AddItem(ItemTable[2]); }
void TForm1::Button4Click(TObject*) { AddItem(ItemTable[3]); }

void TForm1::Button5Click(TObject*) {
  // Last row first: deleting a row never moves one that is still to be visited.
  for (int Teller = ListBox1->Items().Count() - 1; Teller >= 0; --Teller) {
    if (ListBox1->GetSelected(Teller)) ListBox1->Items().Delete(Teller);
  }
}

void TForm1::Button6Click(TObject*) { ListBox1->Items().Clear(); }

// The name is copied as typed, with no trimming. When neither radio button is checked, Label16
// keeps whatever text it already had.
void TForm1::Button7Click(TObject*) {
  Label15->SetText(Edit1->GetText());
  if (RadioButton1->GetChecked())
    Label16->SetText("Digitaal");
  else if (RadioButton2->GetChecked())
    Label16->SetText("Contant");

  // Summed from the last row to the first; rounding to hundredths below absorbs the drift.
  double Prijs = 0;
  TStrings& rows = ListBox1->Items();
  for (int Teller = rows.Count() - 1; Teller >= 0; --Teller) {
    const std::string row = rows.Get(Teller);
    for (const Item& item : ItemTable) {
      // The comparison is exact and case-sensitive, and the first matching entry ends the search
      // for that row.
      if (row == item.text) {
        Prijs = Prijs + item.price;
        break;
      }
    }
  }
  // The sum is shown with two fixed decimals and no thousands separator. For example, ten
  // Frikandelbroodje rows give "€ 8.00", and 1250 of them give "€ 1000.00".
  Label17->SetText("€ " + FloatToStrF(Prijs, ffFixed, 10, 2));
}

// Enter sets clActiveCaption and leave sets clDefault. No click handler touches these colours.
void TForm1::Panel1MouseEnter(TObject*) { Panel1->SetColor(clActiveCaption); }
void TForm1::Panel1MouseLeave(TObject*) { Panel1->SetColor(clDefault); }
void TForm1::Panel2MouseEnter(TObject*) { Panel2->SetColor(clActiveCaption); }
void TForm1::Panel2MouseLeave(TObject*) { Panel2->SetColor(clDefault); }
void TForm1::Panel3MouseEnter(TObject*) { Panel3->SetColor(clActiveCaption); }
void TForm1::Panel3MouseLeave(TObject*) { Panel3->SetColor(clDefault); }
void TForm1::Panel4MouseEnter(TObject*) { Panel4->SetColor(clActiveCaption); }
void TForm1::Panel4MouseLeave(TObject*) { Panel4->SetColor(clDefault); }
