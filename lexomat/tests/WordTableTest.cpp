/*
 * Checks the fixed thirty-row word table: empty before the first Engels call, filled with exact
 * entries, unchanged by repeated fills, emptied by ReleaseWordTable and refused outside rows 1 to
 * 30. Every test after the first calls Engels itself, so none depends on the order tests run in,
 * and AllEmpty is the shared probe for the empty state.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string_view>

#include "Unit6.h"

namespace {

// True only when rows 1 to 30 of all three lists are empty; a single filled entry makes it false.
bool AllEmpty() {
  for (int row = 1; row <= 30; ++row)
    if (!EN[row].empty() || !NE[row].empty() || !DU[row].empty()) return false;
  return true;
}

// Taken before main, before any test can fill the table.
const bool kEmptyAtProgramStart = AllEmpty();

struct Row {
  int row;
  std::string_view en, ne, du;
};

TEST(WordTable, IsEmptyUntilTheFirstFill) { EXPECT_TRUE(kEmptyAtProgramStart); }

TEST(WordTable, HoldsTheRowsLetterForLetter) {
  Engels();
  const Row rows[] = {
      {1, "above", "boven", "oben"},
      {2, "angry", "boos", "b\xC3\xB6se"},
      {7, "businessman", "zakenman", "Gesch\xC3\xA4" "ftsman"},
      {19, "guilty", "schuldig", "schuldig"},
      {22, "jail", "gevangenis", "Gef\xC3\xA4ngnis"},
      {25, "modest", "bescheiden", "bescheiden"},
      {30, "victim", "slachtoffer", "Opfer"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(EN[r.row], r.en);
    EXPECT_EQ(NE[r.row], r.ne);
    EXPECT_EQ(DU[r.row], r.du);
  }
}

TEST(WordTable, NonAsciiLettersArePrecomposedTwoByteLetters) {
  Engels();
  // These are byte counts, not letters: 3 ASCII letters plus one two-byte letter give 5, 11 plus 2
  // give 13, and 8 plus 2 give 10.
  EXPECT_EQ(DU[2].size(), 5u);
  EXPECT_EQ(DU[7].size(), 13u);
  EXPECT_EQ(DU[22].size(), 10u);
  int non_ascii_entries = 0;
  for (const TWordList* list : {&EN, &NE, &DU})
    for (int row = 1; row <= 30; ++row)
      for (unsigned char c : (*list)[row])
        if (c >= 0x80) {
          // The break counts each entry once however many high bytes it holds, so 3 means exactly
          // three entries contain any non-ASCII text.
          ++non_ascii_entries;
          break;
        }
  EXPECT_EQ(non_ascii_entries, 3);
}

// Catches a stray capital, blank or empty entry anywhere in the table.
TEST(WordTable, EnglishAndDutchAreLowerCaseAndNoEntryHasBlanks) {
  Engels();
  int capitalised_german = 0;
  for (int row = 1; row <= 30; ++row) {
    SCOPED_TRACE(row);
    for (std::string_view word : {EN[row], NE[row], DU[row]}) {
      ASSERT_FALSE(word.empty());
      EXPECT_EQ(word.find(' '), std::string_view::npos);
    }
    for (std::string_view word : {EN[row], NE[row]})
      for (unsigned char c : word) EXPECT_TRUE(std::islower(c)) << word;
    // The ASSERT above returns from the test on an empty entry, so the [0] index is reached only
    // for non-empty words.
    if (std::isupper(static_cast<unsigned char>(DU[row][0]))) ++capitalised_german;
  }
  EXPECT_EQ(capitalised_german, 21);
}

TEST(WordTable, RepeatedFillsChangeNothing) {
  Engels();
  const std::string_view first_en = EN[5], first_ne = NE[17], first_du = DU[30];
  for (int i = 0; i < 100; ++i) Engels();
  // The entries still refer to the same constant text: nothing was copied.
  EXPECT_EQ(EN[5].data(), first_en.data());
  EXPECT_EQ(NE[17].data(), first_ne.data());
  EXPECT_EQ(DU[30].data(), first_du.data());
  EXPECT_EQ(EN[5], "battle");
}

TEST(WordTable, ReleaseEmptiesEveryEntry) {
  Engels();
  ReleaseWordTable();
  EXPECT_TRUE(AllEmpty());
  Engels();
  EXPECT_EQ(NE[1], "boven");
}

TEST(WordTable, RowsOutsideOneToThirtyNameNoEntry) {
  Engels();
  // Rows 0, 31 and -1 each lie just outside the range; the (void) cast discards the unused result.
  EXPECT_THROW((void)EN[0], std::out_of_range);
  EXPECT_THROW((void)NE[31], std::out_of_range);
  EXPECT_THROW((void)DU[-1], std::out_of_range);
}

}  // namespace
