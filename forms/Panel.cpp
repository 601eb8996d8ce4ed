#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

extern "C" {
// Bevels are one pixel wide, drawn after the panel's own background and children, on its edge:
// light above and left of a raised one, dark below and right.
static gboolean panel_expose(GtkWidget* box, GdkEventExpose* event, gpointer control) {
  auto* panel = static_cast<TPanel*>(control);
  GtkAllocation a;
  gtk_widget_get_allocation(box, &a);
  GtkStyle* style = gtk_widget_get_style(box);
  auto draw = [&](int bevel, int inset) {
    if (bevel == 0) return;
    GdkGC* light = style->light_gc[GTK_STATE_NORMAL];
    GdkGC* dark = style->dark_gc[GTK_STATE_NORMAL];
    GdkGC* top_left = bevel == 2 ? light : dark;
    GdkGC* bottom_right = bevel == 2 ? dark : light;
    int left = inset, top = inset, right = a.width - 1 - inset, bottom = a.height - 1 - inset;
    gdk_draw_line(event->window, top_left, left, top, right, top);
    gdk_draw_line(event->window, top_left, left, top, left, bottom);
    gdk_draw_line(event->window, bottom_right, left, bottom, right, bottom);
    gdk_draw_line(event->window, bottom_right, right, top, right, bottom);
  };
  draw(panel->BevelOuter(), 0);
  draw(panel->BevelInner(), panel->BevelOuter() ? 1 : 0);
  return FALSE;
}

static void group_box_allocated(GtkWidget*, GtkAllocation* allocation, gpointer control) {
  static_cast<TGroupBox*>(control)->PlaceClientArea(*allocation);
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
  g_signal_connect_after(Widget(), "size-allocate", G_CALLBACK(group_box_allocated), this);
}

// Replaces the place the frame gave its child, which depends on the theme's frame width.
void TGroupBox::PlaceClientArea(const GtkAllocation& frame) {
  int caption = 0;
  if (GtkWidget* label = TextWidget()) {
    GtkRequisition size;
    gtk_widget_get_child_requisition(label, &size);
    caption = size.height;
  }
  int width = client_width_ > 0 ? client_width_ : frame.width - 2;
  int height = client_height_ > 0 ? client_height_ : frame.height - 1 - caption;
  GtkAllocation client{frame.x + 1, frame.y + frame.height - 1 - height, width, height};
  gtk_widget_size_allocate(fixed_, &client);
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
  client_width_ = d.Int("ClientWidth", 0);
  client_height_ = d.Int("ClientHeight", 0);
  TControl::Load(d);
}

GtkWidget* TGroupBox::TextWidget() const { return gtk_frame_get_label_widget(GTK_FRAME(Widget())); }

void TGroupBox::ApplyFont() {
  ApplyFontTo(Widget());
  TControl::ApplyFont();
}
