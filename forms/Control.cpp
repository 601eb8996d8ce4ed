/*
 * TControl holds its own reference to one GTK widget and maps a stored description's position,
 * size, font and colours onto it. Theme colours and text colours are applied again when the theme
 * restyles the widget, and a change of background is passed down so the children recheck their
 * text colours. Load inherits font and colour from parent_, so Attach must already have set it.
 */
#include "Control.h"

#include "Description.h"
#include "Form.h"
#include "HoverTracker.h"
#include "Toolkit.h"

// A null widget is allowed; one can be set later through SetWidget.
TControl::TControl(GtkWidget* widget) {
  if (widget) SetWidget(widget);
}

extern "C" {
static void control_style_set(GtkWidget*, GtkStyle*, gpointer control) {
  static_cast<TControl*>(control)->RefreshThemeColors();
}
}

void TControl::SetWidget(GtkWidget* widget) {
  widget_ = widget;
  // Sinking the floating reference makes this control an owner, so the widget survives leaving its
  // container until the destructor's unref.
  g_object_ref_sink(widget_);
  g_signal_connect(widget_, "style-set", G_CALLBACK(control_style_set), this);
}

TControl::~TControl() {
  ForgetHoveredControl(this);
  if (!widget_) return;
  // Disconnects every handler that was given this control as data, including its subclasses'
  // handlers, so a widget that outlives the control cannot call back into it.
  g_signal_handlers_disconnect_matched(widget_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  g_object_unref(widget_);
}

std::string TControl::GetText() const { return {}; }
void TControl::SetText(const std::string&) {}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  ApplyColor();
  for (TControl* child : children_) child->RefreshTextColors();
}

void TControl::ApplyColor() { SetBackground(widget_, color_); }

bool TControl::ColorFollowsTheme() const { return color_ & clSystemColor; }

void TControl::RefreshThemeColors() {
  // Setting a colour restyles the widget once more; that second round has nothing to do.
  if (restyling_) return;
  // Applying a colour raises style-set again while this runs; restyling_ makes that inner call
  // return at once.
  restyling_ = true;
  if (ColorFollowsTheme()) ApplyColor();
  ApplyFontColor();
  restyling_ = false;
}

void TControl::RefreshTextColors() {
  ApplyFontColor();
  for (TControl* child : children_) child->RefreshTextColors();
}

// The font's colour, unless it would not stand out from what the text is drawn on; disabled
// text keeps the theme's look while that stays readable.
void TControl::ApplyFontColor() {
  GtkWidget* target = TextWidget();
  if (font_.color == clDefault || !target) return;
  GtkStyle* theme = ThemeStyle(target);
  GdkColor background;
  if (TextOnBase()) {
    background = color_ == clDefault ? theme->base[GTK_STATE_NORMAL] : ToGdkColor(color_, theme);
  } else {
    // Finds the control whose colour shows behind the text: a label with clDefault on a panel with
    // clNone on a form with clBtnFace resolves to the form, and a control that paints its own face
    // ends the search.
    const TControl* painted = PaintsOwnFace() ? this : parent_;
    while (painted && (painted->color_ == clDefault || painted->color_ == clNone) && !painted->PaintsOwnFace())
      painted = painted->parent_;
    // A control found with its own colour gives that colour; one with clDefault (only a control
    // that paints its own face stops there) gives its theme background; finding none falls back to
    // this widget's theme.
    background = painted && painted->color_ != clDefault
                     ? ToGdkColor(painted->color_, painted->widget_)
                     : (painted ? ThemeStyle(painted->widget_) : theme)->bg[GTK_STATE_NORMAL];
  }
  GdkColor text = ReadableOn(ToGdkColor(font_.color, theme), background);
  ColorSlot slot = TextOnBase() ? ColorSlot::Text : ColorSlot::Foreground;
  const GdkColor* themed = TextOnBase() ? theme->text : theme->fg;
  // Where the theme already has that colour, no override: each one costs the widget a style.
  for (GtkStateType state : {GTK_STATE_NORMAL, GTK_STATE_ACTIVE, GTK_STATE_PRELIGHT})
    OverrideColor(target, slot, {state}, gdk_color_equal(&themed[state], &text) ? nullptr : &text);
  bool disabled_readable = Readable(themed[GTK_STATE_INSENSITIVE], background);
  OverrideColor(target, slot, {GTK_STATE_INSENSITIVE}, disabled_readable ? nullptr : &text);
}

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
    // Any Font.Style key replaces the inherited styles entirely; an empty list clears them all.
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
  // ParentFont defaults to true only when no Font key is present: Font.Color alone starts the font
  // from FontSpec{} rather than from the parent's font.
  bool parent_font = d.Bool("ParentFont", !has_font);
  FontSpec inherited = parent_ ? parent_->font_ : FontSpec{};
  font_ = ReadFont(d, parent_font ? inherited : FontSpec{});

  bool parent_color = d.Bool("ParentColor", false);
  // Color wins when present; otherwise the parent's colour is used under ParentColor when there is
  // a parent, and clDefault in every other case.
  color_ = d.Color("Color", parent_color && parent_ ? parent_->color_ : clDefault);

  if (!d.Bool("Enabled", true)) SetEnabled(false);
  if (!font_.IsDefault()) ApplyFont();
  if (color_ != clDefault) ApplyColor();
  // Controls that size themselves get no request; a zero side stays -1, so Width 80 with Height 0
  // requests a width of 80 with the natural height.
  if (!SizesItself() && (width_ > 0 || height_ > 0))
    gtk_widget_set_size_request(widget_, width_ > 0 ? width_ : -1, height_ > 0 ? height_ : -1);
}

void TControl::ApplyFont() {
  if (GtkWidget* target = TextWidget()) ApplyFontTo(target);
}

// For a control whose text widget was replaced, the font and the text colour must be set again on
// the new widget.
void TControl::RestyleText() {
  if (!font_.IsDefault()) ApplyFont();
  ApplyFontColor();
}

void TControl::ApplyFontTo(GtkWidget* target) const {
  PangoFontDescription* desc = ToPangoFont(font_);
  gtk_widget_modify_font(target, desc);
  if (desc) pango_font_description_free(desc);
}

void TControl::AddChild(TControl* child) {
  AddChildEntry(child);
  // ChildContainer must be a GtkFixed; the child goes at its loaded Left and Top.
  gtk_fixed_put(GTK_FIXED(ChildContainer()), child->Widget(), child->Left(), child->Top());
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
