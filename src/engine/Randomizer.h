#pragma once

#include "engine/DrawState.h"

#include <QtGlobal>
#include <random>

namespace engine {

// Uniform single-precision values in [0, 1).
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The program's generator; seeded from the clock unless a seed is given.
class ClockSeededRandom final : public RandomSource {
  public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint32_t seed) : m_engine(seed) {}
    float next() override;

  private:
    std::mt19937 m_engine;
};

// The figure parameter of FuncRnd slot `slot` (0..6): a when the slot is fixed,
// and without drawing a random number; otherwise floor((a - b) * r + b) for the
// next r of `random`, which lies between the bounds (a itself only when a <= b).
// The difference is formed in 32 bits, so any pair of 16-bit bounds works.
std::int16_t FuncRnd(const DrawState& state, RandomSource& random, int slot, std::int16_t a,
                     std::int16_t b);

} // namespace engine
