#pragma once
// Seeded random sources. Every draw is defined exactly so that a seed gives the same sequence on
// every machine and standard library: std::mt19937 and a uniform integer in [0, n) taken as
// (uint64_t(next32()) * n) >> 32, one engine output per draw. Never std::uniform_int_distribution.
#include <cstdint>
#include <random>

namespace engine {

class SeededRandom {
  public:
    explicit SeededRandom(uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }
    uint32_t Next32() { return static_cast<uint32_t>(engine_()); }
    // Uniform in [0, n); n must be at least 1. One output per draw.
    int32_t Below(int32_t n) { return static_cast<int32_t>((uint64_t(Next32()) * uint64_t(n)) >> 32); }
    // Uniform in [lo, hi) for hi > lo.
    int32_t Range(int32_t lo, int32_t hi) { return lo + Below(hi - lo); }
    // Skips `count` outputs, as if that many draws had been made.
    void Discard(uint64_t count) { engine_.discard(count); }

  private:
    std::mt19937 engine_;
};

// The general-purpose source (fresh generator seeds, the daily draw). Seeded from the system at
// start; tests re-seed it.
class GeneralRandom {
  public:
    static SeededRandom& Source();
    static void Seed(uint32_t seed) { Source().Seed(seed); }
};

}  // namespace engine
