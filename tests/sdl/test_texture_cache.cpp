#include <gtest/gtest.h>

#include "engine/sdl/TextureCache.h"

namespace engine::sdl {
namespace {

// Entries without textures: the cache's bookkeeping is what is under test.
TextureCache::Entry Sized(int w, int h) {
    return {nullptr, nullptr, w, h};
}

TEST(TextureCache, EvictsTheLeastRecentlyUsedFromEarlierFrames) {
    TextureCache cache(3, 1 << 30);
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
    TextureCache cache(2, 1 << 30);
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
    TextureCache cache(100, 10 * 10 * 4 * 2);  // room for two 10x10 images
    for (int i = 0; i < 5; ++i) {
        cache.BeginFrame();
        cache.Insert("img" + std::to_string(i), Sized(10, 10));
    }
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), size_t(10 * 10 * 4 * 2));
    EXPECT_NE(cache.Find("img4"), nullptr);
    EXPECT_NE(cache.Find("img3"), nullptr);
}

TEST(TextureCache, ReinsertingAKeyReplacesItsEntry) {
    TextureCache cache(10, 1 << 30);
    cache.Insert("a", Sized(2, 2));
    cache.Insert("a", Sized(3, 3));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), size_t(3 * 3 * 4));
    EXPECT_EQ(cache.Find("a")->width, 3);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
}  // namespace engine::sdl
