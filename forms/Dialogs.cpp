/*
 * Shows modal message boxes with GTK, or hands the request to a test hook instead. MessageDlg maps
 * the box type to an icon and title and adds one button per requested kind, using its modal result
 * as the GTK response id. It makes Yes, or else OK, the default. The dialog runs inside a
 * ModalScope against the frontmost window, is hidden before the scope ends and is destroyed after
 * it.
 */
#include "Dialogs.h"

#include "Application.h"
#include "ModalScope.h"
#include "Toolkit.h"

namespace {

// While this holds a function, MessageDlg creates no widget at all.
MessageBoxAnswer answer_for_tests;

struct ButtonKind {
  const char* label;
  const char* icon;
  TModalResult result;
};

// The boxes speak English whatever the locale, like their titles; the icons are the theme's.
ButtonKind KindOf(TMsgDlgBtn button) {
  // Each label carries an underscore mnemonic, so Alt plus the letter presses the button.
  switch (button) {
    case mbYes: return {"_Yes", GTK_STOCK_YES, mrYes};
    case mbNo: return {"_No", GTK_STOCK_NO, mrNo};
    case mbOK: return {"_OK", GTK_STOCK_OK, mrOk};
    case mbCancel: return {"_Cancel", GTK_STOCK_CANCEL, mrCancel};
    case mbAbort: return {"_Abort", GTK_STOCK_STOP, mrAbort};
    case mbRetry: return {"_Retry", GTK_STOCK_REFRESH, mrRetry};
    case mbIgnore: return {"_Ignore", GTK_STOCK_DIALOG_WARNING, mrIgnore};
  }
  // Reached only for values outside the enum.
  return {"_OK", GTK_STOCK_OK, mrOk};
}

// Menus and other popups are windows too, but no box belongs to them.
GtkWindow* OwnerWindow() {
  TForm* front = TForm::Frontmost();
  return front ? front->Window() : nullptr;
}

}  // namespace

void SetMessageBoxAnswer(MessageBoxAnswer answer) { answer_for_tests = std::move(answer); }

TModalResult MessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons, long) {
  // The button list is copied into a vector so the request can outlive the initializer list.
  if (answer_for_tests) return answer_for_tests({message, type, std::vector<TMsgDlgBtn>(buttons)});

  // Both tables are indexed by TMsgDlgType in enum order. mtCustom gets the information icon and
  // an empty title.
  static const GtkMessageType icons[] = {GTK_MESSAGE_WARNING, GTK_MESSAGE_ERROR, GTK_MESSAGE_INFO,
                                         GTK_MESSAGE_QUESTION, GTK_MESSAGE_INFO};
  static const char* const titles[] = {"Warning", "Error", "Information", "Confirmation", ""};
  GtkWindow* owner = OwnerWindow();
  GtkWidget* dialog = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, icons[type],
                                             GTK_BUTTONS_NONE, "%s", message.c_str());
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
  gtk_window_set_title(GTK_WINDOW(dialog), titles[type]);
  bool has_yes = false, has_ok = false;
  for (TMsgDlgBtn button : buttons) {
    ButtonKind kind = KindOf(button);
    GtkWidget* widget = gtk_button_new_with_mnemonic(kind.label);
    gtk_button_set_image(GTK_BUTTON(widget), gtk_image_new_from_stock(kind.icon, GTK_ICON_SIZE_BUTTON));
    gtk_widget_set_can_default(widget, TRUE);
    gtk_widget_show(widget);
    // The response id is the modal result itself, so gtk_dialog_run returns the answer directly.
    gtk_dialog_add_action_widget(GTK_DIALOG(dialog), widget, kind.result);
    has_yes |= button == mbYes;
    has_ok |= button == mbOK;
  }
  // When both are offered, Yes wins over OK as the default that Enter activates.
  if (has_yes) gtk_dialog_set_default_response(GTK_DIALOG(dialog), mrYes);
  else if (has_ok) gtk_dialog_set_default_response(GTK_DIALOG(dialog), mrOk);
  int response;
  {
    // The scope spans both the run and the hide, so the owner is blocked for as long as the box is
    // shown.
    ModalScope scope(GTK_WINDOW(dialog), owner);
    // What a dialog window offers: no minimise, no resize.
    gdk_window_set_functions(gtk_widget_get_window(dialog), GdkWMFunction(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_hide(dialog);
  }
  // The widget is destroyed only after the scope has ended.
  gtk_widget_destroy(dialog);
  // Escape and the title-bar close answer with the delete event.
  return response > 0 ? response : mrCancel;
}

// mtCustom gives the information icon and no title.
void ShowMessage(const std::string& message) { MessageDlg(message, mtCustom, {mbOK}, 0); }
