// The generator's random source: the same outputs as std::mt19937 for every seed, and skipping outputs
// lands exactly where drawing them would.
#include <gtest/gtest.h>

#include <random>

#include "engine/Random.h"

namespace {

TEST(SeededRandomTest, OutputsAreThoseOfTheStandardTwister) {
    for (uint32_t seed : {0u, 1u, 5489u, 1882031359u, 0xFFFFFFFFu}) {
        std::mt19937 standard(seed);
        engine::Mt19937 ours(seed);
        for (int k = 0; k < 5000; ++k)
            ASSERT_EQ(ours(), uint32_t(standard())) << "seed " << seed << " output " << k;
    }
    // Below takes one output per draw.
    engine::SeededRandom random(7);
    std::mt19937 standard(7);
    for (int32_t n : {1, 2, 9, 1000, 2147483647}) {
        const uint64_t x = uint32_t(standard());
        EXPECT_EQ(random.Below(n), int32_t((x * uint64_t(n)) >> 32));
    }
}

TEST(SeededRandomTest, DiscardLandsWhereDrawingWould) {
    // Skips inside a block, to its end, across one and across many blocks, and none.
    const uint64_t skips[] = {0, 1, 622, 623, 624, 625, 1248, 1249, 100'000, 3, 1'000'003};
    std::mt19937 standard(1438268669u);
    engine::Mt19937 ours(1438268669u);
    for (uint64_t skip : skips) {
        standard.discard(skip);
        ours.Discard(skip);
        for (int k = 0; k < 3; ++k) ASSERT_EQ(ours(), uint32_t(standard())) << "after skipping " << skip;
    }
    engine::SeededRandom a(99), b(99);
    for (int k = 0; k < 700; ++k) a.Next32();
    b.Discard(700);
    EXPECT_EQ(a.Next32(), b.Next32());
}

}  // namespace
