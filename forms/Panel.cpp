#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

extern "C" {
// Bevels are drawn after the panel's own background and children, on its edge.
static gboolean panel_expose(GtkWidget* box, GdkEventExpose* event, gpointer control) {
  auto* panel = static_cast<TPanel*>(control);
  GtkAllocation a;
  gtk_widget_get_allocation(box, &a);
  auto draw = [&](int bevel, int inset) {
    if (bevel == 0) return;
    gtk_paint_shadow(gtk_widget_get_style(box), event->window, GTK_STATE_NORMAL,
                     bevel == 2 ? GTK_SHADOW_OUT : GTK_SHADOW_IN, &event->area, box, "frame",
                     inset, inset, a.width - 2 * inset, a.height - 2 * inset);
  };
  int thickness = gtk_widget_get_style(box)->xthickness;
  draw(panel->BevelOuter(), 0);
  draw(panel->BevelInner(), panel->BevelOuter() ? thickness : 0);
  return FALSE;
}
}

// A panel needs a window of its own to show a colour: an event box around a fixed container.
TPanel::TPanel() : TControl(gtk_event_box_new()), fixed_(gtk_fixed_new()) {
  gtk_container_add(GTK_CONTAINER(Widget()), fixed_);
  gtk_widget_show(fixed_);
  ReceivePointerEvents(Widget());
  g_signal_connect_after(Widget(), "expose-event", G_CALLBACK(panel_expose), this);
}

void TPanel::Load(ControlDescription& d) {
  d.String("Caption");
  bevel_inner_ = d.Choice("BevelInner", {"bvNone", "bvLowered", "bvRaised"}, 0);
  bevel_outer_ = d.Choice("BevelOuter", {"bvNone", "bvLowered", "bvRaised"}, 2);
  // A panel takes its parent's colour unless it has one of its own.
  if (!d.Has("ParentColor") && !d.Has("Color")) {
    TControl::Load(d);
    if (Parent() && Parent()->GetColor() != clDefault) SetColor(Parent()->GetColor());
    return;
  }
  TControl::Load(d);
}

void TPanel::ApplyColor() {
  SetBackground(Widget(), GetColor());
  gtk_widget_queue_draw(Widget());
}

TGroupBox::TGroupBox() : TControl(gtk_frame_new("")), fixed_(gtk_fixed_new()) {
  gtk_container_add(GTK_CONTAINER(Widget()), fixed_);
  gtk_widget_show(fixed_);
}

std::string TGroupBox::GetText() const {
  const gchar* label = gtk_frame_get_label(GTK_FRAME(Widget()));
  return label ? label : "";
}
void TGroupBox::SetText(const std::string& text) {
  gtk_frame_set_label(GTK_FRAME(Widget()), text.c_str());
  RestyleText();  // a new caption is a new label widget
}

void TGroupBox::Load(ControlDescription& d) {
  SetText(d.String("Caption"));
  TControl::Load(d);
}

GtkWidget* TGroupBox::TextWidget() const { return gtk_frame_get_label_widget(GTK_FRAME(Widget())); }

void TGroupBox::ApplyFont() {
  ApplyFontTo(Widget());
  TControl::ApplyFont();
}
