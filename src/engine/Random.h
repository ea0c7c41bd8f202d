#pragma once
// Seeded random sources. Every draw is defined exactly so that a seed gives the same sequence on
// every machine and standard library: the outputs of std::mt19937 and a uniform integer in [0, n) taken
// as (uint64_t(next32()) * n) >> 32, one engine output per draw. Never std::uniform_int_distribution.
#include <cstdint>
#include <random>  // kept: users rely on it for std::random_device and friends

namespace engine {

// The 32-bit Mersenne Twister, output for output the same as std::mt19937. Our own so that Discard can
// skip whole blocks without tempering them: the generator skips billions of outputs of subtrees it
// knows, which std::mt19937::discard does twenty times slower.
class Mt19937 {
  public:
    explicit Mt19937(uint32_t seed = 5489u) { Seed(seed); }

    void Seed(uint32_t seed) {
        state_[0] = seed;
        for (uint32_t i = 1; i < kWords; ++i)
            state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
        next_ = kWords;
    }
    uint32_t operator()() {
        if (next_ >= kWords) Twist();
        uint32_t y = state_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        return y ^ (y >> 18);
    }
    void Discard(uint64_t count) {
        const uint64_t left = kWords - next_;
        if (count <= left) {
            next_ += static_cast<uint32_t>(count);
            return;
        }
        count -= left;
        TwistBlocks(count / kWords);
        count %= kWords;
        next_ = kWords;
        if (count > 0) {
            Twist();
            next_ = static_cast<uint32_t>(count);
        }
    }

  private:
    static constexpr uint32_t kWords = 624;
    static constexpr uint32_t kShift = 397;
    static uint32_t Mix(uint32_t upper, uint32_t lower, uint32_t far) {
        const uint32_t y = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
    }
    // `blocks` whole twists in a row: the skipping's hot loop, built for the widest vectors the CPU has.
    void TwistBlocks(uint64_t blocks);
    friend struct TwistKernels;
    // Two loops without a carried dependence, so the compiler can vectorise them.
    void Twist() {
        uint32_t i = 0;
        for (; i < kWords - kShift; ++i) state_[i] = Mix(state_[i], state_[i + 1], state_[i + kShift]);
        for (; i < kWords - 1; ++i) state_[i] = Mix(state_[i], state_[i + 1], state_[i + kShift - kWords]);
        state_[kWords - 1] = Mix(state_[kWords - 1], state_[0], state_[kShift - 1]);
        next_ = 0;
    }

    uint32_t state_[kWords];
    uint32_t next_ = kWords;
};

class SeededRandom {
  public:
    explicit SeededRandom(uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.Seed(seed); }
    uint32_t Next32() { return static_cast<uint32_t>(engine_()); }
    // Uniform in [0, n); n must be at least 1. One output per draw.
    int32_t Below(int32_t n) { return static_cast<int32_t>((uint64_t(Next32()) * uint64_t(n)) >> 32); }
    // Uniform in [lo, hi) for hi > lo.
    int32_t Range(int32_t lo, int32_t hi) { return lo + Below(hi - lo); }
    // Skips `count` outputs, as if that many draws had been made.
    void Discard(uint64_t count) { engine_.Discard(count); }

  private:
    Mt19937 engine_;
};

// The general-purpose source (fresh generator seeds, the daily draw). Seeded from the system at
// start; tests re-seed it.
class GeneralRandom {
  public:
    static SeededRandom& Source();
    static void Seed(uint32_t seed) { Source().Seed(seed); }
};

}  // namespace engine
