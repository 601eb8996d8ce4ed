#include "Application.h"

#include "HoverTracker.h"
#include "Icon.h"
#include "Toolkit.h"

bool RequireDerivedFormResource = false;

static TApplication the_application;
TApplication* Application = &the_application;

void TApplication::Initialize(int& argc, char**& argv) {
  // Pango reads the font configuration in a thread of its own; started first, that work runs
  // while the toolkit and the windows are set up instead of holding up the first text.
  pango_cairo_font_map_get_default();
  gtk_init(&argc, &argv);
  // The default face has the metrics that the stored label and window sizes were laid out
  // with; without it, captions run into their neighbours.
  g_object_set(gtk_settings_get_default(), "gtk-font-name", "Liberation Sans 10", nullptr);
  InstallHoverTracker();
}

void TApplication::Initialize() {
  int argc = 0;
  char** argv = nullptr;
  Initialize(argc, argv);
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
  if (!main_form_) main_form_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  if (main_form_) {
    SetApplicationIconAfterFirstPaint(main_form_->Widget(), "/icons/MAINICON");
    main_form_->Show();
  }
  // One event at a time, so that Terminate ends the loop right after the handler that called it.
  while (!terminated_ && main_form_) gtk_main_iteration();
  DestroyForms();
}

void TApplication::Terminate() { terminated_ = true; }

void TApplication::DestroyForms() {
  while (!forms_.empty()) forms_.pop_back();
  main_form_ = nullptr;
}
