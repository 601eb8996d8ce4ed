#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Color.h"
#include "Component.h"
#include "Font.h"

typedef struct _GtkWidget GtkWidget;
class ControlDescription;
class TForm;

// A control wraps one GTK widget (plus the inner widgets it needs). It holds a reference to its
// outer widget from creation on and is not copyable; the window that owns it destroys it.
class TControl : public TComponent {
public:
  ~TControl() override;

  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // Runs OnClick, as a click on the control does.
  virtual void Click();

  virtual std::string GetText() const;
  virtual void SetText(const std::string& text);
  TColor GetColor() const { return color_; }
  void SetColor(TColor color);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  TControl* Parent() const { return parent_; }
  const std::vector<TControl*>& Children() const { return children_; }
  TForm* OwnerForm() const { return form_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int TabOrder() const { return tab_order_; }
  const FontSpec& Font() const { return font_; }

  // The toolkit side, for the layer and its tests.
  GtkWidget* Widget() const { return widget_; }
  virtual GtkWidget* ChildContainer() const { return nullptr; }
  // The widget that carries the control's accessible id and texts.
  virtual GtkWidget* AccessibleWidget() const { return widget_; }
  virtual bool IsTabStop() const { return false; }
  // The widget that shows the control's text in its font, or nullptr.
  virtual GtkWidget* TextWidget() const { return widget_; }

  // Called by the window builder, in this order.
  void Attach(TForm* form, TControl* parent);
  virtual void Load(ControlDescription& d);
  virtual void AddChild(TControl* child);
  void AddChildEntry(TControl* child) { children_.push_back(child); }

  // Mouse enter/leave bookkeeping of the hover tracker.
  bool mouse_inside = false;

  // Theme colours are known only once the widget has its style, and change with the theme.
  void RefreshThemeColors();

protected:
  explicit TControl(GtkWidget* widget);
  void SetWidget(GtkWidget* widget);
  virtual void ApplyColor();
  virtual void ApplyFont();
  void ApplyFontTo(GtkWidget* target) const;
  // Font and text colour again, after a new caption replaced the text widget.
  void RestyleText();
  // Whether the colour resolves from the theme (system colours).
  virtual bool ColorFollowsTheme() const;
  // Edits, memos and lists write on their own base colour; buttons on their own face; other
  // controls on the colour of the nearest coloured parent.
  virtual bool TextOnBase() const { return false; }
  virtual bool PaintsOwnFace() const { return false; }
  // A label is placed at its natural size; other controls take their stored size.
  virtual bool SizesItself() const { return false; }
  bool tab_stop_ = true;

private:
  void ApplyFontColor();
  void RefreshTextColors();
  GtkWidget* widget_ = nullptr;
  TForm* form_ = nullptr;
  TControl* parent_ = nullptr;
  std::vector<TControl*> children_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int tab_order_ = -1;
  bool enabled_ = true;
  bool restyling_ = false;
  TColor color_ = clDefault;
  FontSpec font_;
  friend class TForm;
};
