// Windows built from descriptions: geometry, texts, fonts, colours, pictures and binding errors.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>

#include "TestForms.h"

namespace {

// Builds and shows a fresh TWidgetForm on construction and waits until it is mapped, so geometry
// reads as drawn. The form dies with the Shown value.
struct Shown {
  std::unique_ptr<TWidgetForm> form = std::make_unique<TWidgetForm>();
  Shown() {
    form->Build();
    form->Show();
    WaitUntil([&] { return gtk_widget_get_mapped(form->Widget()); });
    Settle();
  }
};

struct Rect {
  int x, y, width, height;
};

// Position relative to the window's client area, and allocated size.
Rect Placed(TForm& form, TControl* control) {
  Rect r{};
  gtk_widget_translate_coordinates(control->Widget(), form.ChildContainer(), 0, 0, &r.x, &r.y);
  GtkAllocation a;
  gtk_widget_get_allocation(control->Widget(), &a);
  r.width = a.width;
  r.height = a.height;
  return r;
}

const PangoFontDescription* FontOf(GtkWidget* widget) { return gtk_widget_get_style(widget)->font_desc; }
// For button-like controls the caption's font lives on the bin's child label.
GtkWidget* ChildOf(TControl* control) { return gtk_bin_get_child(GTK_BIN(control->Widget())); }

// Compares only the three channels, ignoring the pixel field.
bool Same(const GdkColor& a, const GdkColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace

TEST(Build, WindowTakesItsStoredPlaceSizeAndCaption) {
  Shown s;
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(s.form->Widget()), &x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 80);
  GtkAllocation client;
  gtk_widget_get_allocation(s.form->ChildContainer(), &client);
  EXPECT_EQ(client.width, 500);
  EXPECT_EQ(client.height, 400);
  GtkAllocation bar;
  gtk_widget_get_allocation(s.form->MainMenu1->Widget(), &bar);
  // The client area starts right at the menu bar's height, so stored y values count from below the
  // bar.
  EXPECT_EQ(client.y, bar.height) << "the client area lies right below the menu bar";
  EXPECT_EQ(s.form->GetText(), "Widgets");
}

TEST(Build, ControlsLieWhereTheDescriptionPutsThem) {
  Shown s;
  struct Case {
    TControl* control;
    Rect want;
  } cases[] = {
      {s.form->Hinted, {200, 10, 120, 30}},   {s.form->Panel1, {200, 140, 120, 100}},
      {s.form->InPanel, {210, 212, 60, 24}},  {s.form->Picture1, {210, 150, 80, 60}},
      {s.form->List1, {340, 10, 150, 120}},   {s.form->Go, {200, 300, 80, 30}},
      {s.form->Memo1, {10, 140, 150, 60}},
  };
  for (const Case& c : cases) {
    Rect got = Placed(*s.form, c.control);
    EXPECT_EQ(got.x, c.want.x) << c.control->Name();
    EXPECT_EQ(got.y, c.want.y) << c.control->Name();
    EXPECT_EQ(got.width, c.want.width) << c.control->Name();
    EXPECT_EQ(got.height, c.want.height) << c.control->Name();
  }
}

TEST(Build, LabelsSizeThemselvesAndWrappedLabelsGrowDown) {
  Shown s;
  Rect title = Placed(*s.form, s.form->Title);
  EXPECT_EQ(title.x, 10);
  EXPECT_EQ(title.y, 10);
  // A self-sizing label grows past its stored width to fit a 20 px bold caption.
  EXPECT_GT(title.width, 40) << "a 20 px bold caption is wider than the stored 40";
  EXPECT_EQ(s.form->Title->GetText(), "Titel ");
  Rect wrapped = Placed(*s.form, s.form->Wrapped);
  // A wrapped label keeps its stored width and grows downward instead.
  EXPECT_EQ(wrapped.width, 60);
  EXPECT_GT(wrapped.height, 30) << "the text breaks into several rows";
}

TEST(Build, FontsComeFromTheControlTheParentOrTheToolkit) {
  Shown s;
  const PangoFontDescription* title = FontOf(s.form->Title->Widget());
  EXPECT_STREQ(pango_font_description_get_family(title), "Arial,Liberation Sans")
      << "a face that may be missing falls back to one with its metrics";
  EXPECT_EQ(pango_font_description_get_size(title), 20 * PANGO_SCALE);
  EXPECT_TRUE(pango_font_description_get_size_is_absolute(title));
  EXPECT_EQ(pango_font_description_get_weight(title), PANGO_WEIGHT_BOLD);

  const PangoFontDescription* plain = FontOf(s.form->Plain->Widget());
  EXPECT_STREQ(pango_font_description_get_family(plain), "Arial,Liberation Sans") << "the window's font";
  EXPECT_EQ(pango_font_description_get_size(plain), 13 * PANGO_SCALE);
  EXPECT_EQ(pango_font_description_get_weight(plain), PANGO_WEIGHT_NORMAL);

  const PangoFontDescription* go = FontOf(ChildOf(s.form->Go));
  const PangoFontDescription* toolkit = gtk_widget_get_default_style()->font_desc;
  EXPECT_STREQ(pango_font_description_get_family(go), pango_font_description_get_family(toolkit))
      << "a control with its own font that names only a height keeps the toolkit's face";
  EXPECT_EQ(pango_font_description_get_size(go), 20 * PANGO_SCALE);
  s.form->Go->SetText("Nog eens");
  EXPECT_EQ(pango_font_description_get_size(FontOf(ChildOf(s.form->Go))), 20 * PANGO_SCALE)
      << "a new caption keeps the control's font";
}

TEST(Build, ColoursOfWindowsEditsAndMemos) {
  Shown s;
  // GdkColor channels are 16-bit, so full intensity is 65535.
  GdkColor lime{0, 0, 65535, 0}, red{0, 65535, 0, 0}, white{0, 65535, 65535, 65535};
  EXPECT_TRUE(Same(gtk_widget_get_style(s.form->Widget())->bg[GTK_STATE_NORMAL], lime));
  EXPECT_EQ(s.form->GetColor(), clLime);

  GtkWidget* memo_view = gtk_bin_get_child(GTK_BIN(s.form->Memo1->Widget()));
  // The memo's inner text view keeps a white base even when insensitive.
  EXPECT_TRUE(Same(gtk_widget_get_style(memo_view)->base[GTK_STATE_INSENSITIVE], white));

  // The theme's colour is captured first so the check can prove clDefault restores it.
  GdkColor plain = gtk_widget_get_style(s.form->Hinted->Widget())->base[GTK_STATE_NORMAL];
  s.form->Hinted->SetColor(clRed);
  EXPECT_TRUE(Same(gtk_widget_get_style(s.form->Hinted->Widget())->base[GTK_STATE_NORMAL], red));
  s.form->Hinted->SetColor(clDefault);
  EXPECT_TRUE(Same(gtk_widget_get_style(s.form->Hinted->Widget())->base[GTK_STATE_NORMAL], plain));
  EXPECT_EQ(s.form->Hinted->GetColor(), clDefault);
}

TEST(Build, PanelsTakeSystemColoursFromTheTheme) {
  Shown s;
  GtkWidget* panel = s.form->Panel1->Widget();
  EXPECT_EQ(s.form->Panel1->GetColor(), clLime) << "a panel without a colour of its own takes its parent's";
  s.form->Panel1->SetColor(clActiveCaption);
  // System colours resolve through the default style: clActiveCaption to the selected background,
  // clDefault to the normal one.
  GdkColor selected = gtk_widget_get_default_style()->bg[GTK_STATE_SELECTED];
  EXPECT_TRUE(Same(gtk_widget_get_style(panel)->bg[GTK_STATE_NORMAL], selected));
  s.form->Panel1->SetColor(clDefault);
  GdkColor face = gtk_widget_get_default_style()->bg[GTK_STATE_NORMAL];
  EXPECT_TRUE(Same(gtk_widget_get_style(panel)->bg[GTK_STATE_NORMAL], face));
}

TEST(Build, TextsFlagsAndIdsOfTheControls) {
  Shown s;
  // Trailing spaces and the empty middle line survive the load.
  EXPECT_EQ(s.form->Memo1->GetText(), "regel 1 \n\nregel 3");
  EXPECT_EQ(s.form->ReadOnly->GetText(), "vast");
  EXPECT_FALSE(gtk_editable_get_editable(GTK_EDITABLE(s.form->ReadOnly->Widget())));
  EXPECT_TRUE(gtk_widget_is_sensitive(s.form->ReadOnly->Widget()));
  EXPECT_FALSE(gtk_widget_is_sensitive(s.form->Disabled->Widget()));
  EXPECT_EQ(s.form->Go->GetText(), "Doe het");
  // The underscore stays as a literal character, since captions take no mnemonics.
  EXPECT_EQ(s.form->Quit1->GetText(), "Stop_nu") << "menu captions are plain text, no mnemonics";
  EXPECT_EQ(s.form->Group1->GetText(), "Overzicht");
  EXPECT_TRUE(s.form->Radio1->GetChecked());
  EXPECT_FALSE(s.form->Radio2->GetChecked());
  s.form->Radio2->SetChecked(true);
  EXPECT_FALSE(s.form->Radio1->GetChecked()) << "radio buttons with one parent form a group";
  // Unchecking leaves the group with nothing checked.
  s.form->Radio2->SetChecked(false);
  EXPECT_FALSE(s.form->Radio1->GetChecked() || s.form->Radio2->GetChecked()) << "a program can check neither";
  EXPECT_STREQ(atk_object_get_accessible_id(gtk_widget_get_accessible(s.form->Hinted->Widget())), "Hinted");
}

TEST(Build, PicturesAreStretchedOnlyWhenAsked) {
  Shown s;
  GdkPixbuf* stretched = gtk_image_get_pixbuf(GTK_IMAGE(s.form->Picture1->Widget()));
  ASSERT_NE(stretched, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(stretched), 80);
  EXPECT_EQ(gdk_pixbuf_get_height(stretched), 60);
  GdkPixbuf* natural = gtk_image_get_pixbuf(GTK_IMAGE(s.form->Picture2->Widget()));
  ASSERT_NE(natural, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(natural), 20);
  EXPECT_EQ(gdk_pixbuf_get_height(natural), 10);
  EXPECT_TRUE(gdk_pixbuf_get_has_alpha(natural));
}

// Both forms show the same pixbuf object for Picture2. Picture1 is still scaled to 80x60, so
// stretching works on its own pixbuf.
TEST(Build, APictureShownTwiceIsDecodedOnce) {
  auto first = std::make_unique<TWidgetForm>(), second = std::make_unique<TWidgetForm>();
  first->Build();
  second->Build();
  GdkPixbuf* shown_first = gtk_image_get_pixbuf(GTK_IMAGE(first->Picture2->Widget()));
  EXPECT_EQ(gtk_image_get_pixbuf(GTK_IMAGE(second->Picture2->Widget())), shown_first);
  GdkPixbuf* stretched = gtk_image_get_pixbuf(GTK_IMAGE(second->Picture1->Widget()));
  EXPECT_EQ(gdk_pixbuf_get_width(stretched), 80);
  EXPECT_EQ(gdk_pixbuf_get_height(stretched), 60);
  // With both forms gone no window holds the picture, so the third form must decode it again; only
  // its size is checked.
  first.reset();
  second.reset();
  TWidgetForm third;
  third.Build();
  GdkPixbuf* shown_third = gtk_image_get_pixbuf(GTK_IMAGE(third.Picture2->Widget()));
  EXPECT_EQ(gdk_pixbuf_get_width(shown_third), 20) << "a picture no window shows any more is decoded anew";
}

TEST(Build, ListRowsAndSelection) {
  Shown s;
  TStrings& rows = s.form->List1->Items();
  EXPECT_EQ(rows.Count(), 0);
  for (const char* text : {"a", "b", "c", "d"}) rows.Add(text);
  EXPECT_EQ(rows.Count(), 4);
  EXPECT_EQ(rows.Get(2), "c");
  // Reading past the last row gives an empty string rather than failing.
  EXPECT_EQ(rows.Get(4), "") << "no row past the end";
  s.form->List1->SetSelected(1, true);
  s.form->List1->SetSelected(3, true);
  EXPECT_TRUE(s.form->List1->GetSelected(1));
  EXPECT_TRUE(s.form->List1->GetSelected(3)) << "several rows can be selected at once";
  EXPECT_FALSE(s.form->List1->GetSelected(0));
  // Deleting row 1 shifts later rows up: "d", selected at index 3, is now at index 2 and still
  // selected.
  rows.Delete(1);
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows.Get(1), "c");
  EXPECT_TRUE(s.form->List1->GetSelected(2)) << "the selection stays with its row";
  rows.Clear();
  EXPECT_EQ(rows.Count(), 0);
}

// Each faulty description must fail Build with an EFormError whose message names both the window
// class and the offending name.
TEST(Build, DescriptionsThatDoNotFitTheirClassAreRejected) {
  struct Case {
    const char* window_class;
    bool two_fields;
    const char* named;
  } cases[] = {
      {"TBadKey", false, "Colour"},        {"TBadHandler", false, "NoSuchClick"},
      {"TBadKind", false, "TSpinner"},     {"TBadField", false, "Button2"},
      {"TBadType", false, "TLabel"},       {"TBadParent", false, "Nowhere"},
      {"TLonely", true, "Button2"},
  };
  for (const Case& c : cases) {
    // Only TLonely binds Button2 as well, and the error must name it.
    TFaultyForm form(c.window_class, c.two_fields);
    try {
      form.Build();
      ADD_FAILURE() << c.window_class << " was built";
    } catch (const EFormError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(c.window_class), std::string::npos) << message;
      EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
  }
}

TEST(Build, AClassWithoutDescriptionFailsOnlyWhenOneIsRequired) {
  // A global switch: with it set, a class with no description fails. It is reset to false so later
  // tests are not affected.
  RequireDerivedFormResource = true;
  TFaultyForm required("TNowhere");
  EXPECT_THROW(required.Build(), EResNotFound);
  RequireDerivedFormResource = false;
  TFaultyForm optional("TNowhere");
  EXPECT_NO_THROW(optional.Build());
  // Without a description, Build creates no controls.
  EXPECT_TRUE(optional.Components().empty());
}

