/*
 * Builds a menu bar whose items fire Click when activated. An item that receives children gets a
 * GTK submenu on its first child and appends every later child to it, so menus nest to any depth.
 * Each AddChild both attaches the widget and records the child with AddChildEntry.
 */
#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

extern "C" {
static void menu_item_activated(GtkMenuItem*, gpointer control) {
  static_cast<TMenuItem*>(control)->Click();
}
}

TMainMenu::TMainMenu() : TControl(gtk_menu_bar_new()) {}

void TMainMenu::Load(ControlDescription& d) { TControl::Load(d); }

void TMainMenu::AddChild(TControl* child) {
  gtk_menu_shell_append(GTK_MENU_SHELL(Widget()), child->Widget());
  TControl::AddChildEntry(child);
}

// Captions are plain text: no mnemonic letters, no accelerators.
TMenuItem::TMenuItem() : TControl(gtk_menu_item_new_with_label("")) {
  g_signal_connect(Widget(), "activate", G_CALLBACK(menu_item_activated), this);
}

std::string TMenuItem::GetText() const {
  // The label is the child that gtk_menu_item_new_with_label created.
  return gtk_label_get_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(Widget()))));
}
void TMenuItem::SetText(const std::string& text) {
  gtk_label_set_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(Widget()))), text.c_str());
}

void TMenuItem::Load(ControlDescription& d) {
  SetText(d.String("Caption"));
  TControl::Load(d);
}

void TMenuItem::AddChild(TControl* child) {
  // The submenu is made only when the first child arrives, so an item with no children opens
  // nothing.
  if (!submenu_) {
    submenu_ = gtk_menu_new();
    gtk_menu_item_set_submenu(GTK_MENU_ITEM(Widget()), submenu_);
  }
  gtk_menu_shell_append(GTK_MENU_SHELL(submenu_), child->Widget());
  TControl::AddChildEntry(child);
}
