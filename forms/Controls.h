#pragma once
// The control kinds that window descriptions can name.
#include <string>
#include <vector>

#include "Control.h"

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GdkRectangle GtkAllocation;

class TButton : public TControl {
public:
  TButton();
  void Click() override;
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  bool IsTabStop() const override { return tab_stop_; }
  TModalResult ModalResult() const { return modal_result_; }
  bool IsDefault() const { return default_; }
  void Load(ControlDescription& d) override;
  // The caption is a label inside the button, which does not inherit the button's style.
  GtkWidget* TextWidget() const override;

protected:
  bool PaintsOwnFace() const override { return true; }

private:
  TModalResult modal_result_ = mrNone;
  bool default_ = false;
};

class TEdit : public TControl {
public:
  TEdit();
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void Clear();
  const std::string& TextHint() const { return text_hint_; }
  bool ReadOnly() const { return read_only_; }
  bool IsTabStop() const override { return tab_stop_; }
  void Load(ControlDescription& d) override;

protected:
  void ApplyColor() override;
  bool TextOnBase() const override { return true; }

private:
  std::string text_hint_;
  bool read_only_ = false;
};

class TLabel : public TControl {
public:
  TLabel();
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void Load(ControlDescription& d) override;

protected:
  bool SizesItself() const override { return !word_wrap_; }
  void ApplyColor() override {}  // transparent: the parent's colour shows through

private:
  bool word_wrap_ = false;
};

class TMemo : public TControl {
public:
  TMemo();
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  bool IsTabStop() const override { return tab_stop_; }
  GtkWidget* AccessibleWidget() const override { return view_; }
  GtkWidget* TextWidget() const override { return view_; }
  void Load(ControlDescription& d) override;

protected:
  void ApplyColor() override;
  bool ColorFollowsTheme() const override { return true; }  // window-coloured by default
  bool TextOnBase() const override { return true; }

private:
  GtkWidget* view_;
};

// The rows of a list: what the programs read and change of a list box.
class TStrings {
public:
  virtual ~TStrings() = default;
  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual int Add(const std::string& text) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  std::string operator[](int index) const { return Get(index); }
};

class TListBox : public TControl {
public:
  TListBox();
  ~TListBox() override;
  TStrings& Items();
  bool GetSelected(int index) const;
  void SetSelected(int index, bool selected);
  bool IsTabStop() const override { return tab_stop_; }
  GtkWidget* AccessibleWidget() const override { return view_; }
  GtkWidget* TextWidget() const override { return view_; }
  void Load(ControlDescription& d) override;

protected:
  void ApplyColor() override;
  bool TextOnBase() const override { return true; }

private:
  class Rows;
  GtkWidget* view_;
  std::unique_ptr<Rows> items_;
};

class TRadioButton : public TControl {
public:
  TRadioButton();
  ~TRadioButton() override;
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  bool GetChecked() const;
  void SetChecked(bool checked);
  // Of a group only the checked button is a tab stop.
  bool IsTabStop() const override { return GetChecked(); }
  void Load(ControlDescription& d) override;
  GtkWidget* TextWidget() const override;

private:
  // A hidden member of the group that is checked when none of the visible ones is, since a
  // GTK group always has one checked button. The group's first button owns it.
  GtkWidget* none_ = nullptr;
  bool owns_none_ = false;
};

class TPanel : public TControl {
public:
  TPanel();
  GtkWidget* ChildContainer() const override { return fixed_; }
  GtkWidget* TextWidget() const override { return nullptr; }
  void Load(ControlDescription& d) override;
  int BevelInner() const { return bevel_inner_; }
  int BevelOuter() const { return bevel_outer_; }

protected:
  void ApplyColor() override;

private:
  GtkWidget* fixed_;
  int bevel_inner_ = 0;  // 0 none, 1 lowered, 2 raised
  int bevel_outer_ = 2;
};

class TGroupBox : public TControl {
public:
  TGroupBox();
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  GtkWidget* ChildContainer() const override { return fixed_; }
  GtkWidget* TextWidget() const override;
  void Load(ControlDescription& d) override;
  // The client area: one pixel in from the sides and the bottom, below the caption.
  void PlaceClientArea(const GtkAllocation& frame);

protected:
  void ApplyFont() override;

private:
  GtkWidget* fixed_;
  int client_width_ = 0, client_height_ = 0;  // 0: as the frame and its caption leave
};

class TImage : public TControl {
public:
  TImage();
  GtkWidget* TextWidget() const override { return nullptr; }
  void Load(ControlDescription& d) override;

protected:
  void ApplyColor() override {}
};

class TMainMenu : public TControl {
public:
  TMainMenu();
  GtkWidget* TextWidget() const override { return nullptr; }
  void AddChild(TControl* child) override;
  void Load(ControlDescription& d) override;
};

class TMenuItem : public TControl {
public:
  TMenuItem();
  // Menus keep the theme's colours.
  GtkWidget* TextWidget() const override { return nullptr; }
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  void AddChild(TControl* child) override;
  void Load(ControlDescription& d) override;

private:
  GtkWidget* submenu_ = nullptr;
};
