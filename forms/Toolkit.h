#pragma once
// The layer's private link to GTK: colour and font conversion. Only forms/ includes this.
#include <gtk/gtk.h>

#include <initializer_list>

#include "Color.h"
#include "Font.h"

// The theme's own style for a widget, without the colours the program set on it; owned by GTK.
GtkStyle* ThemeStyle(GtkWidget* widget);
// The colour as GTK draws it; system colours come from the widget's theme style.
GdkColor ToGdkColor(TColor color, GtkWidget* widget);
// The same with the theme style already at hand.
GdkColor ToGdkColor(TColor color, const GtkStyle* theme);
// `text` when it reads well on `background`, else black or white, whichever reads better.
GdkColor ReadableOn(const GdkColor& text, const GdkColor& background);
// Whether a text colour stands out from its background (WCAG contrast of at least 3).
bool Readable(const GdkColor& text, const GdkColor& background);
// WCAG contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double Contrast(const GdkColor& a, const GdkColor& b);
// The colour of a field's hint: the theme's `hint` colour when it reads on the field and is
// fainter than the typed `text`; else the text colour taken towards the field until it is.
GdkColor HintColor(const GdkColor& hint, const GdkColor& text, const GdkColor& field);
// A new font description (free with pango_font_description_free), or nullptr for the
// toolkit's default font.
PangoFontDescription* ToPangoFont(const FontSpec& font);
// Sets a widget's background for every state a panel or window shows, or removes the
// override for clDefault.
void SetBackground(GtkWidget* widget, TColor color);
// Whether the widget is drawn by the toolkit itself rather than the theme's engine: themes that
// draw from images ignore the colours set on a widget.
void DrawPlainly(GtkWidget* widget, bool plainly);
// The same for the text area of entries, lists and text views.
void SetBase(GtkWidget* widget, TColor color);
// Overrides one colour of a widget's style in the given states, or removes the override for
// nullptr. Leaves an override that is already in place alone: every change restyles the widget.
enum class ColorSlot { Foreground, Background, Text, Base };
void OverrideColor(GtkWidget* widget, ColorSlot slot, std::initializer_list<GtkStateType> states,
                   const GdkColor* color);
// Decodes a picture held in memory (PNG, JPEG, ICO...), scaled to width x height while it is read
// when both are positive; nullptr with `error` set when it cannot be read.
GdkPixbuf* DecodePicture(const void* data, gsize size, int width = 0, int height = 0, GError** error = nullptr);
// Pointer motion over labels and pictures, which have no window of their own, reaches the
// hover tracker through the window beneath them.
void ReceivePointerEvents(GtkWidget* widget);
