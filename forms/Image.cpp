#include <map>
#include <string>

#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

namespace {

// Pictures decoded at their own size, while some control still shows them: a picture that two
// windows show (one stretched) is decoded once. Never destroyed, as windows may outlive it at exit.
std::map<std::string, GdkPixbuf*>& Decoded() {
  static auto* decoded = new std::map<std::string, GdkPixbuf*>;
  return *decoded;
}

void Forget(gpointer path, GObject*) {
  auto* key = static_cast<std::string*>(path);
  Decoded().erase(*key);
  delete key;
}

GdkPixbuf* FromResource(const std::string& path, int width, int height, GError** error) {
  GBytes* bytes = g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, error);
  if (!bytes) return nullptr;
  gsize size = 0;
  const void* data = g_bytes_get_data(bytes, &size);
  GdkPixbuf* pixbuf = DecodePicture(data, size, width, height, error);
  g_bytes_unref(bytes);
  return pixbuf;
}

GdkPixbuf* Natural(const std::string& path, GError** error) {
  auto found = Decoded().find(path);
  if (found != Decoded().end()) return GDK_PIXBUF(g_object_ref(found->second));
  GdkPixbuf* pixbuf = FromResource(path, 0, 0, error);
  if (pixbuf) {
    Decoded()[path] = pixbuf;
    g_object_weak_ref(G_OBJECT(pixbuf), Forget, new std::string(path));
  }
  return pixbuf;
}

// A stretched picture not decoded before is decoded straight to its size: the JPEG reader then
// skips detail that scaling would throw away.
GdkPixbuf* Stretched(const std::string& path, int width, int height, GError** error) {
  auto found = Decoded().find(path);
  if (found == Decoded().end()) return FromResource(path, width, height, error);
  GdkPixbuf* natural = found->second;
  if (gdk_pixbuf_get_width(natural) == width && gdk_pixbuf_get_height(natural) == height)
    return GDK_PIXBUF(g_object_ref(natural));
  return gdk_pixbuf_scale_simple(natural, width, height, GDK_INTERP_BILINEAR);
}

}  // namespace

TImage::TImage() : TControl(gtk_image_new()) {
  gtk_misc_set_alignment(GTK_MISC(Widget()), 0, 0);
}

// The picture is decoded, and scaled when stretched, here; drawing only copies it.
void TImage::Load(ControlDescription& d) {
  std::string picture = d.String("Picture");
  bool stretch = d.Bool("Stretch", false);
  TControl::Load(d);
  if (picture.empty()) return;
  GError* error = nullptr;
  std::string path = "/pictures/" + picture;
  GdkPixbuf* pixbuf = stretch && Width() > 0 && Height() > 0 ? Stretched(path, Width(), Height(), &error)
                                                             : Natural(path, &error);
  if (!pixbuf) {
    std::string why = error ? error->message : "unreadable";
    g_clear_error(&error);
    d.Fail("picture " + picture + ": " + why);
  }
  gtk_image_set_from_pixbuf(GTK_IMAGE(Widget()), pixbuf);
  g_object_unref(pixbuf);
}
