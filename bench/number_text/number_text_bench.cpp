// StrToFloat and FloatToStr against the bare std::from_chars / std::to_chars
// they are built on, over the same inputs; ends with the cost ratios.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "NumberText.h"

namespace {

struct Inputs {
    std::vector<double> values;
    std::vector<std::string> texts;  // FloatToStr of each value
};

// Mixed magnitudes as a calculator sees them: cents, integers, fractions, extremes.
const Inputs& inputs() {
    // A function-local static, built once on first use; the benchmarks call it before their timed
    // loops, so generating the inputs is never timed.
    static const Inputs data = [] {
        Inputs in;
        // A fixed seed, so every run converts the same 4096 values.
        std::mt19937_64 rng(12345);
        std::uniform_real_distribution<double> exponent(-12.0, 22.0);
        for (int i = 0; i < 4096; ++i) {
            double x;
            // Four kinds in turn: a power of ten between 1e-12 and 1e22 rounded to cents (tiny
            // ones become 0), an integer below 1000000, an unrounded power of ten, and 1/k for k
            // from 1 to 1000.
            switch (i % 4) {
            case 0: x = std::round(std::pow(10.0, exponent(rng)) * 100) / 100; break;
            case 1: x = static_cast<double>(rng() % 1000000); break;
            case 2: x = std::pow(10.0, exponent(rng)); break;
            default: x = 1.0 / static_cast<double>(rng() % 1000 + 1); break;
            }
            // i % 8 == 7 implies i % 4 == 3, so one value in eight is negated and every negative
            // value comes from the 1/k kind.
            in.values.push_back(i % 8 == 7 ? -x : x);
            // The texts are FloatToStr's own output, so StrToFloat and from_chars parse identical
            // strings.
            in.texts.push_back(FloatToStr(in.values.back()));
        }
        return in;
    }();
    return data;
}

template <typename Convert>
void overTexts(benchmark::State& state, Convert convert) {
    const auto& texts = inputs().texts;
    for (auto _ : state) {
        // DoNotOptimize keeps each result, so the conversion cannot be dropped as unused.
        for (const auto& text : texts) benchmark::DoNotOptimize(convert(text));
    }
    // Items are single conversions, 4096 per iteration, so the report gives a rate per conversion.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}

template <typename Convert>
void overValues(benchmark::State& state, Convert convert) {
    const auto& values = inputs().values;
    for (auto _ : state) {
        for (double value : values) benchmark::DoNotOptimize(convert(value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(values.size()));
}

void BM_StrToFloat(benchmark::State& state) {
    overTexts(state, [](const std::string& text) { return StrToFloat(text); });
}

void BM_from_chars(benchmark::State& state) {
    overTexts(state, [](const std::string& text) {
        double value = 0;
        // The result code is not checked; where nothing parses, value keeps its 0.
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    });
}

void BM_FloatToStr(benchmark::State& state) {
    overValues(state, [](double value) { return FloatToStr(value); });
}

void BM_to_chars(benchmark::State& state) {
    overValues(state, [](double value) {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
        return std::string(buf, end);
    });
}

void BM_FloatToStrF_fixed2(benchmark::State& state) {
    overValues(state, [](double value) { return FloatToStrF(value, ffFixed, 15, 2); });
}

void BM_to_chars_fixed2(benchmark::State& state) {
    overValues(state, [](double value) {
        // Fixed notation writes every integer digit, so this buffer is much larger than the 32
        // bytes the general form uses.
        char buf[400];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
        return std::string(buf, end);
    });
}

BENCHMARK(BM_StrToFloat);
BENCHMARK(BM_from_chars);
BENCHMARK(BM_FloatToStr);
BENCHMARK(BM_to_chars);
BENCHMARK(BM_FloatToStrF_fixed2);
BENCHMARK(BM_to_chars_fixed2);

// Console output as usual, keeping each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps only plain iteration runs, keyed by name, and skips aggregates such as means; a later
    // run of the same name overwrites the earlier time.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

void printRatio(const RatioReporter& reporter, const char* ours, const char* base) {
    auto a = reporter.times.find(ours);
    auto b = reporter.times.find(base);
    // No line is printed when either benchmark did not run, for instance under a filter, or when
    // the base time is not positive.
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
    // Above 1 means ours is slower: 30 ns against 20 ns prints 1.50.
    std::printf("%-22s / %-20s %6.2f\n", ours, base, a->second / b->second);
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argc and argv before the runs.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nTime ratios over the same %zu inputs:\n", inputs().values.size());
    printRatio(reporter, "BM_StrToFloat", "BM_from_chars");
    printRatio(reporter, "BM_FloatToStr", "BM_to_chars");
    printRatio(reporter, "BM_FloatToStrF_fixed2", "BM_to_chars_fixed2");
    benchmark::Shutdown();
    return 0;
}
