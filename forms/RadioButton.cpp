#include "Controls.h"
#include "Description.h"
#include "Form.h"
#include "Toolkit.h"

extern "C" {
// Only the checked button of a group is a tab stop, so the focus chain follows the choice.
static void radio_toggled(GtkToggleButton*, gpointer control) {
  TForm* form = static_cast<TRadioButton*>(control)->OwnerForm();
  if (form) form->RefreshFocusChains();
}
}

TRadioButton::TRadioButton() : TControl(gtk_radio_button_new_with_label(nullptr, "")) {
  g_signal_connect(Widget(), "toggled", G_CALLBACK(radio_toggled), this);
}

std::string TRadioButton::GetText() const { return gtk_button_get_label(GTK_BUTTON(Widget())); }
void TRadioButton::SetText(const std::string& text) {
  gtk_button_set_label(GTK_BUTTON(Widget()), text.c_str());
  RestyleText();  // a new caption is a new label widget
}

TRadioButton::~TRadioButton() {
  if (owns_none_) {
    gtk_widget_destroy(none_);
    g_object_unref(none_);
  }
}

bool TRadioButton::GetChecked() const {
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget()));
}
void TRadioButton::SetChecked(bool checked) {
  if (checked) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget()), TRUE);
  else if (GetChecked()) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(none_), TRUE);
}

void TRadioButton::Load(ControlDescription& d) {
  SetText(d.String("Caption"));
  // Buttons with one parent form a group. Joining a group leaves a button unchecked.
  for (TControl* sibling : Parent()->Children()) {
    if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this) {
      none_ = radio->none_;
      break;
    }
  }
  if (!none_) {
    none_ = gtk_radio_button_new(nullptr);
    g_object_ref_sink(none_);
    owns_none_ = true;
  }
  gtk_radio_button_set_group(GTK_RADIO_BUTTON(Widget()),
                             gtk_radio_button_get_group(GTK_RADIO_BUTTON(none_)));
  bool checked = d.Bool("Checked", false);
  if (checked) SetChecked(true);
  TControl::Load(d);
}

GtkWidget* TRadioButton::TextWidget() const { return gtk_bin_get_child(GTK_BIN(Widget())); }
