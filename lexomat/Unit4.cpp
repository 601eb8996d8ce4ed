/*
 * Help window: binds its text and button, and the button's handler closes the global Form4
 * instance.
 */
#include "Unit4.h"

TForm4* Form4 = nullptr;

void TForm4::Bind(FormBinder& b) {
  b.Field("RichEdit1", RichEdit1);
  b.Field("Button1", Button1);
  b.Handler("Button1Click", this, &TForm4::Button1Click);
}

void TForm4::Button1Click(TObject*) { Form4->Close(); }
