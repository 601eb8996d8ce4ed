#pragma once
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Controls.h"

// Raised when a window class has no stored description and one is required.
class EResNotFound : public std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Raised when a description and its window class do not fit together.
class EFormError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a window class offers its description: its control fields and handler methods by name.
class FormBinder {
public:
  template <class C>
  void Field(const std::string& name, C*& field) {
    fields_[name] = [&field](TControl* control) {
      field = dynamic_cast<C*>(control);
      return field != nullptr;
    };
  }
  template <class F>
  void Handler(const std::string& name, F* form, void (F::*method)(TObject*)) {
    handlers_[name] = [form, method](TObject* sender) { (form->*method)(sender); };
  }

  const TNotifyEvent* FindHandler(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
  }

private:
  std::map<std::string, std::function<bool(TControl*)>> fields_;
  std::map<std::string, TNotifyEvent> handlers_;
  friend class TForm;
  friend class FormBuilder;
};

typedef struct _GtkWindow GtkWindow;

class TForm : public TControl {
public:
  ~TForm() override;

  TNotifyEvent OnShow;

  const std::string& ClassName() const { return class_name_; }
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  GtkWidget* ChildContainer() const override { return client_; }
  GtkWidget* TextWidget() const override { return nullptr; }
  void AddChild(TControl* child) override;

  void Show();
  TModalResult ShowModal();
  void Close();
  bool Visible() const;
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result);
  // The visible window that is active, else the one that was last shown or focused; nullptr
  // when none is visible. Message boxes open over it.
  static TForm* Frontmost();

  // Every control of the window, in the order of its description.
  const std::vector<TControl*>& Components() const { return components_; }
  TControl* FindComponent(const std::string& name) const;

  // Builds the window from the description stored under its class name.
  void Build();

  // The layer's side, for the builder and its tests.
  GtkWindow* Window() const;
  void Load(ControlDescription& d) override;
  void AddComponent(std::unique_ptr<TControl> control);
  void RefreshFocusChains();

protected:
  explicit TForm(const std::string& class_name);
  void ApplyColor() override;
  // The window's size follows its client area and menu bar.
  bool SizesItself() const override { return true; }
  // Each window class lists its fields and handlers here.
  virtual void Bind(FormBinder& binder) = 0;

private:
  void RefreshFocusChain(TControl* container);
  bool OnDeleteRequest();
  // What the window manager may do with the window, told before each showing.
  void TellWindowManager();
  friend struct FormSignals;

  std::string class_name_;
  GtkWidget* box_;
  GtkWidget* client_;
  std::vector<std::unique_ptr<TControl>> owned_;
  std::vector<TControl*> components_;
  TModalResult modal_result_ = mrNone;
  bool in_modal_loop_ = false;
  int placement_ = 0;  // 0 as stored, 1 centred on the screen
  int client_height_ = 0;
  bool sizeable_ = true;
  bool minimize_icon_ = true, maximize_icon_ = true, system_menu_ = true;
  unsigned long activated_ = 0;  // when the window last came to the front
};
