#include "Controls.h"
#include "Description.h"
#include "Form.h"
#include "Toolkit.h"

#include <algorithm>

extern "C" {
static void button_clicked(GtkButton*, gpointer control) { static_cast<TButton*>(control)->Click(); }

// A button keeps its stored size; when the theme's padding leaves the caption too little room,
// the padding gives way and the caption takes what it needs, centred, up to the whole button.
static void button_allocated(GtkWidget* button, GtkAllocation* a, gpointer) {
  GtkWidget* caption = gtk_bin_get_child(GTK_BIN(button));
  if (!caption || !gtk_widget_get_visible(caption)) return;
  GtkRequisition need;
  gtk_widget_get_child_requisition(caption, &need);
  GtkAllocation given;
  gtk_widget_get_allocation(caption, &given);
  if (given.width >= need.width && given.height >= need.height) return;
  int width = std::max(given.width, std::min(need.width, a->width));
  int height = std::max(given.height, std::min(need.height, a->height));
  GtkAllocation fit{a->x + (a->width - width) / 2, a->y + (a->height - height) / 2, width, height};
  gtk_widget_size_allocate(caption, &fit);
}
}

TButton::TButton() : TControl(gtk_button_new_with_label("")) {
  g_signal_connect(Widget(), "clicked", G_CALLBACK(button_clicked), this);
  g_signal_connect_after(Widget(), "size-allocate", G_CALLBACK(button_allocated), this);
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
