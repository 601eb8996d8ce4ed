#include "Controls.h"
#include "Description.h"
#include "Toolkit.h"

TImage::TImage() : TControl(gtk_image_new()) {
  gtk_misc_set_alignment(GTK_MISC(Widget()), 0, 0);
}

// The picture is decoded, and scaled when stretched, once here; drawing only copies it.
void TImage::Load(ControlDescription& d) {
  std::string picture = d.String("Picture");
  bool stretch = d.Bool("Stretch", false);
  TControl::Load(d);
  if (picture.empty()) return;
  GError* error = nullptr;
  std::string path = "/pictures/" + picture;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_resource(path.c_str(), &error);
  if (!pixbuf) {
    std::string why = error ? error->message : "unreadable";
    g_clear_error(&error);
    d.Fail("picture " + picture + ": " + why);
  }
  if (stretch && Width() > 0 && Height() > 0 &&
      (gdk_pixbuf_get_width(pixbuf) != Width() || gdk_pixbuf_get_height(pixbuf) != Height())) {
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixbuf, Width(), Height(), GDK_INTERP_BILINEAR);
    g_object_unref(pixbuf);
    pixbuf = scaled;
  }
  gtk_image_set_from_pixbuf(GTK_IMAGE(Widget()), pixbuf);
  g_object_unref(pixbuf);
}
