/*
 * Backs a list box with a one-column GtkListStore shown in a header-less tree view inside a
 * scrolled window. The Rows adapter turns the store into the TStrings that Items() returns. The
 * selection methods use the same index-to-row lookup as Rows. Load only changes the selection
 * mode; it reads the size and scroll settings and does nothing with them.
 */
#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

// The rows live in a GtkListStore: indexed access, appending and deleting a row each cost
// O(log n), so removing many rows one by one stays far from quadratic.
class TListBox::Rows : public TStrings {
public:
  explicit Rows(GtkListStore* store) : store_(store) {}
  // Drops the reference from gtk_list_store_new; the tree view holds its own from
  // gtk_tree_view_set_model.
  ~Rows() override { g_object_unref(store_); }

  int Count() const override { return gtk_tree_model_iter_n_children(Model(), nullptr); }

  std::string Get(int index) const override {
    GtkTreeIter iter;
    if (!Nth(index, &iter)) return {};
    gchar* text = nullptr;
    gtk_tree_model_get(Model(), &iter, 0, &text, -1);
    std::string result(text ? text : "");
    g_free(text);
    return result;
  }

  // The row is inserted at position -1, the end, so its index is the new count less one: with 3
  // rows, the new row is index 3.
  int Add(const std::string& text) override {
    GtkTreeIter iter;
    gtk_list_store_insert_with_values(store_, &iter, -1, 0, text.c_str(), -1);
    return Count() - 1;
  }

  void Delete(int index) override {
    GtkTreeIter iter;
    if (Nth(index, &iter)) gtk_list_store_remove(store_, &iter);
  }

  void Clear() override { gtk_list_store_clear(store_); }

  // A negative index is refused before GTK sees it, and one past the last row fails too. Get then
  // gives an empty string, Delete does nothing, GetSelected gives false and SetSelected does
  // nothing.
  bool Nth(int index, GtkTreeIter* iter) const {
    return index >= 0 && gtk_tree_model_iter_nth_child(Model(), iter, nullptr, index);
  }

private:
  GtkTreeModel* Model() const { return GTK_TREE_MODEL(store_); }
  GtkListStore* store_;
};

TListBox::TListBox() : TControl(gtk_scrolled_window_new(nullptr, nullptr)), view_(gtk_tree_view_new()) {
  GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
  // Rows takes over the store's first reference.
  items_ = std::make_unique<Rows>(store);
  gtk_tree_view_set_model(GTK_TREE_VIEW(view_), GTK_TREE_MODEL(store));
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view_), FALSE);
  GtkTreeViewColumn* column =
      gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_text_new(), "text", 0, nullptr);
  // Every row has the same height, which lets the view skip measuring each new row.
  gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
  gtk_tree_view_column_set_expand(column, TRUE);
  gtk_tree_view_append_column(GTK_TREE_VIEW(view_), column);
  gtk_tree_view_set_fixed_height_mode(GTK_TREE_VIEW(view_), TRUE);
  GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(Widget());
  gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(scrolled, GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(Widget()), view_);
  gtk_widget_show(view_);
}

TListBox::~TListBox() = default;

TStrings& TListBox::Items() { return *items_; }

bool TListBox::GetSelected(int index) const {
  GtkTreeIter iter;
  if (!items_->Nth(index, &iter)) return false;
  return gtk_tree_selection_iter_is_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), &iter);
}

void TListBox::SetSelected(int index, bool selected) {
  GtkTreeIter iter;
  if (!items_->Nth(index, &iter)) return;
  GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view_));
  if (selected) gtk_tree_selection_select_iter(selection, &iter);
  else gtk_tree_selection_unselect_iter(selection, &iter);
}

void TListBox::Load(ControlDescription& d) {
  // Without MultiSelect the view keeps GTK's default single selection.
  if (d.Bool("MultiSelect", false))
    gtk_tree_selection_set_mode(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)),
                                GTK_SELECTION_MULTIPLE);
  // The toolkit decides row height, width and scrolling.
  d.Int("ItemHeight", 0);
  d.Int("ScrollWidth", 0);
  d.Int("TopIndex", -1);
  TControl::Load(d);
}

// The colour goes on the tree view, which paints the rows, not on the scrolled window around it.
void TListBox::ApplyColor() { SetBase(view_, GetColor()); }
