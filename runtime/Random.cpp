/*
 * Keeps one process-wide Mersenne Twister behind generator(); the seeding functions and
 * RandomRange share it, so draws before any seeding follow the engine's default seed.
 */
#include "Random.h"

#include <algorithm>
#include <ctime>
#include <random>

namespace {

std::mt19937& generator() {
    static std::mt19937 engine;
    return engine;
}

}  // namespace

void Randomize() { RandomizeWithSeconds(static_cast<std::int64_t>(std::time(nullptr))); }

void RandomizeWithSeconds(std::int64_t seconds) {
    generator().seed(static_cast<std::mt19937::result_type>(seconds));
}

int RandomRange(int from, int to) {
    int low = std::min(from, to);
    int high = std::max(from, to);
    if (low == high) return low;
    // Passing high - 1 makes the top exclusive: RandomRange(3, 7) and RandomRange(7, 3) both draw
    // from 3 to 6.
    return std::uniform_int_distribution<int>(low, high - 1)(generator());
}
