// The interstitial controller with the real networks behind it: which interstitial it shows, that
// the caller's continuation runs exactly once, and the banner state machine.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/AdsController.h"
#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"
#include "ads_fixture.h"
#include "engine/Text.h"
#include "ui/UIScreenController.h"

namespace adstest {
namespace {

// Runs whole games with the advert networks answering and judges the controller from outside:
// House() tells which advert is on screen, Hits() how many requests reached a server path, and a
// counter how often the continuation ran. A test edits the configuration, the advert section or
// the no-fill set before it starts the game, so that the launch works with the edited values.
// Tests that loop over cases call NewGame first, so that one case's adverts do not decide the
// next.
class AdsControllerTest : public AdsFixture {
  protected:
    AdsController* Controller() const { return game.adsController; }
    // The title counts only while a full-screen advert shows; otherwise a failed comparison prints
    // "(none)" and not a title left in the view.
    std::string ShownTitle() const {
        return game.houseAds->FullScreenShowing() ? game.houseAds->views.title->text : std::string("(none)");
    }
};

TEST_F(AdsControllerTest, DisabledInterstitialsShowNothingEvenWhenOneIsReady) {
    adsSection["enableInterstitialAds"] = false;
    // An empty priority puts Audience Network first, and the assertion below proves its
    // interstitial is loaded, so the refusal comes from the switch and not from a lack of adverts.
    config["data"]["ad_id"]["ads_priority"] = "";
    StartAndSettle();
    ASSERT_TRUE(game.facebookAds->Fullscre_isLoaded);
    bool ran = false;
    EXPECT_FALSE(Controller()->ShowInterstitialAd([&] { ran = true; }));
    Quiet();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(House().FullScreenShowing());
}

TEST_F(AdsControllerTest, TheOwnInterstitialOrAudiencesInTheConfiguredOrder) {
    struct Case {
        const char* priority;
        std::set<std::string> noFill;
        const char* shown;
    } cases[] = {
        {"google", {}, "google interstitial"},
        {"google", {"google/interstitial"}, "audience interstitial"},  // only Audience's loaded
        {"", {}, "audience interstitial"},
        {"", {"audience/interstitial"}, "google interstitial"},
    };
    // The preferred network wins if its interstitial is loaded, and the other steps in if not:
    // "google" with "google/interstitial" unfilled shows "audience interstitial".
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.priority) + " " + std::to_string(c.noFill.size()));
        NewGame();
        config["data"]["ad_id"]["ads_priority"] = c.priority;
        SetNoFill(c.noFill);
        StartAndSettle();
        int runs = 0;
        ASSERT_TRUE(Controller()->ShowInterstitialAd([&] { ++runs; }));
        Step();
        EXPECT_EQ(ShownTitle(), c.shown);
        EXPECT_EQ(runs, 0);  // not before the close
        Click("ad.close");
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(House().FullScreenShowing());
        Quiet();
        // A later interstitial closed elsewhere (the settings panel's) never replays the old one.
        AdManager::inst->ShowInterstitialAd();
        Step();
        if (House().FullScreenShowing()) Click("ad.close");
        Quiet();
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(AdsControllerTest, TheOwnInterstitialIsReloadedAfterEveryClose) {
    StartAndSettle();
    ASSERT_TRUE(AdsController::isInterstitialAdLoaded);
    // Taken after the first load has been answered, so the difference below counts the reload
    // alone.
    const int before = Hits("/google/interstitial/g-inter");
    ASSERT_TRUE(Controller()->ShowInterstitialAd([] {}));
    Click("ad.close");
    // The close clears the flag before the new request is answered; it is true again once the
    // reload has finished.
    EXPECT_FALSE(AdsController::isInterstitialAdLoaded);
    Quiet();
    EXPECT_TRUE(AdsController::isInterstitialAdLoaded);
    EXPECT_EQ(Hits("/google/interstitial/g-inter") - before, 1);  // the manager's own one was not shown
}

TEST_F(AdsControllerTest, NothingLoadedReturnsFalseAndNeverRunsTheContinuation) {
    SetNoFill({"google/interstitial", "audience/interstitial"});
    StartAndSettle();
    bool ran = false;
    // False tells the caller that the continuation was dropped, so it has to go on by itself.
    EXPECT_FALSE(Controller()->ShowInterstitialAd([&] { ran = true; }));
    Wait(500);
    EXPECT_FALSE(ran);
}

TEST_F(AdsControllerTest, AnAdvertThatCannotGoOnScreenStillLetsTheCallerGoOn) {
    for (const char* priority : {"google", ""}) {
        SCOPED_TRACE(priority);
        NewGame();
        config["data"]["ad_id"]["ads_priority"] = priority;
        StartAndSettle();
        // A rewarded video holds the screen, so the interstitial's view cannot show.
        AdManager::inst->OnShowRewardAds();
        ASSERT_TRUE(House().FullScreenShowing());
        int runs = 0;
        EXPECT_TRUE(Controller()->ShowInterstitialAd([&] { ++runs; }));
        // No frame passes between the call and this check: when the view cannot show, the
        // continuation runs inside the call itself.
        EXPECT_EQ(runs, 1);
        Click("ad.close");  // closing the video replays nothing
        Quiet();
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(AdsControllerTest, TheVideoTypeAlwaysReturnsTrueAndContinuesOnAnyResult) {
    // With type 0 the advert is requested under /video/interstitial with the zone id. The call
    // returns true even if that request then gets no fill, because the outcome reaches the caller
    // only through the continuation.
    adsSection["interstitialType"] = 0;
    adsSection["zoneId"] = "zone-7";
    struct Case {
        const char* what;
        bool fill;
        int watchMs;  // -1: not shown
    } cases[] = {{"failed (no fill)", false, -1}, {"skipped", true, 500}, {"finished", true, 2200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        SetNoFill(c.fill ? std::set<std::string>{} : std::set<std::string>{"video/interstitial"});
        StartAndSettle();
        int runs = 0;
        EXPECT_TRUE(Controller()->ShowInterstitialAd([&] { ++runs; }));
        Quiet();
        EXPECT_EQ(Hits("/video/interstitial/zone-7") > 0, true);
        // Only a video that filled has a view to close. Without fill the failed load has already
        // run the continuation, so the count of 1 below holds in all three cases.
        if (c.watchMs >= 0) {
            ASSERT_TRUE(House().FullScreenShowing());
            EXPECT_EQ(runs, 0);
            Wait(c.watchMs);
            Click("ad.close");
        }
        EXPECT_EQ(runs, 1);
        Quiet();
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(AdsControllerTest, BannerLoadsOnceWhileLoadingAndShowsAgainWithoutReloading) {
    StartAndSettle();
    const int before = Hits("/google/banner/g-banner");
    Controller()->ShowBannerAd(BannerPosition::Top);
    // The second call finds the state at Loading and sends nothing, which is why two calls make
    // one request below.
    Controller()->ShowBannerAd(BannerPosition::Top);
    EXPECT_EQ(Controller()->topBannerState, BannerState::Loading);
    Quiet();
    EXPECT_EQ(Hits("/google/banner/g-banner") - before, 1);
    EXPECT_EQ(Controller()->topBannerState, BannerState::Loaded);
    EXPECT_TRUE(House().TopBannerShowing());
    // Hiding takes the banner off screen but keeps it loaded, so the next show needs no request.
    Controller()->HideBannerAd();
    EXPECT_FALSE(House().TopBannerShowing());
    Controller()->ShowBannerAd(BannerPosition::Top);
    Quiet();
    EXPECT_EQ(Hits("/google/banner/g-banner") - before, 1);
    EXPECT_TRUE(House().TopBannerShowing());

    // A failed load goes back to idle, so the next request loads again.
    SetNoFill({"google/banner"});
    // The bottom position keeps its own state, so the loaded top banner does not stand in the way
    // of this load.
    Controller()->ShowBannerAd(BannerPosition::Bottom);
    Quiet();
    EXPECT_EQ(Controller()->bottomBannerState, BannerState::Idle);

    // Destroying the controller takes its banners down.
    game.adsController->GetNode()->Destroy();
    Step();
    EXPECT_FALSE(House().TopBannerShowing());
}

TEST_F(AdsControllerTest, TheBackKeyClosesAFullScreenAdvertAndNothingBehindIt) {
    StartAndSettle();
    Settle();
    Click("main.categories");  // an interstitial is ready: it comes first
    ASSERT_TRUE(House().FullScreenShowing());
    scene->PushKey(engine::Key::Back);
    Step();
    EXPECT_FALSE(House().FullScreenShowing());
    Settle();
    EXPECT_EQ(CurrentId(), "categories");  // the navigation went on; nothing went back
}

TEST_F(AdsControllerTest, RequestsRegisterBothTestDevices) {
    StartAndSettle();
    const GoogleAds::AdRequest r = Controller()->CreateAdRequest();
    EXPECT_EQ(r.testDevices, (std::vector<std::string>{"SIMULATOR", "DEV-1"}));
}

TEST_F(AdsControllerTest, EveryKthCompletionShowsAnInterstitialAndItsCloseHidesTheOverlay) {
    adLevelCompleteAmount = 2;
    StartAndSettle();
    Settle();
    Click("main.play");
    Step();
    ASSERT_TRUE(House().FullScreenShowing());  // the interstitial before the game
    Click("ad.close");
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    Quiet();
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        Solve();
        Settle();
        Wait(1100);
        Quiet();
        // With the amount at 2, level 1 completes without an advert and the overlay slides out;
        // level 2 is the second completion, so the advert comes up and the overlay stays at 0
        // until it is closed.
        const bool advert = level == 2;
        EXPECT_EQ(House().FullScreenShowing(), advert);
        if (advert) {
            EXPECT_FLOAT_EQ(X("complete"), 0);  // the overlay waits for the close
            Click("ad.close");
            Settle();
        }
        EXPECT_NE(X("complete"), 0);  // slid out
        Quiet();
    }
}

}  // namespace
}  // namespace adstest
