#include "Icon.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "Toolkit.h"

namespace {

std::uint32_t Read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

}  // namespace

// The toolkit's ICO reader keeps only the largest image of a file, so each image is handed to
// it as an ICO of its own (PNG images as they are).
void SetApplicationIcon(const char* resource_path) {
  GBytes* bytes = g_resources_lookup_data(resource_path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!bytes) return;
  gsize size = 0;
  auto* data = static_cast<const unsigned char*>(g_bytes_get_data(bytes, &size));
  GList* icons = nullptr;
  int count = size >= 6 ? data[4] | data[5] << 8 : 0;
  for (int i = 0; i < count && 6 + 16 * (i + 1) <= static_cast<int>(size); ++i) {
    const unsigned char* entry = data + 6 + 16 * i;
    std::uint32_t length = Read32(entry + 8), offset = Read32(entry + 12);
    if (offset > size || length > size - offset) continue;
    const unsigned char* image = data + offset;
    GdkPixbuf* pixbuf = nullptr;
    if (length >= 8 && std::memcmp(image, "\x89PNG", 4) == 0) {
      pixbuf = DecodePicture(image, length);
    } else {
      std::vector<unsigned char> single(22 + length);
      std::memcpy(single.data(), data, 6);
      single[4] = 1;
      single[5] = 0;
      std::memcpy(single.data() + 6, entry, 12);
      single[18] = 22;
      std::memcpy(single.data() + 22, image, length);
      pixbuf = DecodePicture(single.data(), single.size());
    }
    if (pixbuf) icons = g_list_append(icons, pixbuf);
  }
  g_bytes_unref(bytes);
  if (icons) {
    gtk_window_set_default_icon_list(icons);
    // The toolkit hands a new default only to windows that had one when they appeared.
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
      if (gtk_widget_get_realized(GTK_WIDGET(w->data))) gtk_window_set_icon_list(GTK_WINDOW(w->data), icons);
    g_list_free(windows);
  }
  g_list_free_full(icons, g_object_unref);
}

namespace {

struct PendingIcon {
  GtkWidget* window;
  const char* resource_path;
  gulong drawn, hidden;
};

gboolean SetPendingIcon(gpointer data) {
  auto* pending = static_cast<PendingIcon*>(data);
  SetApplicationIcon(pending->resource_path);
  delete pending;
  return FALSE;
}

void Schedule(PendingIcon* pending) {
  g_object_steal_data(G_OBJECT(pending->window), "pending-icon");
  g_signal_handler_disconnect(pending->window, pending->drawn);
  g_signal_handler_disconnect(pending->window, pending->hidden);
  // Below the toolkit's redraws, so the window's first picture goes out before the icon work.
  g_idle_add_full(G_PRIORITY_LOW, SetPendingIcon, pending, nullptr);
}

extern "C" {
static gboolean window_drawn(GtkWidget*, GdkEventExpose*, gpointer pending) {
  Schedule(static_cast<PendingIcon*>(pending));
  return FALSE;
}

// A window that opens behind others gets no drawing to wait for.
static gboolean window_hidden(GtkWidget*, GdkEventVisibility* event, gpointer pending) {
  if (event->state == GDK_VISIBILITY_FULLY_OBSCURED) Schedule(static_cast<PendingIcon*>(pending));
  return FALSE;
}
}

}  // namespace

void SetApplicationIconAfterFirstPaint(GtkWidget* window, const char* resource_path) {
  auto* pending = new PendingIcon{window, resource_path, 0, 0};
  gtk_widget_add_events(window, GDK_VISIBILITY_NOTIFY_MASK);
  pending->drawn = g_signal_connect(window, "expose-event", G_CALLBACK(window_drawn), pending);
  pending->hidden = g_signal_connect(window, "visibility-notify-event", G_CALLBACK(window_hidden), pending);
  // A window closed before it was ever drawn takes the request with it.
  g_object_set_data_full(G_OBJECT(window), "pending-icon", pending,
                         [](gpointer p) { delete static_cast<PendingIcon*>(p); });
}
