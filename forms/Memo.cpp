/*
 * A multi-line text control: a GtkTextView inside a frame whose shadow draws the border. Text goes
 * in and out through the view's buffer. Load fills the text from Lines, drops the border for
 * bsNone, turns word wrap off when WordWrap is false and then applies the colour.
 */
#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

TMemo::TMemo() : TControl(gtk_frame_new(nullptr)), view_(gtk_text_view_new()) {
  gtk_container_add(GTK_CONTAINER(Widget()), view_);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view_), GTK_WRAP_WORD);
  gtk_frame_set_shadow_type(GTK_FRAME(Widget()), GTK_SHADOW_IN);
  gtk_widget_show(view_);
}

std::string TMemo::GetText() const {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  // Takes the whole buffer, from its first to its last position.
  gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
  std::string result(text);
  g_free(text);
  return result;
}

void TMemo::SetText(const std::string& text) {
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_)), text.c_str(), -1);
}

void TMemo::Load(ControlDescription& d) {
  SetText(d.String("Lines"));
  // The choice defaults to index 1, bsSingle, which keeps the sunken frame; only bsNone removes
  // it.
  if (d.Choice("BorderStyle", {"bsNone", "bsSingle"}, 1) == 0)
    gtk_frame_set_shadow_type(GTK_FRAME(Widget()), GTK_SHADOW_NONE);
  if (!d.Bool("WordWrap", true)) gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view_), GTK_WRAP_NONE);
  TControl::Load(d);
  // Runs after TControl::Load, so the view gets the colour that the base load left.
  ApplyColor();
}

// A memo is window-coloured, disabled or not: the text stays on the window's colour.
void TMemo::ApplyColor() { SetBase(view_, GetColor() == clDefault ? clWindow : GetColor()); }
