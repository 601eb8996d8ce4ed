/*
 * Test window classes whose Bind overrides tie names from a stored description to member fields
 * and handler methods. Each constructor passes the class name that picks its description. Public
 * counters and a hover log record handler calls, so tests can check which events fired and how
 * often. WaitUntil and Settle, declared at the end, drive the GTK event loop for the tests that
 * include this header.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Forms.h"

class TWidgetForm : public TForm {
public:
  TWidgetForm() : TForm("TWidgetForm") {}
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Quit1 = nullptr;
  TLabel* Title = nullptr;
  TLabel* Plain = nullptr;
  TLabel* Wrapped = nullptr;
  TEdit* Hinted = nullptr;
  TEdit* ReadOnly = nullptr;
  TEdit* Disabled = nullptr;
  TMemo* Memo1 = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* Picture1 = nullptr;
  TButton* InPanel = nullptr;
  TImage* Picture2 = nullptr;
  TListBox* List1 = nullptr;
  TRadioButton* Radio1 = nullptr;
  TRadioButton* Radio2 = nullptr;
  TGroupBox* Group1 = nullptr;
  TLabel* InGroup = nullptr;
  TButton* Go = nullptr;

  // Raised by FormShow; tests expect 1 after the first Show, and no change when Show is repeated
  // on a visible window.
  int shows = 0;
  int go_clicks = 0;
  int quits = 0;
  std::vector<std::string> hover_log;  // "enter Name" / "leave Name", by sender

  void FormShow(TObject*) { ++shows; }
  void GoClick(TObject*) { ++go_clicks; }
  void Quit1Click(TObject*) { ++quits; }
  void PanelEnter(TObject* sender) { Log("enter", sender); }
  void PanelLeave(TObject* sender) { Log("leave", sender); }

protected:
  // Each name must match an entry in the description; BuildTest shows a description naming an
  // unbound handler or field is rejected.
  void Bind(FormBinder& b) override {
    b.Field("MainMenu1", MainMenu1);
    b.Field("File1", File1);
    b.Field("Quit1", Quit1);
    b.Field("Title", Title);
    b.Field("Plain", Plain);
    b.Field("Wrapped", Wrapped);
    b.Field("Hinted", Hinted);
    b.Field("ReadOnly", ReadOnly);
    b.Field("Disabled", Disabled);
    b.Field("Memo1", Memo1);
    b.Field("Panel1", Panel1);
    b.Field("Picture1", Picture1);
    b.Field("InPanel", InPanel);
    b.Field("Picture2", Picture2);
    b.Field("List1", List1);
    b.Field("Radio1", Radio1);
    b.Field("Radio2", Radio2);
    b.Field("Group1", Group1);
    b.Field("InGroup", InGroup);
    b.Field("Go", Go);
    b.Handler("FormShow", this, &TWidgetForm::FormShow);
    b.Handler("GoClick", this, &TWidgetForm::GoClick);
    b.Handler("Quit1Click", this, &TWidgetForm::Quit1Click);
    b.Handler("PanelEnter", this, &TWidgetForm::PanelEnter);
    b.Handler("PanelLeave", this, &TWidgetForm::PanelLeave);
  }

private:
  // Casts the sender to TControl unchecked, so it must only be bound to events raised by controls.
  void Log(const char* what, TObject* sender) {
    hover_log.push_back(std::string(what) + " " + static_cast<TControl*>(sender)->Name());
  }
};

class TDialogForm : public TForm {
public:
  TDialogForm() : TForm("TDialogForm") {}
  TButton* Other = nullptr;
  TButton* OKButton = nullptr;

protected:
  void Bind(FormBinder& b) override {
    b.Field("Other", Other);
    b.Field("OKButton", OKButton);
  }
};

// A window class whose description is one of the faulty ones, or none at all.
class TFaultyForm : public TForm {
public:
  // two_fields makes Bind also bind Button2.
  explicit TFaultyForm(const std::string& class_name, bool two_fields = false)
      : TForm(class_name), two_fields_(two_fields) {}
  TButton* Button1 = nullptr;
  TButton* Button2 = nullptr;
  void Click(TObject*) {}

protected:
  void Bind(FormBinder& b) override {
    b.Field("Button1", Button1);
    if (two_fields_) b.Field("Button2", Button2);
    // Every faulty class binds this empty handler, so a description naming another handler is the
    // only handler fault.
    b.Handler("Button1Click", this, &TFaultyForm::Click);
  }

private:
  bool two_fields_;
};

// Runs the event loop until the condition holds; false after the timeout.
bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 5000);
// Handles everything that is pending, X round trips included.
void Settle();
