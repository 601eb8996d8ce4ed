#include "Control.h"

#include "Description.h"
#include "Form.h"
#include "HoverTracker.h"
#include "Toolkit.h"

TControl::TControl(GtkWidget* widget) {
  if (widget) SetWidget(widget);
}

void TControl::SetWidget(GtkWidget* widget) {
  widget_ = widget;
  g_object_ref_sink(widget_);
}

TControl::~TControl() {
  ForgetHoveredControl(this);
  if (!widget_) return;
  g_signal_handlers_disconnect_matched(widget_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  g_object_unref(widget_);
}

std::string TControl::GetText() const { return {}; }
void TControl::SetText(const std::string&) {}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ApplyColor();
}

void TControl::ApplyColor() { SetBackground(widget_, color_); }

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  gtk_widget_set_sensitive(widget_, enabled);
}

void TControl::Attach(TForm* form, TControl* parent) {
  form_ = form;
  parent_ = parent;
}

static FontSpec ReadFont(ControlDescription& d, const FontSpec& base) {
  FontSpec font = base;
  font.name = d.String("Font.Name", base.name);
  font.height = d.Int("Font.Height", base.height);
  font.color = d.Color("Font.Color", base.color);
  d.String("Font.Charset");  // the toolkit's fonts are Unicode: every character set is the same
  if (d.Has("Font.Style")) {
    font.bold = font.italic = font.underline = font.strike_out = false;
    for (const std::string& style : d.List("Font.Style")) {
      if (style == "fsBold") font.bold = true;
      else if (style == "fsItalic") font.italic = true;
      else if (style == "fsUnderline") font.underline = true;
      else if (style == "fsStrikeOut") font.strike_out = true;
      else d.Fail("unknown font style " + style);
    }
  }
  return font;
}

void TControl::Load(ControlDescription& d) {
  left_ = d.Int("Left", 0);
  top_ = d.Int("Top", 0);
  width_ = d.Int("Width", 0);
  height_ = d.Int("Height", 0);
  tab_order_ = d.Int("TabOrder", -1);
  tab_stop_ = d.Bool("TabStop", tab_stop_);

  bool has_font = d.Has("Font.Name") || d.Has("Font.Height") || d.Has("Font.Style") ||
                  d.Has("Font.Color") || d.Has("Font.Charset");
  bool parent_font = d.Bool("ParentFont", !has_font);
  FontSpec inherited = parent_ ? parent_->font_ : FontSpec{};
  font_ = ReadFont(d, parent_font ? inherited : FontSpec{});

  bool parent_color = d.Bool("ParentColor", false);
  color_ = d.Color("Color", parent_color && parent_ ? parent_->color_ : clDefault);

  if (!d.Bool("Enabled", true)) SetEnabled(false);
  if (!font_.IsDefault()) ApplyFont();
  if (color_ != clDefault) ApplyColor();
  if (!SizesItself() && (width_ > 0 || height_ > 0))
    gtk_widget_set_size_request(widget_, width_ > 0 ? width_ : -1, height_ > 0 ? height_ : -1);
}

void TControl::ApplyFont() { ApplyFontTo(widget_); }

void TControl::ApplyFontTo(GtkWidget* target) const {
  PangoFontDescription* desc = ToPangoFont(font_);
  gtk_widget_modify_font(target, desc);
  if (desc) pango_font_description_free(desc);
}

void TControl::AddChild(TControl* child) {
  AddChildEntry(child);
  gtk_fixed_put(GTK_FIXED(ChildContainer()), child->Widget(), child->Left(), child->Top());
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
