/*
 * Holds the three word lists and the constant table they are filled from. Engels copies every
 * table row into the same row of EN, NE and DU, and ReleaseWordTable empties them. A file-scope
 * object calls ReleaseWordTable from its destructor at program end.
 */
#include "Unit6.h"

TWordList EN;
TWordList NE;
TWordList DU;

namespace {

// One table row; the views refer to string literals, so filling the lists copies no text.
struct WordRow {
  std::string_view en, ne, du;
};

// Text in UTF-8 with precomposed letters: answers are compared byte for byte.
constexpr WordRow kRows[TWordList::LastRow] = {
    {"above", "boven", "oben"},
    {"angry", "boos", "böse"},
    {"armed", "gewapend", "bewaffnet"},
    {"audience", "publiek", "Publikum"},
    {"battle", "strijd", "Kampf"},
    {"bride", "bruid", "Braut"},
    {"businessman", "zakenman", "Geschäftsman"},
    {"ceiling", "plafond", "Decke"},
    {"century", "eeuw", "Jahrhundert"},
    {"countryside", "platteland", "Land"},
    {"decision", "besluit", "Entscheidung"},
    {"disaster", "ramp", "Katastrophe"},
    {"drawing", "tekening", "Zeichnung"},
    {"eagle", "adelaar", "Adler"},
    {"eyebrow", "wenkbrauw", "Augenbraue"},
    {"fearless", "onbevreesd", "furchtlos"},
    {"future", "toekomst", "Zukunft"},
    {"glove", "handschoen", "Handschuh"},
    {"guilty", "schuldig", "schuldig"},
    {"handbag", "handtas", "Handtasche"},
    {"honeymoon", "huwelijksreis", "Hochzeitsreise"},
    {"jail", "gevangenis", "Gefängnis"},
    {"knife", "mes", "Messer"},
    {"lightning", "bliksem", "Blitz"},
    {"modest", "bescheiden", "bescheiden"},
    {"obviously", "kennelijk", "anscheinend"},
    {"reasonable", "redelijk", "ziemlich"},
    {"strength", "kracht", "Kraft"},
    {"therefore", "daarom", "deshalb"},
    {"victim", "slachtoffer", "Opfer"},
};

// Module finalisation: runs once the program's main has returned.
struct Finalization {
  // The object below is defined after EN, NE and DU in this file, so its destructor runs before
  // theirs, while the lists still exist.
  ~Finalization() { ReleaseWordTable(); }
} finalization;

}  // namespace

void Engels() {
  for (int row = TWordList::FirstRow; row <= TWordList::LastRow; ++row) {
    // Rows count from 1 and the table from 0: row 1 reads kRows[0].
    const WordRow& words = kRows[row - TWordList::FirstRow];
    EN.rows_.at(TWordList::Slot(row)) = words.en;
    NE.rows_.at(TWordList::Slot(row)) = words.ne;
    DU.rows_.at(TWordList::Slot(row)) = words.du;
  }
}

void ReleaseWordTable() {
  // Each entry becomes an empty view, so lookups give empty text until Engels runs again.
  EN.rows_.fill({});
  NE.rows_.fill({});
  DU.rows_.fill({});
}
