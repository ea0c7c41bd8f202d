#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/TextureCache.h"

namespace engine::sdl {
namespace {

// Entries without textures: the cache's bookkeeping is what is under test.
TextureCache::Entry Sized(int w, int h) {
    return {nullptr, nullptr, w, h};
}

// The budget of `count` entries of w x h pixels under one-letter keys.
size_t Room(int count, int w = 1, int h = 1) {
    return size_t(count) * TextureCache::EntryBytes("a", Sized(w, h));
}

TEST(TextureCache, EvictsTheLeastRecentlyUsedFromEarlierFrames) {
    TextureCache cache(Room(3));
    cache.BeginFrame();
    cache.Insert("a", Sized(1, 1));
    cache.Insert("b", Sized(1, 1));
    cache.Insert("c", Sized(1, 1));
    cache.BeginFrame();
    ASSERT_NE(cache.Find("a"), nullptr);  // a is now the most recent
    cache.Insert("d", Sized(1, 1));       // b goes, not a
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_NE(cache.Find("c"), nullptr);
    EXPECT_NE(cache.Find("d"), nullptr);
}

TEST(TextureCache, NeverEvictsWhatTheCurrentFrameUses) {
    TextureCache cache(Room(2));
    cache.BeginFrame();
    for (const char* k : {"a", "b", "c", "d"}) cache.Insert(k, Sized(1, 1));
    EXPECT_EQ(cache.Count(), 4u);  // over budget for this frame only
    cache.BeginFrame();
    cache.Find("d");
    cache.Insert("e", Sized(1, 1));
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_NE(cache.Find("d"), nullptr);
    EXPECT_NE(cache.Find("e"), nullptr);
}

TEST(TextureCache, KeepsToTheByteBudget) {
    TextureCache cache(Room(2, 10, 10));  // room for two 10x10 images
    for (int i = 0; i < 5; ++i) {
        cache.BeginFrame();
        cache.Insert(std::to_string(i), Sized(10, 10));
    }
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), Room(2, 10, 10));
    EXPECT_NE(cache.Find("4"), nullptr);
    EXPECT_NE(cache.Find("3"), nullptr);
}

TEST(TextureCache, AnEntryCountsItsPixelsItsKeptSurfaceAndAFixedCharge) {
    EXPECT_EQ(TextureCache::EntryBytes("key", Sized(10, 20)),
              10u * 20 * 4 + TextureCache::kEntryOverhead + 3);
    EXPECT_EQ(TextureCache::EntryBytes("", Sized(0, 0)), TextureCache::kEntryOverhead) << "nothing is free";
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 10, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pixels, nullptr);
    TextureCache cache(1 << 20);
    cache.Insert("kept", {nullptr, pixels, 10, 20});  // the cache owns the surface now
    EXPECT_EQ(cache.Bytes(), 10u * 20 * 4 + size_t(pixels->pitch) * 20 + TextureCache::kEntryOverhead + 4);
}

// Long play: every level brings texts never seen before (words, titles) while a few pictures are
// drawn on every frame. However many levels, the cache holds to its budget and keeps the pictures.
TEST(TextureCache, StaysWithinItsBudgetOverAThousandLevelsOfNewTexts) {
    const size_t budget = 256 * 1024;
    TextureCache cache(budget);
    size_t most = 0;
    for (int level = 0; level < 1000; ++level) {
        for (int frame = 0; frame < 3; ++frame) {
            cache.BeginFrame();
            for (const char* picture : {"P|bg", "P|card"})
                if (!cache.Find(picture)) cache.Insert(picture, Sized(64, 64));
            for (int word = 0; word < 8; ++word) {
                const std::string key = "T|" + std::to_string(level) + "|" + std::to_string(word);
                if (!cache.Find(key)) cache.Insert(key, Sized(60, 20));
            }
            most = std::max(most, cache.Bytes());
        }
    }
    EXPECT_LE(most, budget);
    EXPECT_LE(cache.Count(), budget / TextureCache::EntryBytes("T|0|0", Sized(60, 20)));
    EXPECT_NE(cache.Find("P|bg"), nullptr);
    EXPECT_NE(cache.Find("T|999|7"), nullptr);
    EXPECT_EQ(cache.Find("T|0|0"), nullptr);
}

TEST(TextureCache, ReinsertingAKeyReplacesItsEntry) {
    TextureCache cache(1 << 30);
    cache.Insert("a", Sized(2, 2));
    cache.Insert("a", Sized(3, 3));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), TextureCache::EntryBytes("a", Sized(3, 3)));
    EXPECT_EQ(cache.Find("a")->width, 3);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
}  // namespace engine::sdl
