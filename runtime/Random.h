#pragma once

#include <cstdint>

// Seeds the generator from the clock in whole seconds: two calls within the
// same second give the same sequence, as intended.
void Randomize();

// Seeds the generator as Randomize would at the given time (seconds since the
// epoch). Randomize uses it; tests call it to fix the clock.
void RandomizeWithSeconds(std::int64_t seconds);

// An integer from `from` up to but not including `to`, evenly spread. With the
// bounds swapped it draws from `to` up to `from`; equal bounds give `from`.
int RandomRange(int from, int to);
