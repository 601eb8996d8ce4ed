#include "Controls.h"
#include "Description.h"
#include "Form.h"
#include "Toolkit.h"

extern "C" {
static void button_clicked(GtkButton*, gpointer control) { static_cast<TButton*>(control)->Click(); }
}

TButton::TButton() : TControl(gtk_button_new_with_label("")) {
  g_signal_connect(Widget(), "clicked", G_CALLBACK(button_clicked), this);
}

std::string TButton::GetText() const { return gtk_button_get_label(GTK_BUTTON(Widget())); }
void TButton::SetText(const std::string& text) {
  gtk_button_set_label(GTK_BUTTON(Widget()), text.c_str());
  RestyleText();  // a new caption is a new label widget
}

void TButton::Click() {
  TControl::Click();
  if (modal_result_ != mrNone && OwnerForm()) OwnerForm()->SetModalResult(modal_result_);
}

void TButton::Load(ControlDescription& d) {
  SetText(d.String("Caption"));
  modal_result_ = d.Choice("ModalResult",
                           {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes", "mrNo"},
                           mrNone);
  default_ = d.Bool("Default", false);
  if (default_) gtk_widget_set_can_default(Widget(), TRUE);
  TControl::Load(d);
}

GtkWidget* TButton::TextWidget() const { return gtk_bin_get_child(GTK_BIN(Widget())); }
