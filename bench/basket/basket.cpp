// The basket at scale through the order window's real list and handlers, on a shown window.
// Run under a display: scripts/with-display bench_basket [rows...]
#include <glib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Forms.h"
#include "unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

// The toolkit defers part of its list work to idle time; that belongs to the step that caused it.
void Settle() {
  // With FALSE, g_main_context_iteration never blocks and returns whether it dispatched anything,
  // so the loop stops at the first pass that finds the default context with nothing ready.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

template <class F>
double Seconds(F&& step) {
  // The span covers the step and the idle work it queued, because Settle runs inside it; the
  // result is in seconds.
  const auto start = Clock::now();
  step();
  Settle();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls the handler directly with the button as sender, without a toolkit click, so the button
// must have OnClick set.
void Click(TButton* button) { button->OnClick(button); }

struct Timing {
  int rows;
  double add, select, remove, total, empty;
};

// Adds rows items by cycling over the four buttons, selects every even index and removes those.
// With 5 rows it selects 0, 2 and 4 and expects 2 left, the integer rows / 2. The check assumes
// the list starts empty and each click adds one row.
Timing Run(TForm1* f, int rows) {
  TButton* bestel[] = {f->Button1, f->Button2, f->Button3, f->Button4};
  Timing t{rows, 0, 0, 0, 0, 0};
  t.add = Seconds([&] {
    for (int i = 0; i < rows; ++i) Click(bestel[i % 4]);
  });
  t.select = Seconds([&] {
    for (int i = 0; i < rows; i += 2) f->ListBox1->SetSelected(i, true);
  });
  t.remove = Seconds([&] { Click(f->Button5); });
  if (f->ListBox1->Items().Count() != rows / 2) {
    std::fprintf(stderr, "removal left %d rows, expected %d\n", f->ListBox1->Items().Count(), rows / 2);
    std::exit(1);
  }
  t.total = Seconds([&] { Click(f->Button7); });
  t.empty = Seconds([&] { Click(f->Button6); });
  return t;
}

// Growth of a time per tenfold increase of rows: 10 is linear, 100 quadratic.
double PerTenfold(double t_small, double t_large, int n_small, int n_large) {
  // Raises the time ratio to the power 1 / log10 of the row ratio: 0.1 s at 1000 rows and 1 s at
  // 10000 gives 10; going from 10000 to 200000 rows at 400 times the time gives 400^(1/1.301) =
  // 100.
  return std::pow(t_large / t_small, 1.0 / std::log10(double(n_large) / n_small));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1000, 10000, 200000};

  RequireDerivedFormResource = true;
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->Show();
  // Settled before the first run, so the work of showing the window does not count toward the
  // first add.
  Settle();

  std::vector<Timing> runs;
  std::printf("%9s %10s %10s %10s %10s %10s   (seconds)\n", "rows", "add", "select", "remove", "total", "empty");
  for (int rows : sizes) {
    runs.push_back(Run(Form1, rows));
    const Timing& t = runs.back();
    std::printf("%9d %10.4f %10.4f %10.4f %10.4f %10.4f\n", t.rows, t.add, t.select, t.remove, t.total, t.empty);
    std::printf("          last total: %s\n", Form1->Label17->GetText().c_str());
  }
  std::printf("\ngrowth per tenfold rows (10 = linear, 100 = quadratic)\n");
  std::printf("%19s %10s %10s %10s %10s %10s\n", "", "add", "select", "remove", "total", "empty");
  for (size_t i = 1; i < runs.size(); ++i) {
    const Timing& a = runs[i - 1];
    const Timing& b = runs[i];
    auto g = [&](double Timing::*field) { return PerTenfold(a.*field, b.*field, a.rows, b.rows); };
    std::printf("%8d -> %-8d %10.1f %10.1f %10.1f %10.1f %10.1f\n", a.rows, b.rows, g(&Timing::add),
                g(&Timing::select), g(&Timing::remove), g(&Timing::total), g(&Timing::empty));
  }
  Application->DestroyForms();
  return 0;
}
