// FramePacer: which frames a window draws again, and how long its loop may sleep.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/FramePacer.h"

namespace engine {
namespace {

constexpr int kW = 540, kH = 960;

// Two items on screen and one on a parked screen to the right of it.
DrawList Frame() {
    DrawList list(3);
    list[0].kind = DrawItem::Kind::Picture;
    list[0].picture = "art/bg.svg";
    list[0].w = kW, list[0].h = kH;
    list[1].kind = DrawItem::Kind::Text;
    list[1].text = "00:00:05";
    list[1].x = 100, list[1].y = 400, list[1].w = 200, list[1].h = 40;
    list[2].shape = Shape::RoundedRect;
    list[2].w = 100, list[2].h = 100;
    list[2].transform.m[12] = 2.0f * kW;  // a screen parked off to the right
    return list;
}

struct ChangeCase {
    std::string name;
    std::function<void(DrawList&)> change;
    bool draws;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class FramePacerChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(FramePacerChange, DrawsOnlyWhatShowsDifferently) {
    FramePacer pacer;
    ASSERT_TRUE(pacer.Offer(Frame(), kW, kH, 0.0));  // the first frame is always drawn
    EXPECT_FALSE(pacer.Offer(Frame(), kW, kH, 0.016)) << "an unchanged frame";
    DrawList next = Frame();
    GetParam().change(next);
    EXPECT_EQ(pacer.Offer(std::move(next), kW, kH, 0.033), GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacerChange,
    ::testing::Values(
        ChangeCase{"a countdown second", [](DrawList& l) { l[1].text = "00:00:04"; }, true},
        ChangeCase{"a tween moves an item", [](DrawList& l) { l[1].transform.m[12] += 0.25f; }, true},
        ChangeCase{"a fading colour", [](DrawList& l) { l[0].color.a = 0.99f; }, true},
        ChangeCase{"a pressed button's squash", [](DrawList& l) { l[1].transform.m[0] = 0.95f; }, true},
        ChangeCase{"an item more", [](DrawList& l) { l.push_back(l[1]); }, true},
        ChangeCase{"an item less", [](DrawList& l) { l.erase(l.begin() + 1); }, true},
        ChangeCase{"two items swap places", [](DrawList& l) { std::swap(l[0], l[1]); }, true},
        ChangeCase{"a new clip rectangle",
                   [](DrawList& l) {
                       l[1].clip = ScreenRect{0, 0, 150, 960};
                   },
                   true},
        ChangeCase{"a parked screen animates", [](DrawList& l) { l[2].transform.m[12] += 30; }, false},
        ChangeCase{"a parked screen loses an item", [](DrawList& l) { l.pop_back(); }, false},
        ChangeCase{"an invisible item changes",
                   [](DrawList& l) {
                       l.push_back(l[1]);
                       l.back().color.a = 0;
                   },
                   false},
        ChangeCase{"an item clipped away changes",
                   [](DrawList& l) {
                       l.push_back(l[1]);
                       l.back().clip = ScreenRect{0, 0, 50, 50};
                       l.back().text = "hidden";
                   },
                   false}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) {
        std::string name;
        for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(FramePacer, DrawsAgainAfterInvalidateOrANewScreenSizeAndKeepsTheListDrawn) {
    FramePacer pacer;
    ASSERT_TRUE(pacer.Offer(Frame(), kW, kH, 0.0));
    EXPECT_EQ(pacer.LastDrawn().size(), 3u);
    pacer.Invalidate();  // the window was exposed
    EXPECT_TRUE(pacer.Offer(Frame(), kW, kH, 0.1));
    EXPECT_FALSE(pacer.Offer(Frame(), kW, kH, 0.2));
    EXPECT_TRUE(pacer.Offer(Frame(), kW + 1, kH, 0.3)) << "a resize";
    DrawList changed = Frame();
    changed[1].text = "changed";
    ASSERT_TRUE(pacer.Offer(std::move(changed), kW + 1, kH, 0.4));
    EXPECT_EQ(pacer.LastDrawn()[1].text, "changed");
    EXPECT_TRUE(pacer.Offer(Frame(), kW + 1, kH, 0.5)) << "changing back is a change too";
    EXPECT_EQ(pacer.LastDrawn()[1].text, "00:00:05");
}

// A loop that builds every frame into one list: a frame to draw is swapped with the kept one, so
// the loop gets the list drawn before back (to build the next frame into); one not drawn stays.
TEST(FramePacer, AReusedListIsSwappedWithTheKeptOneWhenDrawn) {
    FramePacer pacer;
    DrawList list = Frame();
    ASSERT_TRUE(pacer.Offer(list, kW, kH, 0.0));
    EXPECT_TRUE(list.empty()) << "the pacer had nothing drawn before";
    EXPECT_EQ(pacer.LastDrawn(), Frame());
    list = Frame();
    EXPECT_FALSE(pacer.Offer(list, kW, kH, 0.1));
    EXPECT_EQ(list, Frame()) << "not drawn: the caller keeps its list";
    list[1].text = "00:00:04";
    ASSERT_TRUE(pacer.Offer(list, kW, kH, 0.2));
    EXPECT_EQ(pacer.LastDrawn()[1].text, "00:00:04");
    EXPECT_EQ(list, Frame()) << "the list drawn before comes back";
}

TEST(FramePacer, FullRateWhileThingsChangeThenIdleTicksAlignedToTheWallClockSecond) {
    FramePacer pacer({1.0 / 60.0, 0.25, 0.09});
    pacer.Offer(Frame(), kW, kH, 10.0);
    // Changing: the rest of the 1/60 s frame, never negative.
    EXPECT_NEAR(pacer.WaitSeconds(10.0, 10.004, 5000.0), 1.0 / 60.0 - 0.004, 1e-9);
    EXPECT_EQ(pacer.WaitSeconds(10.0, 10.030, 5000.0), 0.0) << "a late frame runs the next at once";
    // Unchanged for less than the settle time: still the full rate.
    pacer.Offer(Frame(), kW, kH, 10.2);
    EXPECT_FALSE(pacer.Idle(10.2));
    EXPECT_NEAR(pacer.WaitSeconds(10.2, 10.2, 5000.0), 1.0 / 60.0, 1e-9);
    // Idle: a tick, or less when the next wall-clock second comes sooner (just past it).
    EXPECT_TRUE(pacer.Idle(10.3));
    EXPECT_NEAR(pacer.WaitSeconds(10.3, 10.3, 5000.0), 0.09, 1e-9);
    EXPECT_NEAR(pacer.WaitSeconds(10.3, 10.3, 5950.0), 0.052, 1e-9);
    EXPECT_NEAR(pacer.WaitSeconds(10.3, 10.3, 5999.5), 0.0025, 1e-9);
    // A change brings the full rate back at once.
    DrawList changed = Frame();
    changed[1].text = "x";
    pacer.Offer(std::move(changed), kW, kH, 11.0);
    EXPECT_NEAR(pacer.WaitSeconds(11.0, 11.0, 5000.0), 1.0 / 60.0, 1e-9);
}

}  // namespace
}  // namespace engine
