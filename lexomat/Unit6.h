#pragma once
// The drill's vocabulary: 30 rows, each one word in English (EN), Dutch (NE) and German (DU).
#include <array>
#include <string_view>

// One language's column of the table, indexed by row 1..30. A row outside that range names
// no entry and throws std::out_of_range. Entries refer to the program's constant text.
class TWordList {
public:
  static constexpr int FirstRow = 1;
  static constexpr int LastRow = 30;

  std::string_view operator[](int row) const { return rows_.at(Slot(row)); }

private:
  static std::size_t Slot(int row) { return static_cast<std::size_t>(row - FirstRow); }
  std::array<std::string_view, LastRow> rows_{};

  friend void Engels();
  friend void ReleaseWordTable();
};

// Empty until the first Engels.
extern TWordList EN;
extern TWordList NE;
extern TWordList DU;

// Fills all three lists; filling a filled table changes nothing.
void Engels();

// Empties every entry again. The module's finalisation calls it at program end.
void ReleaseWordTable();
