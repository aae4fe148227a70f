/*
 * Draws uniform floats from a clock-seeded generator and maps one onto a slot's two bounds when
 * that slot's flag is set.
 */
#include "engine/Randomizer.h"

#include <chrono>
#include <cmath>

namespace engine {

ClockSeededRandom::ClockSeededRandom()
    : m_engine(std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count())) {}

float ClockSeededRandom::next() {
    // 24 random bits give every float in [0, 1) a multiple of 2^-24, never 1.
    return float(m_engine() >> 8) * (1.0f / 16777216.0f);
}

std::int16_t FuncRnd(const DrawState& state, RandomSource& random, int slot, std::int16_t a,
                     std::int16_t b) {
    Q_ASSERT(slot >= 0 && slot < int(state.RndFlag.size()));
    if (state.RndFlag[size_t(slot)] == 0)
        return a;
    const double r = random.next();
    const double d = double(std::int32_t(a) - std::int32_t(b));
    // With a = 10 and b = 4, r = 0.5 gives 7 and the largest r gives 9.
    return std::int16_t(std::floor(d * r + double(b)));
}

} // namespace engine
