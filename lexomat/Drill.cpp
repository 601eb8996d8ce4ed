/*
 * Row picks: each function first seeds the generator, PickRowAt from the given seconds, then draws
 * one row.
 */
#include "Drill.h"

#include "Random.h"

namespace {

int DrawRow() { return RandomRange(TWordList::FirstRow, TWordList::LastRow + 1); }

}  // namespace

int PickRow() {
  Randomize();
  return DrawRow();
}

int PickRowAt(std::int64_t seconds) {
  RandomizeWithSeconds(seconds);
  return DrawRow();
}
