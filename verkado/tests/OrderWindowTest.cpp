// The order window's handlers, driven through the controls and event bindings of the real window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "unit1.h"

namespace {

using Rows = std::vector<std::string>;

// Each test gets a freshly built order window, so no basket rows, field text or panel colours
// carry over from one test to the next.
class OrderWindow : public testing::Test {
protected:
  void SetUp() override {
    // form owns the window, and f is a raw alias of the same object that stays valid as long as
    // form holds it.
    form = std::make_unique<TForm1>();
    // Every control pointer in TForm1 starts as nullptr, and the tests rely on Build having filled
    // them all in before any of them is read.
    form->Build();
    f = form.get();
  }

  // Calls the bound handler with the button as sender, the way a real click does. A failing
  // ASSERT_TRUE here returns only from Click, so the calling test goes on with its remaining
  // checks but is still marked as failed.
  static void Click(TButton* button) {
    ASSERT_TRUE(button->OnClick) << button->Name() << " has no click handler";
    button->OnClick(button);
  }
  // The "Bestel" button of tile 1..4.
  TButton* Bestel(int tile) const {
    // Indexes 0 to 3 hold Button1 to Button4, so tile must be 1 to 4. For example, tile 3 gives
    // Button3, which orders a Donut.
    TButton* buttons[] = {f->Button1, f->Button2, f->Button3, f->Button4};
    return buttons[tile - 1];
  }
  // Copies the list rows in display order so that whole baskets can be compared with EXPECT_EQ.
  Rows Basket() const {
    Rows rows;
    for (int i = 0; i < f->ListBox1->Items().Count(); ++i) rows.push_back(f->ListBox1->Items().Get(i));
    return rows;
  }
  // Presses the order button and reads the total line, which also rewrites the name and payment
  // lines.
  std::string Total() {
    Click(f->Button7);
    return f->Label17->GetText();
  }

  std::unique_ptr<TForm1> form;
  TForm1* f = nullptr;
};

// ".." is the summary text before the first order, and RadioButton1 starts out checked.
TEST_F(OrderWindow, OpensWithEmptyBasketAndPlaceholderSummary) {
  EXPECT_TRUE(Basket().empty());
  EXPECT_EQ(f->Edit1->GetText(), "");
  EXPECT_EQ(f->Edit2->GetText(), "");
  EXPECT_TRUE(f->RadioButton1->GetChecked());
  EXPECT_FALSE(f->RadioButton2->GetChecked());
  for (TLabel* line : {f->Label15, f->Label16, f->Label17}) EXPECT_EQ(line->GetText(), "..");
}

// With no text typed, RadioButton1 checked and no rows, the three lines become an empty name, the
// digital payment text and a zero total.
TEST_F(OrderWindow, OrderingRightAfterStartGivesEmptyNameDigitalAndZero) {
  Click(f->Button7);
  EXPECT_EQ(f->Label15->GetText(), "");
  EXPECT_EQ(f->Label16->GetText(), "Digitaal");
  EXPECT_EQ(f->Label17->GetText(), "€ 0.00");
}

TEST_F(OrderWindow, EachBestelButtonAppendsItsItem) {
  // The press order 3, 1, 4, 2, 2 checks that each button appends its own item at the end, and
  // that a repeated press adds a second, equal row.
  for (int tile : {3, 1, 4, 2, 2}) Click(Bestel(tile));
  EXPECT_EQ(Basket(), (Rows{"Donut", "Kaiserbroodje", "Croissant", "Frikandelbroodje", "Frikandelbroodje"}));
}

// name becomes the test-name suffix, and total is the expected text of Label17 once every press
// has been made.
struct TotalCase {
  const char* name;
  std::vector<std::pair<int, int>> presses;  // tile, how often
  const char* total;
};

class Totals : public OrderWindow, public testing::WithParamInterface<TotalCase> {};

// Presses are made in the listed order, and the totals follow from the prices 0.20, 0.80, 0.25 and
// 0.30. For example, mixed_large is 66.60 + 621.60 + 250.25 + 29.70 = 968.15.
TEST_P(Totals, SumOfPricesRoundedToCents) {
  for (auto [tile, times] : GetParam().presses)
    for (int i = 0; i < times; ++i) Click(Bestel(tile));
  EXPECT_EQ(Total(), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(
    Basket, Totals,
    testing::Values(TotalCase{"empty", {}, "€ 0.00"},
                    TotalCase{"single_kaiserbroodje", {{1, 1}}, "€ 0.20"},
                    TotalCase{"one_of_each", {{4, 1}, {2, 1}, {1, 1}, {3, 1}}, "€ 1.55"},
                    TotalCase{"three_donuts", {{3, 3}}, "€ 0.75"},
                    TotalCase{"seven_croissants", {{4, 7}}, "€ 2.10"},
                    // The running sum ends just below 8: truncating would show 7.99.
                    TotalCase{"ten_frikandelbroodjes", {{2, 10}}, "€ 8.00"},
                    TotalCase{"same_button_twice", {{1, 2}}, "€ 0.40"},
                    TotalCase{"no_thousands_separator", {{2, 1250}}, "€ 1000.00"},
                    TotalCase{"mixed_large", {{1, 333}, {2, 777}, {3, 1001}, {4, 99}}, "€ 968.15"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Rows are added straight to the list, not through the buttons, to show that only a row exactly
// equal to an item's text is priced, case and blanks included. The closing exact "Donut" shows
// that matching still works and adds 0.25.
TEST_F(OrderWindow, RowsThatDifferInCaseOrByABlankAddNothing) {
  TStrings& items = f->ListBox1->Items();
  for (const char* row : {"kaiserbroodje", "DONUT", "Donut ", " Croissant", "Frikandel broodje",
                          "Croissant\n", "", "0,20"})
    items.Add(row);
  EXPECT_EQ(Total(), "€ 0.00");
  items.Add("Donut");
  EXPECT_EQ(Total(), "€ 0.25");
}

// tiles builds the basket, selected marks rows by index before Button5 is pressed, and remaining
// is the expected basket afterwards.
struct RemovalCase {
  const char* name;
  std::vector<int> tiles;     // rows in order, by the tile that adds them
  std::vector<int> selected;  // row indexes
  Rows remaining;
};

class Removal : public OrderWindow, public testing::WithParamInterface<RemovalCase> {};

// The last check ensures that no surviving row is left selected, so no selection moves onto a
// neighbouring row.
TEST_P(Removal, DeletesExactlyTheSelectedRowsKeepingOrder) {
  for (int tile : GetParam().tiles) Click(Bestel(tile));
  for (int row : GetParam().selected) f->ListBox1->SetSelected(row, true);
  Click(f->Button5);
  EXPECT_EQ(Basket(), GetParam().remaining);
  for (int i = 0; i < f->ListBox1->Items().Count(); ++i) EXPECT_FALSE(f->ListBox1->GetSelected(i)) << i;
}

// For example, first_third_fourth_of_five builds Donut, Kaiserbroodje, Donut, Croissant,
// Frikandelbroodje, and removing rows 0, 2 and 3 leaves Kaiserbroodje, Frikandelbroodje.
INSTANTIATE_TEST_SUITE_P(
    Basket, Removal,
    testing::Values(
        RemovalCase{"first_third_fourth_of_five", {3, 1, 3, 4, 2}, {0, 2, 3}, {"Kaiserbroodje", "Frikandelbroodje"}},
        RemovalCase{"none_selected", {1, 2, 3}, {}, {"Kaiserbroodje", "Frikandelbroodje", "Donut"}},
        RemovalCase{"empty_basket", {}, {}, {}},
        RemovalCase{"all_selected", {1, 2, 3, 4}, {0, 1, 2, 3}, {}},
        RemovalCase{"adjacent_run", {1, 2, 3, 4, 1, 2}, {1, 2, 3}, {"Kaiserbroodje", "Kaiserbroodje", "Frikandelbroodje"}},
        RemovalCase{"one_of_two_equal_rows", {4, 4}, {1}, {"Croissant"}},
        RemovalCase{"last_row_only", {1, 2, 3}, {2}, {"Kaiserbroodje", "Frikandelbroodje"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Only Button7 writes the total. After a removal, an addition and a clear, the label still shows
// 1.25 (0.20 + 0.80 + 0.25), and only the next order shows 0.00.
TEST_F(OrderWindow, EditingTheBasketLeavesTheSummaryUntilTheNextOrder) {
  for (int tile : {1, 2, 3}) Click(Bestel(tile));
  ASSERT_EQ(Total(), "€ 1.25");
  f->ListBox1->SetSelected(1, true);
  Click(f->Button5);
  Click(Bestel(4));
  EXPECT_EQ(f->Label17->GetText(), "€ 1.25");
  Click(f->Button6);
  EXPECT_TRUE(Basket().empty());
  EXPECT_EQ(f->Label17->GetText(), "€ 1.25");
  EXPECT_EQ(Total(), "€ 0.00");
}

// Appending a row must neither clear nor shift the selection of rows already in the list.
TEST_F(OrderWindow, AddingKeepsTheSelectionOfExistingRows) {
  Click(Bestel(1));
  Click(Bestel(2));
  f->ListBox1->SetSelected(0, true);
  Click(Bestel(3));
  EXPECT_TRUE(f->ListBox1->GetSelected(0));
  EXPECT_FALSE(f->ListBox1->GetSelected(1));
  EXPECT_FALSE(f->ListBox1->GetSelected(2));
}

// The order button writes only the three summary labels, so basket, selection, fields and payment
// choice all stay as they were.
TEST_F(OrderWindow, OrderingChangesNothingButTheSummary) {
  for (int tile : {1, 2, 3}) Click(Bestel(tile));
  f->ListBox1->SetSelected(2, true);
  f->Edit1->SetText("Jan");
  f->Edit2->SetText("Dorpsstraat 1");
  f->RadioButton2->SetChecked(true);
  Click(f->Button7);
  EXPECT_EQ(Basket(), (Rows{"Kaiserbroodje", "Frikandelbroodje", "Donut"}));
  EXPECT_FALSE(f->ListBox1->GetSelected(0));
  EXPECT_TRUE(f->ListBox1->GetSelected(2));
  EXPECT_EQ(f->Edit1->GetText(), "Jan");
  EXPECT_EQ(f->Edit2->GetText(), "Dorpsstraat 1");
  EXPECT_TRUE(f->RadioButton2->GetChecked());
}

// Checking one option unchecks the other, and each order writes the text of whichever option is
// checked.
TEST_F(OrderWindow, PaymentLineFollowsTheCheckedOption) {
  f->RadioButton2->SetChecked(true);
  EXPECT_FALSE(f->RadioButton1->GetChecked());
  Click(f->Button7);
  EXPECT_EQ(f->Label16->GetText(), "Contant");
  f->RadioButton1->SetChecked(true);
  EXPECT_FALSE(f->RadioButton2->GetChecked());
  Click(f->Button7);
  EXPECT_EQ(f->Label16->GetText(), "Digitaal");
}

// With neither option checked, the payment line keeps its earlier "Contant", while the name and
// total lines still update.
TEST_F(OrderWindow, PaymentLineIsKeptWhenNeitherOptionIsChecked) {
  f->RadioButton2->SetChecked(true);
  Click(f->Button7);
  f->RadioButton2->SetChecked(false);
  ASSERT_FALSE(f->RadioButton1->GetChecked());
  ASSERT_FALSE(f->RadioButton2->GetChecked());
  f->Edit1->SetText("Piet");
  Click(Bestel(1));
  Click(f->Button7);
  EXPECT_EQ(f->Label16->GetText(), "Contant");
  EXPECT_EQ(f->Label15->GetText(), "Piet");
  EXPECT_EQ(f->Label17->GetText(), "€ 0.20");
}

// The name line must be the exact field text, with leading, trailing or lone spaces and non-ASCII
// letters all kept.
class Names : public OrderWindow, public testing::WithParamInterface<const char*> {};

TEST_P(Names, NameLineIsTheFieldTextUnchanged) {
  f->Edit1->SetText(GetParam());
  Click(f->Button7);
  EXPECT_EQ(f->Label15->GetText(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Customer, Names,
                         testing::Values("Jan de Vries", "  Anneke  ", " ", "Zoë Ångström", "Łukasz Müller-Çelik",
                                         "Ελένη", "€uro"));

// Edit2 is never read for the summary, so even text equal to an item name changes none of the
// three lines.
TEST_F(OrderWindow, AddressHasNoEffectOnTheSummary) {
  Click(Bestel(2));
  f->Edit1->SetText("Kees");
  Click(f->Button7);
  const Rows before = {f->Label15->GetText(), f->Label16->GetText(), f->Label17->GetText()};
  f->Edit2->SetText("Kaiserbroodje");
  Click(f->Button7);
  EXPECT_EQ((Rows{f->Label15->GetText(), f->Label16->GetText(), f->Label17->GetText()}), before);
}

// Each tile lights up from any of its five controls and goes back to rest on leaving.
TEST_F(OrderWindow, HoverHandlersColourOnlyTheirOwnTile) {
  // Tiles are listed in panel order, so index k belongs to panels[k], which is Panel k+1.
  const std::vector<std::vector<TControl*>> tiles = {
      {f->Panel1, f->Label1, f->Image1, f->Label2, f->Button1},
      {f->Panel2, f->Label3, f->Image2, f->Label4, f->Button2},
      {f->Panel3, f->Label5, f->Image3, f->Label6, f->Button3},
      {f->Panel4, f->Label7, f->Image4, f->Label8, f->Button4},
  };
  const std::vector<TPanel*> panels = {f->Panel1, f->Panel2, f->Panel3, f->Panel4};
  for (size_t k = 0; k < tiles.size(); ++k) {
    for (TControl* control : tiles[k]) {
      SCOPED_TRACE(control->Name());
      ASSERT_TRUE(control->OnMouseEnter);
      ASSERT_TRUE(control->OnMouseLeave);
      control->OnMouseEnter(control);
      for (size_t other = 0; other < panels.size(); ++other)
        EXPECT_EQ(panels[other]->GetColor(), other == k ? clActiveCaption : clDefault) << "Panel" << other + 1;
      // Leaving restores clDefault, so the next control starts from a window at rest.
      control->OnMouseLeave(control);
      for (TPanel* panel : panels) EXPECT_EQ(panel->GetColor(), clDefault) << panel->Name();
    }
  }
}

TEST_F(OrderWindow, OnlyTheTilesReactToThePointer) {
  // Any control that is neither one of the four panels nor a direct child of one must have neither
  // hover handler bound.
  for (TControl* control : f->Components()) {
    const bool on_tile = control->Parent() && (control->Parent() == f->Panel1 || control->Parent() == f->Panel2 ||
                                               control->Parent() == f->Panel3 || control->Parent() == f->Panel4);
    const bool is_tile = control == f->Panel1 || control == f->Panel2 || control == f->Panel3 || control == f->Panel4;
    EXPECT_EQ(static_cast<bool>(control->OnMouseEnter), on_tile || is_tile) << control->Name();
    EXPECT_EQ(static_cast<bool>(control->OnMouseLeave), on_tile || is_tile) << control->Name();
  }
}

// Clicking a Bestel button leaves the hover colour in place, because only the leave handler resets
// it.
TEST_F(OrderWindow, TilesStartAtRestAndABestelClickKeepsTheHighlight) {
  for (TPanel* panel : {f->Panel1, f->Panel2, f->Panel3, f->Panel4}) EXPECT_EQ(panel->GetColor(), clDefault);
  f->Button3->OnMouseEnter(f->Button3);
  Click(f->Button3);
  EXPECT_EQ(f->Panel3->GetColor(), clActiveCaption);
}

}  // namespace
