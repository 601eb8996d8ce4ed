/*
 * Wraps a GtkEntry as TEdit. Text reads and writes go straight to the entry. Load reads the text,
 * hint and read-only flag. When the hint is not empty, Load connects an expose handler that draws
 * the hint over an empty, unfocused field, plus focus handlers that ask for a redraw so the hint
 * appears and disappears as focus moves.
 */
#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

extern "C" {
// GTK 2 entries have no placeholder: the hint is drawn over the empty text area after the
// entry's own drawing, while the entry does not have the focus.
static gboolean edit_expose(GtkWidget* entry, GdkEventExpose* event, gpointer control) {
  // The user data is the TEdit passed when the handler was connected.
  const std::string& hint = static_cast<TEdit*>(control)->TextHint();
  GdkWindow* text_area = gtk_entry_get_text_window(GTK_ENTRY(entry));
  // The entry receives exposes for several GDK windows; only the text window's one gets the hint.
  // A non-empty or focused entry is left alone.
  if (hint.empty() || event->window != text_area || gtk_widget_has_focus(entry) ||
      gtk_entry_get_text_length(GTK_ENTRY(entry)) > 0)
    return FALSE;
  // The layout takes the entry's own font, so the hint matches typed text.
  PangoLayout* layout = gtk_widget_create_pango_layout(entry, hint.c_str());
  int width = 0, height = 0, layout_height = 0;
  gdk_drawable_get_size(text_area, &width, &height);
  pango_layout_get_pixel_size(layout, nullptr, &layout_height);
  GtkStyle* style = gtk_widget_get_style(entry);
  // Themes give disabled text a colour that may all but vanish on the field.
  GdkColor colour = HintColor(style->text[GTK_STATE_INSENSITIVE], style->text[GTK_STATE_NORMAL],
                              style->base[GTK_STATE_NORMAL]);
  // The hint is placed at the left edge and centred vertically: a 24-pixel text area and a
  // 16-pixel layout give y = 4.
  gdk_draw_layout_with_colors(text_area, style->text_gc[GTK_STATE_INSENSITIVE], 0,
                              (height - layout_height) / 2, layout, &colour, nullptr);
  g_object_unref(layout);
  // FALSE lets later handlers run. Being connected after the default handler, the hint is painted
  // over the entry's own drawing.
  return FALSE;
}

static gboolean edit_focus_changed(GtkWidget* entry, GdkEventFocus*, gpointer) {
  // Focus changes alone would not trigger an expose, so the redraw here is what makes the hint
  // show or hide.
  gtk_widget_queue_draw(entry);
  return FALSE;
}
}

TEdit::TEdit() : TControl(gtk_entry_new()) {}

std::string TEdit::GetText() const { return gtk_entry_get_text(GTK_ENTRY(Widget())); }
void TEdit::SetText(const std::string& text) { gtk_entry_set_text(GTK_ENTRY(Widget()), text.c_str()); }
void TEdit::Clear() { SetText(""); }

void TEdit::Load(ControlDescription& d) {
  SetText(d.String("Text"));
  text_hint_ = d.String("TextHint");
  read_only_ = d.Bool("ReadOnly", false);
  // The default is editable, so only a true flag needs a call.
  if (read_only_) gtk_editable_set_editable(GTK_EDITABLE(Widget()), FALSE);
  // The three handlers are connected only for a hint, so entries without one draw as plain GTK
  // entries.
  if (!text_hint_.empty()) {
    g_signal_connect_after(Widget(), "expose-event", G_CALLBACK(edit_expose), this);
    g_signal_connect(Widget(), "focus-in-event", G_CALLBACK(edit_focus_changed), this);
    g_signal_connect(Widget(), "focus-out-event", G_CALLBACK(edit_focus_changed), this);
  }
  TControl::Load(d);
}

void TEdit::ApplyColor() {
  DrawPlainly(Widget(), GetColor() != clDefault);
  SetBase(Widget(), GetColor());
}
