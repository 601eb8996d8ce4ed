#pragma once
// The drill shared by the four drill windows: show a word of one list, check the typed answer
// against the other list's word of the same row, count right and wrong answers. The windows
// differ only in the lists and the controls that they hand in here.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Dialogs.h"
#include "NumberText.h"
#include "Unit6.h"

inline constexpr std::string_view kRightAnswerMessage = "Goed geantwoord!";
inline constexpr std::string_view kWrongAnswerMessage = "Het juiste antwoord moet zijn: ";

// Seeds the generator from the clock's whole seconds and draws a row of the word table, so
// every pick within one second gives the same row.
int PickRow();
// The row that PickRow gives at the given clock reading (seconds since the epoch).
int PickRowAt(std::int64_t seconds);

// A drill module's globals.
struct DrillState {
  int& Nummer;
  int& AantalGoed;
  int& AantalFout;
};

using DrillMessageBox =
    std::function<TModalResult(const std::string&, TMsgDlgType, TMsgDlgButtons, long)>;

// One window's drill. Field needs GetText, SetText and Clear; Label needs SetText.
template <class Field, class Label>
struct Drill {
  Field* word;
  Field* answer;
  Label* right_count;
  Label* wrong_count;
  const TWordList& shown;
  const TWordList& expected;
  DrillState state;
  DrillMessageBox message_box;

  // The window's show: a new word and both counts back to 0.
  void Start() {
    NewWord();
    state.AantalGoed = 0;
    state.AantalFout = 0;
    right_count->SetText("0");
    wrong_count->SetText("0");
  }

  void NewWord() {
    Engels();
    answer->Clear();
    state.Nummer = PickRow();
    word->SetText(std::string(shown[state.Nummer]));
  }

  // Exact byte comparison: case, blanks and the encoding of accented letters all count.
  // The count changes only once the box has been dismissed.
  void Check() {
    const std::string typed = answer->GetText();
    const std::string_view right = expected[state.Nummer];
    if (typed == right) {
      message_box(std::string(kRightAnswerMessage), mtCustom, {mbOK}, 0);
      Count(state.AantalGoed, right_count);
    } else {
      message_box(std::string(kWrongAnswerMessage) + std::string(right), mtError, {mbOK}, 0);
      Count(state.AantalFout, wrong_count);
    }
  }

private:
  // A count stops at the largest value it can hold rather than overflow.
  static void Count(int& count, Label* label) {
    if (count < INT_MAX) ++count;
    label->SetText(IntToStr(count));
  }
};
