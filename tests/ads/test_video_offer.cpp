// A press on a watch-video control with no video loaded is not silent: the player reads "No video
// right now", and the first network is asked again until one is ready, so a later press plays it.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/FacebookAdsManager.h"
#include "ads_fixture.h"
#include "ui/MessageBanner.h"
#include "ui/RewardedVideoOffer.h"

namespace adstest {
namespace {

class VideoOfferTest : public AdsFixture {};

TEST_F(VideoOfferTest, NoVideoRightNowAndItKeepsTryingUntilOneIsReady) {
    for (const char* priority : {"google", ""}) {
        SCOPED_TRACE(*priority ? priority : "audience");
        NewGame();
        config["data"]["ad_id"]["ads_priority"] = priority;
        SetNoFill({"google/rewarded", "audience/rewarded"});
        StartAndOpenGame();
        game.videoOffer->retrySeconds = 1;
        ASSERT_FALSE(RewardedVideoOffer::Ready());
        const int hints = Hints();
        Click("game.video");
        EXPECT_EQ(game.messageBanner->Message(), RewardedVideoOffer::kNoVideo);
        EXPECT_TRUE(game.messageBanner->IsShowing());
        EXPECT_FALSE(House().FullScreenShowing());
        EXPECT_TRUE(game.videoOffer->Retrying());
        Quiet();  // the load the press started answers "no fill" too
        ASSERT_FALSE(RewardedVideoOffer::Ready());
        // The networks fill again; the next try loads a video and the trying stops.
        SetNoFill({});
        ASSERT_TRUE(Until([] { return RewardedVideoOffer::Ready(); }, 8000)) << HitList();
        Quiet();
        Wait(1200);
        EXPECT_FALSE(game.videoOffer->Retrying());
        EXPECT_GE(game.videoOffer->RetriesSent(), 1);
        // The hints popup's WATCH VIDEO now plays it.
        Click("game.moreHints");
        Quiet();
        if (House().FullScreenShowing()) Click("ad.close");  // the popup asks for an interstitial
        Settle();
        Click("popup.watch");
        ASSERT_TRUE(House().FullScreenShowing());
        WatchToTheEnd();
        Click("ad.close");
        EXPECT_EQ(Hints(), hints + 5);
    }
}

TEST_F(VideoOfferTest, TriesAFewTimesAndThenWaitsForTheNextPress) {
    SetNoFill({"google/rewarded", "audience/rewarded"});
    StartAndOpenGame();
    game.videoOffer->retrySeconds = 0.5f;
    game.videoOffer->retries = 3;
    Click("game.video");
    for (int i = 0; i < 6 && game.videoOffer->Retrying(); ++i) {
        Wait(600);
        Quiet();
    }
    EXPECT_FALSE(game.videoOffer->Retrying());
    EXPECT_EQ(game.videoOffer->RetriesSent(), 3);
    // A second press while trying does not start a second round.
    Click("game.video");
    Click("game.video");
    EXPECT_TRUE(game.videoOffer->Retrying());
}

}  // namespace
}  // namespace adstest
