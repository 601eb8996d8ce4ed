/*
 * Builds a top-level GTK window from a key-file description stored as a GResource under /forms/
 * plus the class name. Build creates each described control and checks its kind, parent and
 * matching field. It loads and attaches the control, then sets accessible ids, the menu bar
 * height, default buttons and tab chains. Show, ShowModal, SetModalResult and Close share
 * modal_result_ and in_modal_loop_. Inside ShowModal's nested loop, closing only sets a result
 * that ends the loop. Outside it, closing hides the window, or ends the program for the main form.
 * A process-wide list of live forms and an activation counter let Frontmost pick the window that
 * dialogs belong to.
 */
#include "Form.h"

#include <algorithm>

#include "Application.h"
#include "Description.h"
#include "ModalScope.h"
#include "Toolkit.h"

namespace {
// Outlives every window, including those destroyed at exit.
std::vector<TForm*>& live_forms = *new std::vector<TForm*>;
// This counter rises on every focus-in and Show, so a higher activated_ value means more recently
// active.
unsigned long activations = 0;
}  // namespace

struct FormSignals {
  static gboolean DeleteEvent(GtkWidget*, GdkEvent*, gpointer form) {
    // Returning TRUE stops GTK's default handler, so the window is never destroyed by the close
    // button.
    return static_cast<TForm*>(form)->OnDeleteRequest();
  }
  static gboolean FocusIn(GtkWidget*, GdkEvent*, gpointer form) {
    static_cast<TForm*>(form)->activated_ = ++activations;
    return FALSE;
  }
};

// Widget tree: window, then a vertical box, then a fixed client area packed at the end, so a menu
// bar packed at the start sits above it.
TForm::TForm(const std::string& class_name)
    : TControl(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      class_name_(class_name),
      box_(gtk_vbox_new(FALSE, 0)),
      client_(gtk_fixed_new()) {
  gtk_container_add(GTK_CONTAINER(Widget()), box_);
  gtk_box_pack_end(GTK_BOX(box_), client_, TRUE, TRUE, 0);
  gtk_widget_show(box_);
  gtk_widget_show(client_);
  // Lets code holding only the GtkWidget find its TForm.
  g_object_set_data(G_OBJECT(Widget()), "form", this);
  ReceivePointerEvents(Widget());
  g_signal_connect(Widget(), "delete-event", G_CALLBACK(FormSignals::DeleteEvent), this);
  g_signal_connect(Widget(), "focus-in-event", G_CALLBACK(FormSignals::FocusIn), this);
  live_forms.push_back(this);
}

TForm::~TForm() {
  // The constructor always registers the form, so find succeeds.
  live_forms.erase(std::find(live_forms.begin(), live_forms.end(), this));
  // Controls let go of their widgets first; destroying the window then frees them all.
  components_.clear();
  owned_.clear();
  // Handlers carrying this form as data are cut before destruction, so no signal reaches a form
  // being torn down.
  g_signal_handlers_disconnect_matched(Widget(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  gtk_widget_destroy(Widget());
}

GtkWindow* TForm::Window() const { return GTK_WINDOW(Widget()); }

std::string TForm::GetText() const {
  const gchar* title = gtk_window_get_title(Window());
  return title ? title : "";
}
void TForm::SetText(const std::string& text) { gtk_window_set_title(Window(), text.c_str()); }

bool TForm::Visible() const { return gtk_widget_get_visible(Widget()); }

TControl* TForm::FindComponent(const std::string& name) const {
  for (TControl* control : components_)
    if (control->Name() == name) return control;
  return nullptr;
}

void TForm::Load(ControlDescription& d) {
  SetText(d.String("Caption"));
  TControl::Load(d);
  // The client size defaults to the whole stored width and height.
  int client_width = d.Int("ClientWidth", Width());
  client_height_ = d.Int("ClientHeight", Height());
  gtk_widget_set_size_request(client_, client_width, client_height_);
  placement_ = d.Choice("Position", {"poDesigned", "poScreenCenter", "poDesktopCenter"}, 0);
  // Position 0 (poDesigned) uses the stored Left and Top; both centre choices centre on screen.
  if (placement_ == 0) gtk_window_move(Window(), Left(), Top());
  else gtk_window_set_position(Window(), GTK_WIN_POS_CENTER);
  sizeable_ = d.Choice("BorderStyle", {"bsSizeable", "bsDialog"}, 0) == 0;
  // Controls sit at fixed places, so their extent is no minimum: the user may shrink the
  // window and the edge clips them. A dialog frame keeps its size.
  if (sizeable_) g_object_set(Widget(), "allow-shrink", TRUE, nullptr);
  else gtk_window_set_resizable(Window(), FALSE);
  // Without BorderIcons the three flags keep their initial values.
  if (d.Has("BorderIcons")) {
    std::vector<std::string> icons = d.List("BorderIcons");
    auto has = [&](const char* icon) { return std::find(icons.begin(), icons.end(), icon) != icons.end(); };
    system_menu_ = has("biSystemMenu");
    minimize_icon_ = has("biMinimize");
    maximize_icon_ = has("biMaximize");
  }
  // Read only to mark the key as used; the menu attaches itself through its own Parent key.
  d.String("Menu");
}

void TForm::AddChild(TControl* child) {
  // The main menu is packed at the top of the box above the client area, never placed in the fixed
  // area.
  if (dynamic_cast<TMainMenu*>(child)) {
    AddChildEntry(child);
    gtk_box_pack_start(GTK_BOX(box_), child->Widget(), FALSE, FALSE, 0);
    return;
  }
  TControl::AddChild(child);
}

void TForm::ApplyColor() { SetBackground(Widget(), GetColor()); }

// Null for an unknown kind, which Build reports through Fail.
static std::unique_ptr<TControl> CreateControl(const std::string& kind) {
  if (kind == "TButton") return std::make_unique<TButton>();
  if (kind == "TEdit") return std::make_unique<TEdit>();
  if (kind == "TLabel") return std::make_unique<TLabel>();
  if (kind == "TMemo") return std::make_unique<TMemo>();
  if (kind == "TListBox") return std::make_unique<TListBox>();
  if (kind == "TRadioButton") return std::make_unique<TRadioButton>();
  if (kind == "TPanel") return std::make_unique<TPanel>();
  if (kind == "TGroupBox") return std::make_unique<TGroupBox>();
  if (kind == "TImage") return std::make_unique<TImage>();
  if (kind == "TMainMenu") return std::make_unique<TMainMenu>();
  if (kind == "TMenuItem") return std::make_unique<TMenuItem>();
  return nullptr;
}

static void BindEvents(ControlDescription& d, const FormBinder& binder,
                       std::initializer_list<std::pair<const char*, TNotifyEvent*>> events) {
  // An empty value means no handler. A named handler that the binder lacks fails the build.
  for (auto [key, event] : events) {
    std::string handler = d.String(key);
    if (handler.empty()) continue;
    const TNotifyEvent* method = binder.FindHandler(handler);
    if (!method) d.Fail(std::string(key) + ": no handler method " + handler);
    *event = *method;
  }
}

static void RejectUnread(const ControlDescription& d) {
  std::vector<std::string> unread = d.UnreadKeys();
  // Only the first unread key is reported.
  if (!unread.empty()) d.Fail("unknown property " + unread.front());
}

void TForm::Build() {
  FormBinder binder;
  // Bind runs first so the binder knows every handler and field before any key is read.
  Bind(binder);
  std::string path = "/forms/" + class_name_;
  GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!bytes) {
    // Without a resource the form either throws or stays empty, depending on
    // RequireDerivedFormResource.
    if (RequireDerivedFormResource) throw EResNotFound("Resource \"" + class_name_ + "\" not found");
    return;
  }
  GKeyFile* file = g_key_file_new();
  gsize size = 0;
  const char* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  GError* error = nullptr;
  bool parsed = g_key_file_load_from_data(file, data, size, G_KEY_FILE_NONE, &error);
  g_bytes_unref(bytes);
  gsize group_count = 0;
  gchar** groups = parsed ? g_key_file_get_groups(file, &group_count) : nullptr;
  // Frees the group list and the key file on every exit, including each throw below.
  struct Cleanup {
    GKeyFile* file;
    gchar** groups;
    ~Cleanup() {
      g_strfreev(groups);
      g_key_file_free(file);
    }
  } cleanup{file, groups};
  if (!parsed) {
    std::string why = error->message;
    g_error_free(error);
    throw EFormError(class_name_ + ": unreadable description: " + why);
  }
  if (group_count == 0) throw EFormError(class_name_ + ": empty description");

  // The first group describes the window itself; its Class must equal the class name being built.
  ControlDescription own(file, groups[0], class_name_);
  if (own.String("Class") != class_name_) own.Fail("describes another class");
  SetName(groups[0]);
  Attach(this, nullptr);
  Load(own);
  BindEvents(own, binder, {{"OnShow", &OnShow}, {"OnClick", &OnClick}});
  RejectUnread(own);

  std::set<std::string> bound;
  // Controls are built in file order, and FindComponent sees only controls already added, so a
  // parent group must come before its children.
  for (gsize i = 1; i < group_count; ++i) {
    ControlDescription d(file, groups[i], class_name_);
    std::string kind = d.String("Kind");
    std::unique_ptr<TControl> control = CreateControl(kind);
    if (!control) d.Fail("unknown kind " + kind);
    std::string parent_name = d.String("Parent", Name());
    // An absent Parent means the form itself.
    TControl* parent = parent_name == Name() ? this : FindComponent(parent_name);
    if (!parent) d.Fail("unknown parent " + parent_name);
    bool menu_child = dynamic_cast<TMainMenu*>(parent) || dynamic_cast<TMenuItem*>(parent);
    bool is_menu_part = dynamic_cast<TMenuItem*>(control.get()) != nullptr;
    // Menu items may sit only under a main menu or a menu item, and those may hold only menu
    // items.
    if (is_menu_part != menu_child) d.Fail("cannot be a child of " + parent_name);
    // Other controls need a parent with a child container: a panel or group box works, a button
    // does not.
    if (!menu_child && !parent->ChildContainer()) d.Fail(parent_name + " holds no controls");

    control->SetName(groups[i]);
    control->Attach(this, parent);
    control->Load(d);
    BindEvents(d, binder, {{"OnClick", &control->OnClick},
                           {"OnMouseEnter", &control->OnMouseEnter},
                           {"OnMouseLeave", &control->OnMouseLeave}});
    RejectUnread(d);

    // Each field assignment returns false when the control is not of the field's type.
    auto field = binder.fields_.find(control->Name());
    if (field == binder.fields_.end()) d.Fail("the window class has no field for it");
    if (!field->second(control.get())) d.Fail("the window class's field is not a " + kind);
    bound.insert(control->Name());

    // The control joins its parent and the ownership list only after every check has passed, so a
    // failed control is freed by its unique_ptr.
    parent->AddChild(control.get());
    gtk_widget_show(control->Widget());
    AddComponent(std::move(control));
  }
  // Only now: a menu item's accessible must not be made before its submenu is attached.
  for (TControl* control : components_)
    atk_object_set_accessible_id(gtk_widget_get_accessible(control->AccessibleWidget()),
                                 control->Name().c_str());
  // A stored window height includes the menu bar: the bar takes what the client area leaves.
  for (TControl* child : Children())
    if (dynamic_cast<TMainMenu*>(child) && Height() > client_height_)
      gtk_widget_set_size_request(child->Widget(), -1, Height() - client_height_);
  // The check also runs the other way: a field with no described control fails the build.
  for (const auto& [name, assign] : binder.fields_)
    if (!bound.count(name)) throw EFormError(class_name_ + ": field " + name + " has no control");
  for (TControl* control : components_)
    if (auto* button = dynamic_cast<TButton*>(control); button && button->IsDefault())
      gtk_widget_grab_default(button->Widget());
  // Runs last, once all children and tab stops exist.
  RefreshFocusChains();
}

void TForm::AddComponent(std::unique_ptr<TControl> control) {
  components_.push_back(control.get());
  owned_.push_back(std::move(control));
}

// Tab walks each container's children by TabOrder; only tab stops, and containers that hold
// tab stops, take part.
void TForm::RefreshFocusChain(TControl* container) {
  // Only direct children are considered: a container takes part when one of its own children is a
  // tab stop or another container.
  std::vector<TControl*> order;
  for (TControl* child : container->Children()) {
    bool holds_stops = child->ChildContainer() &&
                       std::any_of(child->Children().begin(), child->Children().end(),
                                   [](TControl* c) { return c->IsTabStop() || c->ChildContainer(); });
    if (child->IsTabStop() || holds_stops) order.push_back(child);
  }
  // Negative TabOrder sorts last, and the stable sort keeps description order for ties: orders 2,
  // -1, 0 give 0, 2, -1.
  std::stable_sort(order.begin(), order.end(), [](TControl* a, TControl* b) {
    auto key = [](TControl* c) { return c->TabOrder() < 0 ? 1 << 30 : c->TabOrder(); };
    return key(a) < key(b);
  });
  GList* chain = nullptr;
  for (TControl* child : order) chain = g_list_append(chain, child->Widget());
  // The chain is set on the container's child widget, whose children are these widgets.
  gtk_container_set_focus_chain(GTK_CONTAINER(container->ChildContainer()), chain);
  g_list_free(chain);
}

void TForm::RefreshFocusChains() {
  RefreshFocusChain(this);
  for (TControl* control : components_)
    if (control->ChildContainer()) RefreshFocusChain(control);
}

TForm* TForm::Frontmost() {
  TForm* front = nullptr;
  // The active visible window wins at once. Otherwise the visible window with the highest
  // activation count wins, and the result is null when none is visible.
  for (TForm* form : live_forms) {
    if (!form->Visible()) continue;
    if (gtk_window_is_active(form->Window())) return form;
    if (!front || form->activated_ > front->activated_) front = form;
  }
  return front;
}

// A modal window offers no minimise: it goes with the windows it blocks.
void TForm::TellWindowManager() {
  // Realizing first ensures the GDK window exists before its functions are set.
  gtk_widget_realize(Widget());
  int functions = GDK_FUNC_MOVE;
  if (system_menu_) functions |= GDK_FUNC_CLOSE;
  if (minimize_icon_ && !in_modal_loop_) functions |= GDK_FUNC_MINIMIZE;
  if (sizeable_) functions |= GDK_FUNC_RESIZE;
  // Maximise is offered only together with resizing.
  if (sizeable_ && maximize_icon_) functions |= GDK_FUNC_MAXIMIZE;
  gdk_window_set_functions(gtk_widget_get_window(Widget()), GdkWMFunction(functions));
}

void TForm::Show() {
  // Showing counts as activation even before any focus-in arrives.
  activated_ = ++activations;
  if (!Visible()) {
    // OnShow runs only when the window turns visible, not when an already shown window is
    // presented again.
    if (OnShow) OnShow(this);
    TellWindowManager();
    gtk_widget_show(Widget());
    // The first tab stop takes the focus when the window first opens.
    if (!gtk_window_get_focus(Window())) gtk_widget_child_focus(Widget(), GTK_DIR_TAB_FORWARD);
  }
  gtk_window_present(Window());
}

TModalResult TForm::ShowModal() {
  // The loop pumps GTK events until a result is set or the application terminates; after
  // termination the result may still be mrNone.
  modal_result_ = mrNone;
  in_modal_loop_ = true;
  {
    TForm* owner = Frontmost();
    ModalScope scope(Window(), owner ? owner->Window() : nullptr);
    Show();
    while (modal_result_ == mrNone && !Application->Terminated()) gtk_main_iteration();
    gtk_widget_hide(Widget());
  }
  in_modal_loop_ = false;
  return modal_result_;
}

void TForm::SetModalResult(TModalResult result) {
  modal_result_ = result;
  // Outside a modal loop, any result other than mrNone closes the window at once.
  if (result != mrNone && !in_modal_loop_) Close();
}

void TForm::Close() {
  if (in_modal_loop_) {
    // Inside the loop, Close only supplies mrCancel as a result, which ends the loop; an existing
    // result is kept.
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
    return;
  }
  if (Application->MainForm() == this) {
    // Closing the main form ends the program instead of hiding it.
    Application->Terminate();
    return;
  }
  gtk_widget_hide(Widget());
}

bool TForm::OnDeleteRequest() {
  Close();
  return true;  // the window is hidden or the program ends; GTK never destroys it
}
