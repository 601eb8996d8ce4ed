/*
 * Asks the quit question; only a Yes answer terminates the application.
 */
#include "QuitConfirmation.h"

#include <string>

#include "Forms.h"

void ConfirmQuit() {
  if (MessageDlg(std::string(kQuitQuestion), mtConfirmation, {mbYes, mbCancel}, 0) == mrYes)
    Application->Terminate();
}
