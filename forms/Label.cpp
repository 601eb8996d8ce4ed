#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

TLabel::TLabel() : TControl(gtk_label_new("")) {
  gtk_misc_set_alignment(GTK_MISC(Widget()), 0, 0);
}

std::string TLabel::GetText() const { return gtk_label_get_text(GTK_LABEL(Widget())); }
void TLabel::SetText(const std::string& text) { gtk_label_set_text(GTK_LABEL(Widget()), text.c_str()); }

void TLabel::Load(ControlDescription& d) {
  SetText(d.String("Caption"));
  word_wrap_ = d.Bool("WordWrap", false);
  if (word_wrap_) gtk_label_set_line_wrap(GTK_LABEL(Widget()), TRUE);
  TControl::Load(d);
  // A wrapping label keeps its width and grows downwards as its text needs.
  if (word_wrap_) gtk_widget_set_size_request(Widget(), Width(), -1);
}
