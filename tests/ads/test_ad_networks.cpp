// The two network managers and the dispatcher over the house network: every row of the order of
// networks, the fallbacks that must not bounce back, and the rewarded-video payouts.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"
#include "ads_fixture.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

namespace adstest {
namespace {

// The fixture's server replaces each creative's title with its network and format, such as
// "audience banner", so the title on screen tells which network filled the request. The two title
// helpers return "(none)" when nothing is showing.
class AdNetworksTest : public AdsFixture {
  protected:
    // Writes `config` without the fixture's lock, so call it between NewGame and the start, when
    // no game is running to request it. A later change would not reach a game that already has its
    // configuration.
    void Priority(const std::string& p) { config["data"]["ad_id"]["ads_priority"] = p; }
    std::string ShownTitle() const {
        return game.houseAds->FullScreenShowing() ? game.houseAds->views.title->text : std::string("(none)");
    }
    std::string BannerTitle() const {
        return game.houseAds->BottomBannerShowing() ? game.houseAds->views.bottom.title->text
                                                    : std::string("(none)");
    }
};

// Exact request counts show that a fallback happens at most once. With "google" first and no
// Google fill, Google is asked once, then audience once; if audience fails too, the count stays at
// 1 and 1 and no banner shows. An empty priority asks audience first and falls back the other way.
TEST_F(AdNetworksTest, TheBannerAtStartFallsBackOnceInTheConfiguredDirection) {
    struct Case {
        const char* priority;
        std::set<std::string> noFill;
        int google, audience;
        const char* shown;
    } cases[] = {
        {"google", {}, 1, 0, "google banner"},
        {"google", {"google/banner"}, 1, 1, "audience banner"},
        {"google", {"google/banner", "audience/banner"}, 1, 1, "(none)"},  // the fallback's failure ends it
        {"", {}, 0, 1, "audience banner"},
        {"", {"audience/banner"}, 1, 1, "google banner"},
        {"other", {"audience/banner", "google/banner"}, 1, 1, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.priority) + " " + std::to_string(c.noFill.size()));
        NewGame();
        // The hit counts live in the fixture and NewGame doesn't clear them, so each case measures
        // the difference from here.
        const int g = Hits("/google/banner/g-banner"), a = Hits("/audience/banner/f-banner");
        Priority(c.priority);
        SetNoFill(c.noFill);
        StartAndSettle();
        // Gives a fallback that bounces back the time to send its extra request, which the exact
        // counts below would then catch.
        Wait(300);
        Quiet();
        EXPECT_EQ(Hits("/google/banner/g-banner") - g, c.google);
        EXPECT_EQ(Hits("/audience/banner/f-banner") - a, c.audience);
        EXPECT_EQ(BannerTitle(), c.shown);
    }
}

// Each row names only the paths it checks: an entry of 0 demands that no request was made, while a
// path left out is not checked at all. In "interstitial fails, audience" Google's interstitial is
// asked twice: once at start-up, as in the plain audience row, and once more as the fallback.
TEST_F(AdNetworksTest, EveryRowOfTheOrderOfNetworks) {
    enum class Action { None, ShowInterstitial, ShowRewarded };
    // `noFill` holds "network/format" pairs that the server answers with status 204, which stands
    // for no advert.
    struct Case {
        const char* row;
        const char* priority;
        std::set<std::string> noFill;
        Action action;
        // Requests made after start-up (before the action) and by the action.
        std::map<std::string, int> atStart, byAction;
        // The full-screen title expected after the action, or "(none)" when no full-screen advert
        // may be open.
        const char* shown;
    } cases[] = {
        {"preloading, google",
         "google",
         {},
         Action::None,
         // the controller's own interstitial and the manager's are one request
         {{"/google/interstitial/g-inter", 1},
          {"/google/rewarded/g-reward", 1},
          {"/audience/interstitial/f-inter", 0},
          {"/audience/rewarded/f-reward", 0}},
         {},
         "(none)"},
        {"preloading, audience",
         "",
         {},
         Action::None,
         {{"/google/interstitial/g-inter", 1},
          {"/google/rewarded/g-reward", 0},
          {"/audience/interstitial/f-inter", 1},
          {"/audience/rewarded/f-reward", 1}},
         {},
         "(none)"},
        {"interstitial fails, google",
         "google",
         {"google/interstitial"},
         Action::None,
         {{"/audience/interstitial/f-inter", 1}},
         {},
         "(none)"},
        {"interstitial fails, audience",
         "",
         {"audience/interstitial"},
         Action::None,
         {{"/google/interstitial/g-inter", 2}},
         {},
         "(none)"},
        {"show interstitial, google not ready",
         "google",
         {"google/interstitial"},
         Action::ShowInterstitial,
         // the fresh Google request fails again and falls back once more
         {},
         {{"/google/interstitial/g-inter", 1}, {"/audience/interstitial/f-inter", 1}},
         "audience interstitial"},
        {"show interstitial, audience not ready",
         "",
         {"audience/interstitial"},
         Action::ShowInterstitial,
         {},
         {{"/audience/interstitial/f-inter", 1}, {"/google/interstitial/g-inter", 1}},
         "google interstitial"},
        {"rewarded, google not ready",
         "google",
         {"google/rewarded"},
         Action::ShowRewarded,
         {{"/audience/rewarded/f-reward", 1}},
         {{"/google/rewarded/g-reward", 1}},
         "audience rewarded"},
        {"rewarded, audience not ready",
         "",
         {"audience/rewarded"},
         Action::ShowRewarded,
         {{"/google/rewarded/g-reward", 1}},
         {{"/audience/rewarded/f-reward", 1}},
         "google rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        NewGame();
        std::map<std::string, int> before;
        // Takes the counts before the game starts, for the paths of both maps, since start-up
        // itself sends requests.
        for (const auto* list : {&c.atStart, &c.byAction})
            for (const auto& [path, n] : *list) before[path] = Hits(path);
        Priority(c.priority);
        // Replaces the whole set, so no refusal is left over from the row before.
        SetNoFill(c.noFill);
        StartAndSettle();
        for (const auto& [path, n] : c.atStart) EXPECT_EQ(Hits(path) - before[path], n) << path;
        // A second baseline after start-up, so that the loads made at the start don't count as the
        // action's own.
        for (const auto& [path, n] : c.byAction) before[path] = Hits(path);
        if (c.action == Action::ShowInterstitial) AdManager::inst->ShowInterstitialAd();
        if (c.action == Action::ShowRewarded) AdManager::inst->OnShowRewardAds();
        // The action may set off a failed request and then a fallback; counts and title are read
        // once nothing is in flight.
        Quiet();
        for (const auto& [path, n] : c.byAction) EXPECT_EQ(Hits(path) - before[path], n) << path;
        EXPECT_EQ(ShownTitle(), c.shown);
    }
}

// Both networks refuse rewarded videos, so the request can show nothing and must pay nothing, yet
// it has to try loading again.
TEST_F(AdNetworksTest, WatchVideoWithNothingReadyGrantsNothingAndStartsALoad) {
    for (const char* priority : {"google", ""}) {
        SCOPED_TRACE(priority);
        NewGame();
        Priority(priority);
        SetNoFill({"google/rewarded", "audience/rewarded"});
        StartAndSettle();
        const int hints = Hints();
        // Adds up both networks, so the test holds whichever of them is asked again, and however
        // often.
        const int before = Hits("/google/rewarded/g-reward") + Hits("/audience/rewarded/f-reward");
        AdManager::inst->OnShowRewardAds();
        Quiet();
        EXPECT_GT(Hits("/google/rewarded/g-reward") + Hits("/audience/rewarded/f-reward"), before);
        EXPECT_FALSE(House().FullScreenShowing());
        // Longer than the creative's 2 s, so a reward paid after that time without a video on
        // screen would show up in the hints.
        Wait(3000);
        EXPECT_EQ(Hints(), hints);
    }
}

// A Google video pays 5 hints when watched to the end. On audience the impression pays 5, and a
// validated creative pays 5 more, hence 10. Closing early pays 0, even when the creative is
// validated.
TEST_F(AdNetworksTest, RewardedVideosPayOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* what;
        const char* priority;
        bool validated;
        bool watched;
        int reward;
    } cases[] = {
        {"google, watched", "google", false, true, 5},
        {"google, closed early", "google", false, false, 0},
        {"audience impression", "", false, true, 5},
        {"audience impression and server validation", "", true, true, 10},
        {"audience, closed early", "", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        Priority(c.priority);
        // Set in each case, false included, because `creative` keeps its value from one case to
        // the next. It must be in place before the start, when the videos are loaded.
        creative["validated"] = c.validated;
        StartAndSettle();
        const int hints = Hints();
        AdManager::inst->OnShowRewardAds();
        ASSERT_TRUE(House().FullScreenShowing());
        // The 2 comes from the creative's duration, read before any time has passed.
        EXPECT_EQ(House().views.countdown->text, "Reward in 2 s");
        // Waits 2200 ms, just past the 2 s duration, or 1000 ms, well short of it.
        if (c.watched)
            WatchToTheEnd();
        else
            Wait(1000);
        EXPECT_EQ(Hints(), hints + c.reward);  // paid at the end, before the close
        Click("ad.close");
        Quiet();
        EXPECT_FALSE(House().FullScreenShowing());
        // The same sum after the close: closing neither pays a second time nor pays for a video
        // cut short.
        EXPECT_EQ(Hints(), hints + c.reward);
        // A fresh video is loaded for the next request.
        const bool ready =
            std::string(c.priority) == "google" ? game.admob->IsLoaded() : game.facebookAds->VideoisLoaded;
        EXPECT_TRUE(ready);
    }
}

// Goes through the real button instead of calling the dispatcher. The fixture's default
// configuration puts Google first, so the reward is 5.
TEST_F(AdNetworksTest, TheGameScreensVideoButtonShowsARewardedVideo) {
    StartAndOpenGame();
    const int hints = Hints();
    Click("game.video");
    ASSERT_TRUE(House().FullScreenShowing());
    WatchToTheEnd();
    Click("ad.close");
    EXPECT_EQ(Hints(), hints + 5);
}

// The rule on links applies at the click: a creative with a refused link is still shown, as the
// ASSERTs demand for every row, but a click on it opens nothing.
TEST_F(AdNetworksTest, ClicksOpenOnlyWebAndStoreLinks) {
    struct Case {
        const char* link;
        bool opened;
    } cases[] = {{"https://example.com/a", true}, {"http://example.com/b", true},
                 {"market://details?id=x", true}, {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},  {"sh -c ls", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        NewGame();
        // The recorded links belong to the fixture's platform, which NewGame doesn't reset.
        platform.opened.clear();
        creative["link"] = c.link;
        StartAndSettle();
        ASSERT_TRUE(House().BottomBannerShowing());
        Click("ad.banner");
        AdManager::inst->ShowInterstitialAd();
        ASSERT_TRUE(House().FullScreenShowing());
        Click("ad.open");
        // Two clicks were made, one on the banner and one on the interstitial, so an allowed link
        // is opened twice and a refused one not at all.
        EXPECT_EQ(platform.opened.size(), c.opened ? 2u : 0u);
    }
}

// Adds a second manager of each network beside the running ones. Each newcomer must remove its own
// node and leave the static instance pointing at the first.
TEST_F(AdNetworksTest, ASecondNetworkManagerRemovesItselfAndTheFirstStays) {
    StartAndSettle();
    engine::Node* extra = scene->CreateNode("extra");
    engine::Node* child = extra->CreateChild("second_admob");
    child->AddComponent<AdmobManger>();
    extra->CreateChild("second_audience")->AddComponent<FacebookAdsManager>();
    // Once the newcomers have removed their nodes, `child` no longer points to a live one, so the
    // checks below look only at `extra`.
    Step();
    EXPECT_EQ(AdmobManger::inst, game.admob);
    EXPECT_EQ(FacebookAdsManager::Inst, game.facebookAds);
    EXPECT_TRUE(extra->Children().empty());  // both destroyed their own objects
    AdManager::inst->OnShowRewardAds();      // the survivors still serve
    EXPECT_TRUE(House().FullScreenShowing());
}

// Bad optional values are repaired, not fatal: a picture path with ".." becomes empty, a duration
// of 1e9 is brought down to 60, and one that is a text becomes 5. A missing title, a body that
// isn't an object and a body that isn't JSON are refused.
TEST(HouseCreativeTest, ReadsACreativeAndRefusesOneWithoutATitle) {
    struct Case {
        const char* body;
        bool ok;
        const char* picture;
        float duration;
    } cases[] = {
        {R"({"title":"T","picture":"art/cats/animals.svg","duration":7})", true, "art/cats/animals.svg", 7},
        {R"({"title":"T","picture":"../../etc/passwd","duration":1e9})", true, "", 60},
        {R"({"title":"T","duration":"long"})", true, "", 5},
        {R"({"text":"no title"})", false, "", 0},
        {R"([1])", false, "", 0},
        {"not json", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        HouseCreative out;
        std::string error;
        EXPECT_EQ(HouseCreative::Parse(c.body, out, error), c.ok);
        // For a refused body only the return value is checked; the picture and duration in those
        // rows are fillers.
        if (!c.ok) continue;
        EXPECT_EQ(out.picture, c.picture);
        EXPECT_FLOAT_EQ(out.duration, c.duration);
    }
}

// A creative's texts are cut between characters (a title of two-byte letters never ends in a lone
// lead byte) and marked as cut; a link or picture name too long to be whole is dropped, not cut.
TEST(HouseCreativeTest, LongTextsAreCutBetweenCharactersAndLongLinksDropped) {
    std::string letters;
    for (int i = 0; i < 300; ++i) letters += "\xC3\xA9";  // "é"
    // The title is 600 bytes of two-byte letters. The cta starts with a three-byte character, so
    // its letters begin at odd offsets, and a cut that happens to fall right in one text can still
    // split a letter in the other. The link has 2020 bytes and the picture 308.
    const nlohmann::json body = {{"title", letters},
                                 {"text", std::string(1000, 'x') + letters},
                                 {"cta", "\xE2\x82\xAC" + letters},
                                 {"link", "https://example.com/" + std::string(2000, 'a')},
                                 {"picture", "art/" + std::string(300, 'p') + ".svg"}};
    HouseCreative out;
    std::string error;
    ASSERT_TRUE(HouseCreative::Parse(body.dump(), out, error)) << error;
    for (const auto& [text, limit] : {std::pair{out.title, HouseCreative::kMaxTitleBytes},
                                      std::pair{out.text, HouseCreative::kMaxTextBytes},
                                      std::pair{out.cta, HouseCreative::kMaxCtaBytes}}) {
        SCOPED_TRACE(text);
        EXPECT_LE(text.size(), limit);
        // The three-byte ellipsis counts towards the limit. The slack of 4 leaves room for a
        // letter that no longer fitted, but a cut that drops much more than needed fails.
        EXPECT_GE(text.size(), limit - 4);
        EXPECT_TRUE(engine::utf8::ToUtf16(text)) << "not whole UTF-8";
        EXPECT_TRUE(text.ends_with("\u2026"));
    }
    // Parse succeeded above, so an overlong link or picture costs only that field, not the
    // creative.
    EXPECT_EQ(out.link, "");
    EXPECT_EQ(out.picture, "");
    // Short ones are kept as they are.
    ASSERT_TRUE(HouseCreative::Parse(R"({"title":"Caf\u00e9","link":"https://e.com/x"})", out, error));
    // `out` still held the long title from before, so this also shows that a second Parse replaces
    // it, and that a short title gets no ellipsis.
    EXPECT_EQ(out.title, "Caf\xC3\xA9");
    EXPECT_EQ(out.link, "https://e.com/x");
}

}  // namespace
}  // namespace adstest
