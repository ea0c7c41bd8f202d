// Exact assignment of word lengths to region capacities.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "ReferenceGenerator.h"
#include "TestSupport.h"
#include "generator/WordRegionFitter.h"

namespace QuillmoorGames::WordGame {
namespace {

using Assignments = std::map<int32_t, std::vector<int32_t>>;

struct FitCase {
    const char* name;
    std::vector<int32_t> capacities;  // in region order; region ids are 1, 2, ...
    std::vector<int32_t> wordSizes;   // positions 1, 2, ...
    bool fits;
    Assignments expected;
};

// Runs the list-based form with the lists FillRestOfWords builds.
bool RunFit(const FitCase& c, Assignments& out, bool reference) {
    std::vector<int32_t> regionSizes = c.capacities, wordSizes = c.wordSizes, regions, wordIndexes;
    for (size_t k = 0; k < c.capacities.size(); ++k) {
        regions.push_back(int32_t(k + 1));
        out[int32_t(k + 1)] = {};
    }
    for (size_t w = 0; w < c.wordSizes.size(); ++w) wordIndexes.push_back(int32_t(w + 1));
    const auto before = std::make_tuple(regionSizes, wordSizes, regions, wordIndexes);
    const bool fits = reference ? reference::ReferenceGenerator::TryFitWordsIntoRegions(
                                      regionSizes, wordSizes, regions, wordIndexes, out)
                                : WordRegionFitter::TryFitWordsIntoRegions(regionSizes, wordSizes, regions,
                                                                           wordIndexes, out);
    if (!fits) {
        EXPECT_EQ(std::make_tuple(regionSizes, wordSizes, regions, wordIndexes), before)
            << c.name << ": lists must be restored on failure";
    }
    return fits;
}

TEST(WordRegionFitterTest, DocumentedCases) {
    const FitCase cases[] = {
        // R1 (5 cells) and R2 (4 cells); words of 4, 3, 2 letters: R2 is filled first.
        {"worked example", {5, 4}, {4, 3, 2}, true, {{1, {3, 2}}, {2, {1}}}},
        {"two regions of three", {3, 3}, {3, 3}, true, {{1, {2}}, {2, {1}}}},
        // Words are appended while the recursion unwinds: the last chosen comes first.
        {"one region, two words", {6}, {2, 4}, true, {{1, {2, 1}}}},
        {"no region, no word", {}, {}, true, {}},
        {"no region, a word", {}, {3}, false, {}},
        {"sizes cannot add up", {4, 4}, {3, 5}, false, {{1, {}}, {2, {}}}},
        {"same total, no exact split", {5, 1}, {3, 3}, false, {{1, {}}, {2, {}}}},
        {"zero-length word rides along", {2}, {0, 2}, true, {{1, {2, 1}}}},
    };
    for (const FitCase& c : cases) {
        Assignments got;
        EXPECT_EQ(RunFit(c, got, false), c.fits) << c.name;
        if (c.fits) {
            EXPECT_EQ(got, c.expected) << c.name;
        }
        Assignments want;
        EXPECT_EQ(RunFit(c, want, true), c.fits) << c.name << " (reference)";
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST(WordRegionFitterTest, MatchesReferenceOnRandomLists) {
    std::mt19937 rng(testing::TestSeed("WordRegionFitterTest.MatchesReferenceOnRandomLists", 777));
    int fitted = 0;
    for (int round = 0; round < 4000; ++round) {
        FitCase c{"random", {}, {}, false, {}};
        const int words = 1 + int(rng() % 7);
        int total = 0;
        for (int w = 0; w < words; ++w) {
            c.wordSizes.push_back(1 + int32_t(rng() % 5));
            total += c.wordSizes.back();
        }
        // Split the total into regions, sometimes off by one to force failures.
        int left = total + (rng() % 5 == 0 ? 1 : 0);
        while (left > 0) {
            const int32_t cap = std::min<int32_t>(left, 1 + int32_t(rng() % 8));
            c.capacities.push_back(cap);
            left -= cap;
        }
        Assignments got, want;
        const bool fast = RunFit(c, got, false);
        const bool slow = RunFit(c, want, true);
        ASSERT_EQ(fast, slow) << "round " << round;
        if (fast) {
            ++fitted;
            ASSERT_EQ(got, want) << "round " << round;
        }
    }
    EXPECT_GT(fitted, 500);
}

// One fitter serves a whole search, its word lengths changing from call to call, some longer than a
// machine word of cells: it must answer as a fresh one would, fitting or not.
TEST(WordRegionFitterTest, OneFitterAcrossChangingListsAgreesWithTheReference) {
    std::mt19937 rng(
        testing::TestSeed("WordRegionFitterTest.OneFitterAcrossChangingListsAgreesWithTheReference", 31));
    WordRegionFitter fitter;
    int fitted = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        FitCase c{"changing", {}, {}, false, {}};
        const int words = 1 + int(rng() % 6);
        const int32_t longest = round % 3 == 0 ? 150 : 9;
        for (int w = 0; w < words; ++w) c.wordSizes.push_back(1 + int32_t(rng() % uint32_t(longest)));
        if (rng() % 2 == 0) {
            // Regions made of the words themselves: an exact fit exists.
            std::vector<int32_t> caps(1 + rng() % uint32_t(words), 0);
            for (int32_t size : c.wordSizes) caps[rng() % caps.size()] += size;
            for (int32_t cap : caps)
                if (cap > 0) c.capacities.push_back(cap);
        } else {
            int32_t left = std::accumulate(c.wordSizes.begin(), c.wordSizes.end(), 0);
            while (left > 0) {
                const int32_t cap = std::min<int32_t>(left, 1 + int32_t(rng() % uint32_t(2 * longest)));
                c.capacities.push_back(cap);
                left -= cap;
            }
        }
        const bool fits = fitter.Fit(c.capacities, c.wordSizes);
        Assignments want;
        ASSERT_EQ(fits, RunFit(c, want, true)) << "round " << round;
        if (!fits) {
            ++refused;
            continue;
        }
        ++fitted;
        for (size_t k = 0; k < c.capacities.size(); ++k) {
            std::vector<int32_t> got;
            for (int32_t slot : fitter.Assigned(k)) got.push_back(slot + 1);
            ASSERT_EQ(got, want[int32_t(k + 1)]) << "round " << round << " region " << k;
        }
    }
    EXPECT_GT(fitted, 1000);
    EXPECT_GT(refused, 300);
}

TEST(WordRegionFitterTest, ManyEqualWordsFailWithoutTryingEveryOrder) {
    // 30 two-letter words can never fill a three-cell region. Tried in every order this would not end
    // in any reasonable time; remembered failures make it immediate.
    WordRegionFitter fitter;
    std::vector<int32_t> capacities = {57, 3};
    std::vector<int32_t> sizes(30, 2);
    EXPECT_FALSE(fitter.Fit(capacities, sizes));
    capacities = {3, 57};
    EXPECT_FALSE(fitter.Fit(capacities, sizes));
    capacities = {4, 56};
    ASSERT_TRUE(fitter.Fit(capacities, sizes));
    // The last region is filled first, with the words in list order.
    std::vector<int32_t> last(fitter.Assigned(1).begin(), fitter.Assigned(1).end());
    EXPECT_EQ(last.size(), 28u);
    EXPECT_EQ(last.front(), 27);
    EXPECT_EQ(last.back(), 0);
    EXPECT_EQ(std::vector<int32_t>(fitter.Assigned(0).begin(), fitter.Assigned(0).end()),
              (std::vector<int32_t>{29, 28}));
}

TEST(WordRegionFitterTest, MoreThanSixtyFourWordsStillFit) {
    WordRegionFitter fitter;
    std::vector<int32_t> sizes(70, 1);
    std::vector<int32_t> capacities = {30, 40};
    ASSERT_TRUE(fitter.Fit(capacities, sizes));
    EXPECT_EQ(fitter.Assigned(1).size(), 40u);
    EXPECT_EQ(fitter.Assigned(1).back(), 0);
    EXPECT_EQ(fitter.Assigned(0).size(), 30u);
    EXPECT_EQ(fitter.Assigned(0).back(), 40);
}

}  // namespace
}  // namespace QuillmoorGames::WordGame
