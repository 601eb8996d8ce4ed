#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Component.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };
using TMsgDlgButtons = std::initializer_list<TMsgDlgBtn>;

// A modal message box; returns the modal result of the button pressed, mrCancel for
// Escape or the title-bar close.
TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                        long help_context);
// The one-button box: the message, an information icon, OK.
void ShowMessage(const std::string& message);

// Tests of handlers answer message boxes here instead of showing them; an empty function
// restores the real box. The answer runs while the box would be open.
struct MessageBoxRequest {
  std::string message;
  TMsgDlgType type;
  std::vector<TMsgDlgBtn> buttons;
};
using MessageBoxAnswer = std::function<TModalResult(const MessageBoxRequest&)>;
void SetMessageBoxAnswer(MessageBoxAnswer answer);
