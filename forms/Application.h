#pragma once
#include <memory>
#include <vector>

#include "Form.h"

// When set, a window class is only ever built from its stored description.
extern bool RequireDerivedFormResource;

class TApplication : public TComponent {
public:
  // Readies the toolkit with the program's arguments.
  void Initialize(int& argc, char**& argv);
  void Initialize();

  template <class F>
  void CreateForm(F*& reference) {
    auto form = std::make_unique<F>();
    form->Build();
    reference = form.get();
    Adopt(std::move(form));
  }

  // Shows the main window, gives the windows the icon "MAINICON" once it is drawn, and runs the
  // event loop until Terminate or the main window closes.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  TForm* MainForm() const { return main_form_; }
  // Destroys every window; Run does this when the loop has ended.
  void DestroyForms();

private:
  void Adopt(std::unique_ptr<TForm> form);
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
};

extern TApplication* Application;
