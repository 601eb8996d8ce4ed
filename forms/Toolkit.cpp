/*
 * Converts the program's colours and fonts into GTK 2 terms, applies colour overrides to widgets
 * and decodes pictures from memory. System colours are looked up in the theme's style for the
 * widget rather than its current style, so colours the program set on a widget do not feed back
 * into them. Contrast follows the WCAG luminance formula, and the readability and hint helpers
 * build on it to keep text legible on any background. Colour overrides all pass through
 * OverrideColor, which compares with the widget's modifier style first so that an unchanged colour
 * causes no restyle.
 */
#include "Toolkit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Asks the rc system for the style its selectors give this widget's name path and class path,
// which leaves out styles set with gtk_widget_modify_*; with no matching rc style the default
// style stands in, so the result is never null.
GtkStyle* ThemeStyle(GtkWidget* widget) {
  gchar* path = nullptr;
  gchar* class_path = nullptr;
  gtk_widget_path(widget, nullptr, &path, nullptr);
  gtk_widget_class_path(widget, nullptr, &class_path, nullptr);
  GtkStyle* style = gtk_rc_get_style_by_paths(gtk_widget_get_settings(widget), path, class_path,
                                              G_OBJECT_TYPE(widget));
  g_free(path);
  g_free(class_path);
  return style ? style : gtk_widget_get_default_style();
}

GdkColor ToGdkColor(TColor color, GtkWidget* widget) {
  // The theme style is fetched only for system colours, since plain RGB values need none; the
  // other overload relies on this and reads `style` only in that case.
  return ToGdkColor(color, color & clSystemColor ? ThemeStyle(widget) : nullptr);
}

GdkColor ToGdkColor(TColor color, const GtkStyle* style) {
  if (color & clSystemColor) {
    switch (color & 0xFF) {
      case 2: return style->bg[GTK_STATE_SELECTED];    // clActiveCaption
      case 5: return style->base[GTK_STATE_NORMAL];    // clWindow
      case 8: return style->text[GTK_STATE_NORMAL];    // clWindowText
      case 10: return style->bg[GTK_STATE_ACTIVE];     // clActiveBorder (mid is unset until realized)
      default: return style->bg[GTK_STATE_NORMAL];     // clBtnFace and the rest
    }
  }
  GdkColor c{};
  // Scales each 8-bit channel to 16 bits: 255 * 257 = 65535 and 0 stays 0, so the full range maps
  // exactly; red is the low byte, blue the third.
  c.red = static_cast<guint16>((color & 0xFF) * 257);
  c.green = static_cast<guint16>(((color >> 8) & 0xFF) * 257);
  c.blue = static_cast<guint16>(((color >> 16) & 0xFF) * 257);
  return c;
}

static double Luminance(const GdkColor& c) {
  auto linear = [](guint16 channel) {
    double v = channel / 65535.0;
    // Turns an sRGB channel into linear light before the channels are weighted by how bright each
    // primary looks, as WCAG's relative luminance defines it.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double Contrast(const GdkColor& a, const GdkColor& b) {
  double la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the ratio finite for black: white against black gives 1.05 / 0.05 = 21, equal
  // colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Readable(const GdkColor& text, const GdkColor& background) { return Contrast(text, background) >= 3.0; }

GdkColor ReadableOn(const GdkColor& text, const GdkColor& background) {
  if (Readable(text, background)) return text;
  GdkColor black{}, white{0, 0xFFFF, 0xFFFF, 0xFFFF};
  // Picks whichever of black and white stands further from the background; a tie goes to black.
  return Contrast(black, background) >= Contrast(white, background) ? black : white;
}

GdkColor HintColor(const GdkColor& hint, const GdkColor& text, const GdkColor& field) {
  double text_contrast = Contrast(text, field);
  double hint_contrast = Contrast(hint, field);
  // The theme's hint is kept only if it both reads on the field and is fainter than the typed
  // text.
  if (Readable(hint, field) && hint_contrast < text_contrast) return hint;
  // Text that barely reads leaves nothing fainter that still would.
  if (!Readable(text, field)) return text;
  // Aims halfway between the readable minimum and the text's own contrast, capped at 4.5: text at
  // 12 aims at 4.5, text at 4 aims at 3.5. Since the text reads here, its contrast always reaches
  // this aim, so share 0 is a valid start.
  double wanted = std::min(4.5, (3.0 + text_contrast) / 2);
  auto towards_field = [&](double share) {
    auto mix = [share](guint16 from, guint16 to) { return static_cast<guint16>(from + (to - from) * share); };
    return GdkColor{0, mix(text.red, field.red), mix(text.green, field.green), mix(text.blue, field.blue)};
  };
  // The largest share of the field that still leaves the wanted contrast.
  double enough = 0, too_much = 1;
  // Sixteen halvings narrow the share to 1/65536; `enough` only ever takes shares that met the
  // aim, so the colour returned never falls below it.
  for (int step = 0; step < 16; ++step) {
    double share = (enough + too_much) / 2;
    (Contrast(towards_field(share), field) >= wanted ? enough : too_much) = share;
  }
  return towards_field(enough);
}

PangoFontDescription* ToPangoFont(const FontSpec& font) {
  if (font.IsDefault()) return nullptr;
  // Starts from the default font so that every field the spec leaves unset keeps the theme's
  // value; the caller owns the copy.
  PangoFontDescription* desc = pango_font_description_copy(gtk_widget_get_default_style()->font_desc);
  // Faces that are not installed fall back to the one with the metrics the layouts assume.
  if (!font.name.empty()) pango_font_description_set_family(desc, (font.name + ",Liberation Sans").c_str());
  // A negative height is the character height in pixels, which is Pango's absolute size.
  if (font.height != 0) {
    // Both signs give the same pixel size; PANGO_SCALE turns pixels into Pango units.
    int pixels = font.height < 0 ? -font.height : font.height;
    pango_font_description_set_absolute_size(desc, pixels * PANGO_SCALE);
  }
  if (font.bold) pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
  if (font.italic) pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
  return desc;
}

void OverrideColor(GtkWidget* widget, ColorSlot slot, std::initializer_list<GtkStateType> states,
                   const GdkColor* color) {
  static const struct {
    GtkRcFlags flag;
    GdkColor (GtkRcStyle::*colors)[5];
    void (*modify)(GtkWidget*, GtkStateType, const GdkColor*);
  } slots[] = {{GTK_RC_FG, &GtkRcStyle::fg, gtk_widget_modify_fg},
               {GTK_RC_BG, &GtkRcStyle::bg, gtk_widget_modify_bg},
               {GTK_RC_TEXT, &GtkRcStyle::text, gtk_widget_modify_text},
               {GTK_RC_BASE, &GtkRcStyle::base, gtk_widget_modify_base}};
  // Indexes by the enum's value, so the table rows must stay in ColorSlot order.
  const auto& s = slots[static_cast<int>(slot)];
  GtkRcStyle* own = gtk_widget_get_modifier_style(widget);
  for (GtkStateType state : states) {
    bool set = own->color_flags[state] & s.flag;
    // Skips a state when asked to remove an override that is not there, or to set one that already
    // holds this exact colour; each skipped call spares a restyle.
    if (!color ? !set : set && gdk_color_equal(&(own->*s.colors)[state], color)) continue;
    s.modify(widget, state, color);
  }
}

static void OverrideWithColor(GtkWidget* widget, ColorSlot slot, TColor color) {
  // Both clDefault and clNone remove the override, handing the colour back to the theme.
  if (color == clDefault || color == clNone) {
    OverrideColor(widget, slot, {GTK_STATE_NORMAL, GTK_STATE_INSENSITIVE}, nullptr);
    return;
  }
  GdkColor c = ToGdkColor(color, widget);
  OverrideColor(widget, slot, {GTK_STATE_NORMAL, GTK_STATE_INSENSITIVE}, &c);
}

void DrawPlainly(GtkWidget* widget, bool plainly) {
  static const char* const name = "forms-plainly-drawn";
  static bool parsed = false;
  // The rc rule is parsed once per process, and only when the first widget asks to be drawn
  // plainly; it matches widgets by the name set below.
  if (plainly && !parsed) {
    // An empty engine name selects the toolkit's own drawing; the theme's colours still apply.
    gtk_rc_parse_string("style \"forms-plainly-drawn\" { engine \"\" {} }\n"
                        "widget \"*forms-plainly-drawn\" style \"forms-plainly-drawn\"\n");
    parsed = true;
  }
  bool is_plain = g_strcmp0(gtk_widget_get_name(widget), name) == 0;
  // Renaming restyles the widget, so it happens only on a real change; a null name gives the
  // widget back its default name.
  if (plainly != is_plain) gtk_widget_set_name(widget, plainly ? name : nullptr);
}

void SetBackground(GtkWidget* widget, TColor color) { OverrideWithColor(widget, ColorSlot::Background, color); }

void SetBase(GtkWidget* widget, TColor color) { OverrideWithColor(widget, ColorSlot::Base, color); }

void ReceivePointerEvents(GtkWidget* widget) {
  gtk_widget_add_events(widget, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                    GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK);
}

// The reader named from the first bytes: left to guess, the toolkit loads the system's whole
// table of file types first.
static const char* PictureType(const void* data, gsize size) {
  static const struct {
    const char* magic;
    gsize length;
    const char* type;
  } types[] = {{"\x89PNG", 4, "png"}, {"\xff\xd8\xff", 3, "jpeg"}, {"\0\0\1\0", 4, "ico"},
               {"BM", 2, "bmp"}, {"GIF8", 4, "gif"}};
  // Compares the leading bytes with each entry, and only when the data is at least that long; no
  // match yields nullptr and a loader that guesses.
  for (const auto& t : types)
    if (size >= t.length && memcmp(data, t.magic, t.length) == 0) return t.type;
  return nullptr;
}

GdkPixbuf* DecodePicture(const void* data, gsize size, int width, int height, GError** error) {
  const char* type = PictureType(data, size);
  // A type this GDK build has no loader for yields null, and the guessing loader takes over.
  GdkPixbufLoader* loader = type ? gdk_pixbuf_loader_new_with_type(type, nullptr) : nullptr;
  if (!loader) loader = gdk_pixbuf_loader_new();
  // The size has to be set before any data is written to the loader.
  if (width > 0 && height > 0) gdk_pixbuf_loader_set_size(loader, width, height);
  GdkPixbuf* pixbuf = nullptr;
  bool written = gdk_pixbuf_loader_write(loader, static_cast<const guchar*>(data), size, error);
  // Closing also reports a picture cut short; after a failed write its error is not wanted.
  if (gdk_pixbuf_loader_close(loader, written ? error : nullptr) && written) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // The loader owns its pixbuf and is released below, so the extra reference is the one the
    // caller gets and must unref.
    if (pixbuf) g_object_ref(pixbuf);
  }
  g_object_unref(loader);
  return pixbuf;
}
