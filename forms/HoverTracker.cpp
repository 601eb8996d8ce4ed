#include "HoverTracker.h"

#include "Form.h"
#include "Toolkit.h"

// Every pointer event of the program passes here before GTK handles it. The control under the
// pointer is the innermost visible, enabled control there; while a button is held, the control
// it was pressed on. When that control changes, the old one is left before the new one is
// entered. Leaving or entering runs that control's own event and marks its parents alike,
// without running theirs; a control already marked gets no second event.
namespace {

TControl* hovered = nullptr;
TControl* captured = nullptr;
// Where the pointer was at the last pointer event, once one has been seen.
bool pointer_known = false;
gdouble pointer_x = 0, pointer_y = 0;

void Leave(TControl* control) {
  if (control->mouse_inside) {
    control->mouse_inside = false;
    if (control->OnMouseLeave) control->OnMouseLeave(control);
  }
  for (TControl* p = control->Parent(); p; p = p->Parent()) p->mouse_inside = false;
}

void Enter(TControl* control) {
  if (!control->mouse_inside) {
    control->mouse_inside = true;
    if (control->OnMouseEnter) control->OnMouseEnter(control);
  }
  for (TControl* p = control->Parent(); p; p = p->Parent()) p->mouse_inside = true;
}

bool Contains(TControl* control, GtkWidget* toplevel, int x, int y) {
  GtkWidget* widget = control->Widget();
  int left = 0, top = 0;
  if (!gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &left, &top)) return false;
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  return x >= left && y >= top && x < left + a.width && y < top + a.height;
}

// Later siblings lie on top of earlier ones.
TControl* Innermost(TControl* container, GtkWidget* toplevel, int x, int y) {
  const auto& children = container->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TControl* child = *it;
    if (dynamic_cast<TMainMenu*>(child) || !child->Enabled() || !gtk_widget_get_visible(child->Widget()))
      continue;
    if (!Contains(child, toplevel, x, y)) continue;
    TControl* inner = child->ChildContainer() ? Innermost(child, toplevel, x, y) : nullptr;
    return inner ? inner : child;
  }
  return nullptr;
}

TForm* FormOf(GdkWindow* window) {
  gpointer user_data = nullptr;
  gdk_window_get_user_data(window, &user_data);
  if (!user_data || !GTK_IS_WIDGET(user_data)) return nullptr;
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(user_data));
  return static_cast<TForm*>(g_object_get_data(G_OBJECT(toplevel), "form"));
}

TControl* ControlAt(TForm* form, const GdkEvent* event) {
  gdouble root_x = 0, root_y = 0;
  if (!gdk_event_get_root_coords(event, &root_x, &root_y)) return nullptr;
  GtkWidget* toplevel = form->Widget();
  int origin_x = 0, origin_y = 0;
  gdk_window_get_origin(gtk_widget_get_window(toplevel), &origin_x, &origin_y);
  int x = static_cast<int>(root_x) - origin_x, y = static_cast<int>(root_y) - origin_y;
  if (!Contains(form, toplevel, x, y)) return nullptr;
  TControl* inner = Innermost(form, toplevel, x, y);
  return inner ? inner : form;
}

void MoveTo(TControl* target) {
  if (target == hovered) return;
  if (hovered) Leave(hovered);
  hovered = target;
  if (hovered) Enter(hovered);
}

// The toolkit reports a move from one part of a window to another only as leaving and entering,
// so an enter is a mouse event when the pointer moved since the last one. One without a move
// comes from a window that appeared under the resting pointer, or from a grab that ended.
bool PointerMoved(const GdkEvent* event) {
  gdouble x = 0, y = 0;
  if (!gdk_event_get_root_coords(event, &x, &y)) return true;
  bool moved = pointer_known && (x != pointer_x || y != pointer_y);
  pointer_known = true;
  pointer_x = x;
  pointer_y = y;
  return moved;
}

void Track(GdkEvent* event) {
  if (event->type != GDK_LEAVE_NOTIFY) {
    bool moved = PointerMoved(event);
    if (event->type == GDK_ENTER_NOTIFY && (!moved || event->crossing.mode != GDK_CROSSING_NORMAL)) return;
  }
  TForm* form = FormOf(event->any.window);
  if (!form) return;
  if (event->type == GDK_LEAVE_NOTIFY) {
    // The pointer has left the window itself, not just moved into one of its parts.
    const GdkEventCrossing& crossing = event->crossing;
    if (crossing.window == gtk_widget_get_window(form->Widget()) &&
        crossing.detail != GDK_NOTIFY_INFERIOR && crossing.mode == GDK_CROSSING_NORMAL && !captured)
      MoveTo(nullptr);
    return;
  }
  TControl* target = captured ? captured : ControlAt(form, event);
  MoveTo(target);
  if (event->type == GDK_BUTTON_PRESS) captured = target;
  if (event->type == GDK_BUTTON_RELEASE) captured = nullptr;
}

extern "C" void DispatchEvent(GdkEvent* event, gpointer) {
  switch (event->type) {
    case GDK_MOTION_NOTIFY:
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_SCROLL:
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
      Track(event);
      break;
    default:
      break;
  }
  gtk_main_do_event(event);
}

}  // namespace

void InstallHoverTracker() { gdk_event_handler_set(DispatchEvent, nullptr, nullptr); }

void ForgetHoveredControl(const TControl* control) {
  if (hovered == control) hovered = nullptr;
  if (captured == control) captured = nullptr;
}
