// Focus order, the window life cycle, modal windows and message boxes.
#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <memory>

#include "TestForms.h"
#include "Toolkit.h"

namespace {

template <class F>
std::unique_ptr<F> ShownForm() {
  auto form = std::make_unique<F>();
  form->Build();
  form->Show();
  WaitUntil([&] { return gtk_widget_get_mapped(form->Widget()); });
  Settle();
  return form;
}

// Maps the window's focus widget back to a control name. It matches AccessibleWidget too, because
// some controls, such as the list, take focus on an inner widget. It returns "?" for a focused
// widget no control owns, and "" when nothing has focus.
std::string Focused(TForm& form) {
  GtkWidget* focus = gtk_window_get_focus(form.Window());
  for (TControl* control : form.Components())
    if (focus && (control->Widget() == focus || control->AccessibleWidget() == focus)) return control->Name();
  return focus ? "?" : "";
}

// Emits the same signal the Tab binding does, recording the focused control after each press, so
// the result has one entry per press.
std::vector<std::string> TabWalk(TForm& form, int presses) {
  std::vector<std::string> walk;
  for (int i = 0; i < presses; ++i) {
    g_signal_emit_by_name(form.Window(), "move-focus", GTK_DIR_TAB_FORWARD);
    walk.push_back(Focused(form));
  }
  return walk;
}

// Runs the action once the event loop is idle, as a user's input would arrive.
void Later(std::function<void()> action) {
  // A heap copy, because the idle callback gets only a gpointer. The callback deletes it after one
  // run, and returning FALSE removes the source, so it never runs again.
  auto* copy = new std::function<void()>(std::move(action));
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* f = static_cast<std::function<void()>*>(data);
        (*f)();
        delete f;
        return FALSE;
      },
      copy);
}

// Builds a synthetic key press and dispatches it synchronously, so handlers have run when this
// returns.
void SendKey(GtkWidget* window, guint key) {
  GdkEvent* event = gdk_event_new(GDK_KEY_PRESS);
  // The event holds its own reference to the window, which gdk_event_free drops.
  event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  event->key.keyval = key;
  // Key bindings are looked up by the hardware key code.
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  // A keyval the keymap lacks leaves the keycode 0, and bindings then may not match.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), key, &keys, &count) && count > 0)
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
  g_free(keys);
  event->key.send_event = TRUE;
  event->key.time = GDK_CURRENT_TIME;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// Sends the delete event a title-bar close button produces, without going through a window
// manager.
void SendDelete(GtkWidget* window) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  event->any.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

// Returns the last mapped message dialog among the toplevels, or null. The caller does not own the
// widget.
GtkWidget* OpenMessageBox() {
  GtkWidget* found = nullptr;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* l = toplevels; l; l = l->next)
    if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) found = GTK_WIDGET(l->data);
  g_list_free(toplevels);
  return found;
}

}  // namespace

TEST(Focus, TabWalksTheTabOrderOverTabStopsOnly) {
  auto form = ShownForm<TWidgetForm>();
  // Disabled is skipped, and Radio2 is skipped while unchecked. Six presses run through the five
  // stops and wrap back to ReadOnly.
  EXPECT_EQ(Focused(*form), "ReadOnly") << "the first tab stop: the disabled edit takes no focus";
  EXPECT_EQ(TabWalk(*form, 6),
            (std::vector<std::string>{"Hinted", "InPanel", "List1", "Go", "Radio1", "ReadOnly"}));
}

TEST(Focus, TabLeavesAListWithRows) {
  auto form = ShownForm<TWidgetForm>();
  for (const char* text : {"a", "b", "c"}) form->List1->Items().Add(text);
  form->List1->SetSelected(1, true);
  // The list's focusable part is its AccessibleWidget, not Widget.
  gtk_widget_grab_focus(form->List1->AccessibleWidget());
  SendKey(form->Widget(), GDK_Tab);
  EXPECT_EQ(Focused(*form), "Go") << "the Tab key leaves the list";
  EXPECT_EQ(TabWalk(*form, 1), (std::vector<std::string>{"Radio1"}));
}

TEST(Focus, OnlyTheCheckedRadioButtonIsATabStop) {
  auto form = ShownForm<TWidgetForm>();
  // Checking Radio2 moves the group's single tab stop to it, and the walk shows Radio2 where
  // Radio1 was not.
  form->Radio2->SetChecked(true);
  Settle();
  EXPECT_EQ(TabWalk(*form, 6),
            (std::vector<std::string>{"Hinted", "InPanel", "List1", "Radio2", "Go", "ReadOnly"}));
}

TEST(Focus, TheHintShowsOnlyWhileTheEditIsEmptyAndUnfocused) {
  auto form = ShownForm<TWidgetForm>();
  GtkWidget* entry = form->Hinted->Widget();
  // Forces a redraw and counts pixels in the entry's text window that differ from the normal base
  // colour. GdkColor channels are 16-bit and the pixbuf's 8-bit, hence the shift: 65535 >> 8 =
  // 255.
  auto hint_pixels = [&] {
    gtk_widget_queue_draw(entry);
    gdk_window_process_all_updates();
    Settle();
    GdkWindow* area = gtk_entry_get_text_window(GTK_ENTRY(entry));
    int w = 0, h = 0;
    gdk_drawable_get_size(area, &w, &h);
    GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, area, nullptr, 0, 0, 0, 0, w, h);
    GdkColor base = gtk_widget_get_style(entry)->base[GTK_STATE_NORMAL];
    int count = 0, stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
    const guchar* px = gdk_pixbuf_get_pixels(shot);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const guchar* p = px + y * stride + x * channels;
        // The first columns hold the text cursor of a focused entry.
        if (x >= 4 && (p[0] != base.red >> 8 || p[1] != base.green >> 8 || p[2] != base.blue >> 8)) ++count;
      }
    g_object_unref(shot);
    return count;
  };
  // A threshold of 20 pixels tells a drawn hint from stray anti-aliasing or border pixels.
  EXPECT_GT(hint_pixels(), 20) << "empty and unfocused: the hint is drawn";
  EXPECT_EQ(form->Hinted->GetText(), "") << "the hint is never the text";
  gtk_widget_grab_focus(entry);
  EXPECT_EQ(hint_pixels(), 0) << "focused: no hint, no text";
  gtk_widget_grab_focus(form->Go->Widget());
  form->Hinted->SetText("7");
  // Measured with the focus moved away to Go, so no cursor is counted; the digit itself must still
  // be drawn.
  int with_text = hint_pixels();
  form->Hinted->Clear();
  EXPECT_GT(hint_pixels(), 20) << "emptied again: the hint is back";
  EXPECT_GT(with_text, 0);
}

TEST(Focus, TheHintReadsOnItsFieldAndIsFainterThanText) {
  // Multiplying by 257 spreads 8-bit values over 16 bits: 255 * 257 = 65535, 117 * 257 = 30069.
  auto rgb = [](int r, int g, int b) { return GdkColor{0, guint16(r * 257), guint16(g * 257), guint16(b * 257)}; };
  struct Case {
    const char* theme;
    GdkColor hint, text, field;
    bool theme_hint_kept;
  } cases[] = {
      {"light, a readable grey hint", rgb(117, 117, 117), rgb(0, 0, 0), rgb(255, 255, 255), true},
      {"dark, a hint all but the field's", rgb(41, 43, 43), rgb(238, 238, 236), rgb(45, 46, 48), false},
      {"a hint stronger than the text", rgb(0, 0, 0), rgb(90, 90, 90), rgb(255, 255, 255), false},
      {"a red field", rgb(117, 117, 117), rgb(0, 0, 0), rgb(255, 0, 0), false},
  };
  // Every case must give a hint with contrast of at least 3 against the field, yet less than the
  // text's. Only the light theme's own hint is expected back unchanged.
  for (const Case& c : cases) {
    GdkColor got = HintColor(c.hint, c.text, c.field);
    if (c.theme_hint_kept) {
      EXPECT_TRUE(gdk_color_equal(&got, &c.hint)) << c.theme;
    }
    EXPECT_GE(Contrast(got, c.field), 3.0) << c.theme;
    EXPECT_LT(Contrast(got, c.field), Contrast(c.text, c.field)) << c.theme;
  }
  // Text that barely reads leaves nothing fainter: the hint takes the text's colour.
  GdkColor pale = rgb(200, 200, 200), hint = rgb(230, 230, 230), white = rgb(255, 255, 255);
  GdkColor got = HintColor(hint, pale, white);
  EXPECT_TRUE(gdk_color_equal(&got, &pale));
}

// The shows counter counts OnShow calls, so it shows when the handler fired.
TEST(LifeCycle, ShowRaisesOnShowOnlyWhenTheWindowWasHidden) {
  auto form = std::make_unique<TWidgetForm>();
  form->Build();
  EXPECT_FALSE(form->Visible()) << "windows are created hidden";
  form->Show();
  EXPECT_EQ(form->shows, 1);
  EXPECT_TRUE(form->Visible());
  form->Hinted->SetText("blijft");
  form->Show();
  // A second Show on a visible window does not raise OnShow again.
  EXPECT_EQ(form->shows, 1) << "showing a visible window only brings it to the front";
  form->Close();
  EXPECT_FALSE(form->Visible()) << "closing a secondary window hides it";
  // Closing a secondary window hides it and keeps its state; the text set before survives.
  EXPECT_EQ(form->Hinted->GetText(), "blijft");
  form->Show();
  EXPECT_EQ(form->shows, 2);
  WaitUntil([&] { return gtk_widget_get_mapped(form->Widget()); });
  // Waits for mapping first, since SendDelete needs the window's GdkWindow.
  SendDelete(form->Widget());
  EXPECT_FALSE(form->Visible()) << "the title-bar close hides it too";
}

TEST(LifeCycle, MenuEntriesRunTheirHandlers) {
  auto form = ShownForm<TWidgetForm>();
  gtk_menu_item_activate(GTK_MENU_ITEM(form->Quit1->Widget()));
  EXPECT_EQ(form->quits, 1);
  gtk_button_clicked(GTK_BUTTON(form->Go->Widget()));
  EXPECT_EQ(form->go_clicks, 1);
}

TEST(Modal, TheButtonsModalResultEndsTheLoop) {
  auto form = std::make_unique<TDialogForm>();
  form->Build();
  // ShowModal blocks in its own loop, so the click must be queued with Later to run inside that
  // loop.
  Later([&] { gtk_button_clicked(GTK_BUTTON(form->OKButton->Widget())); });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_FALSE(form->Visible()) << "a closed modal window is hidden";
}

TEST(Modal, TitleBarCloseGivesCancelAndEscapeDoesNothing) {
  auto form = std::make_unique<TDialogForm>();
  form->Build();
  bool open_after_escape = false;
  // Escape must leave the box open, and clicking Other must not end the loop either, or the result
  // would not be mrCancel. Only the delete event ends it.
  Later([&] {
    SendKey(form->Widget(), GDK_Escape);
    Settle();
    open_after_escape = form->Visible();
    gtk_button_clicked(GTK_BUTTON(form->Other->Widget()));
    Settle();
    SendDelete(form->Widget());
  });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_TRUE(open_after_escape);
}

TEST(Modal, TheDefaultButtonAndTheCentredBox) {
  auto form = std::make_unique<TDialogForm>();
  form->Build();
  // The -1 start values make a missing measurement fail the position checks.
  int x = -1, y = -1, width = 0, height = 0;
  Later([&] {
    WaitUntil([&] { return gtk_widget_get_mapped(form->Widget()); });
    gdk_window_get_origin(gtk_widget_get_window(form->Widget()), &x, &y);
    gdk_drawable_get_size(gtk_widget_get_window(form->Widget()), &width, &height);
    // Enter presses the focused button, and the default one when the focus is elsewhere.
    GtkWidget* default_button = gtk_window_get_default_widget(form->Window());
    EXPECT_EQ(default_button, form->OKButton->Widget());
    // Without a default button the test sets mrAbort, so the loop still ends and the mrOk check
    // fails instead of hanging.
    if (default_button) gtk_widget_activate(default_button);
    else form->SetModalResult(mrAbort);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  // Centred in a 1280 by 1024 area to within a pixel: for example, a 300 px wide box sits at x
  // 490.
  EXPECT_NEAR(x, (1280 - width) / 2, 1);
  EXPECT_NEAR(y, (1024 - height) / 2, 1);
  EXPECT_FALSE(gtk_window_get_resizable(form->Window())) << "a dialog frame has a fixed size";
  Later([&] { gtk_button_clicked(GTK_BUTTON(form->OKButton->Widget())); });
  // The box closed by the first ShowModal must open and end a second time.
  EXPECT_EQ(form->ShowModal(), mrOk) << "the same box opens again";
}

// Responses are the modal result values used directly as dialog response ids. An answer of 0 sends
// Escape, which gives mrCancel whatever the buttons.
TEST(MessageBox, KindsTitlesButtonsAndResults) {
  struct Case {
    TMsgDlgType type;
    std::vector<TMsgDlgBtn> buttons;
    const char* title;
    GtkMessageType icon;
    const char* default_label;
    int answer;  // a button's response, or 0 for Escape
    TModalResult want;
  } cases[] = {
      {mtConfirmation, {mbYes, mbCancel}, "Confirmation", GTK_MESSAGE_QUESTION, "_Yes", mrYes, mrYes},
      {mtConfirmation, {mbYes, mbCancel}, "Confirmation", GTK_MESSAGE_QUESTION, "_Yes", mrCancel, mrCancel},
      {mtConfirmation, {mbYes, mbCancel}, "Confirmation", GTK_MESSAGE_QUESTION, "_Yes", 0, mrCancel},
      {mtError, {mbOK}, "Error", GTK_MESSAGE_ERROR, "_OK", mrOk, mrOk},
      {mtCustom, {mbOK}, "", GTK_MESSAGE_INFO, "_OK", 0, mrCancel},
  };
  for (const Case& c : cases) {
    std::string title, default_label, text;
    GtkMessageType icon = GTK_MESSAGE_OTHER;
    // Queued before MessageDlg, which blocks until the box is answered; the closure records what
    // the box showed, then answers it.
    Later([&] {
      WaitUntil([] { return OpenMessageBox() != nullptr; });
      GtkWidget* box = OpenMessageBox();
      title = gtk_window_get_title(GTK_WINDOW(box)) ? gtk_window_get_title(GTK_WINDOW(box)) : "";
      g_object_get(box, "message-type", &icon, nullptr);
      gchar* message = nullptr;
      g_object_get(box, "text", &message, nullptr);
      text = message ? message : "";
      g_free(message);
      GtkWidget* def = gtk_window_get_default_widget(GTK_WINDOW(box));
      default_label = def ? gtk_button_get_label(GTK_BUTTON(def)) : "";
      if (c.answer) gtk_dialog_response(GTK_DIALOG(box), c.answer);
      else SendKey(box, GDK_Escape);
    });
    std::vector<TMsgDlgBtn> buttons = c.buttons;
    TModalResult got;
    // The buttons go in as a braced list, so the case's vector is spelled out by size; the cases
    // have only one or two buttons.
    if (buttons.size() == 2) got = MessageDlg("Vraag?", c.type, {buttons[0], buttons[1]}, 0);
    else got = MessageDlg("Vraag?", c.type, {buttons[0]}, 0);
    EXPECT_EQ(got, c.want) << c.title;
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(icon, c.icon) << c.title;
    EXPECT_EQ(default_label, c.default_label) << c.title;
    EXPECT_EQ(text, "Vraag?");
    // Settle lets the answered box be unmapped before checking that none remains.
    Settle();
    EXPECT_EQ(OpenMessageBox(), nullptr) << "the box is gone once answered";
  }
}

TEST(MessageBox, TestsCanAnswerWithoutAWindow) {
  std::vector<MessageBoxRequest> seen;
  // While set, the hook answers every box and no window opens. Both MessageDlg and ShowMessage
  // reach it, so two requests are seen.
  SetMessageBoxAnswer([&](const MessageBoxRequest& r) {
    seen.push_back(r);
    return mrYes;
  });
  EXPECT_EQ(MessageDlg("Stoppen?", mtConfirmation, {mbYes, mbCancel}, 0), mrYes);
  ShowMessage("Klaar");
  // Cleared here so later tests get real boxes again.
  SetMessageBoxAnswer(nullptr);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].message, "Klaar");
  // ShowMessage arrives as a custom box with a single OK button.
  EXPECT_EQ(seen[1].type, mtCustom);
  EXPECT_EQ(seen[1].buttons, std::vector<TMsgDlgBtn>{mbOK});
}

// A drop-down menu's window can still count as active once it is hidden (it had the keyboard
// while open); the box must still open over the program's window, not in the screen's corner.
TEST(MessageBox, BelongsToTheFrontWindowNotToAHiddenPopup) {
  auto form = ShownForm<TDialogForm>();
  // A forced focus-in followed by hide leaves the popup still reporting itself active, which is
  // the case under test.
  GtkWidget* popup = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_move(GTK_WINDOW(popup), 0, 0);
  gtk_widget_show(popup);
  WaitUntil([&] { return gtk_widget_get_mapped(popup); });
  GdkEvent* focus = gdk_event_new(GDK_FOCUS_CHANGE);
  focus->focus_change.in = TRUE;
  gtk_widget_send_focus_change(popup, focus);
  gdk_event_free(focus);
  gtk_widget_hide(popup);
  ASSERT_TRUE(gtk_window_is_active(GTK_WINDOW(popup))) << "the stale state this test needs";

  GtkWindow* owner = nullptr;
  int x = -1, y = -1, width = 0, height = 0, form_x = 0, form_y = 0, form_width = 0, form_height = 0;
  Later([&] {
    // Waits for mapping, not just existence, since the origin and size need the box on screen.
    WaitUntil([] { return OpenMessageBox() != nullptr && gtk_widget_get_mapped(OpenMessageBox()); });
    GtkWidget* box = OpenMessageBox();
    owner = gtk_window_get_transient_for(GTK_WINDOW(box));
    Settle();
    gdk_window_get_origin(gtk_widget_get_window(box), &x, &y);
    gdk_drawable_get_size(gtk_widget_get_window(box), &width, &height);
    gtk_dialog_response(GTK_DIALOG(box), mrOk);
  });
  EXPECT_EQ(MessageDlg("Stoppen?", mtConfirmation, {mbOK}, 0), mrOk);
  gdk_window_get_origin(gtk_widget_get_window(form->Widget()), &form_x, &form_y);
  gdk_drawable_get_size(gtk_widget_get_window(form->Widget()), &form_width, &form_height);
  EXPECT_EQ(owner, form->Window());
  // Centres of box and form must agree within a pixel on both axes.
  EXPECT_NEAR(x + width / 2, form_x + form_width / 2, 1);
  EXPECT_NEAR(y + height / 2, form_y + form_height / 2, 1);
  // The popup belongs to no form, so the test destroys it itself.
  gtk_widget_destroy(popup);
}
