// The remote configuration fetch against a real server: what a good answer applies, what every
// kind of failure leaves alone, and the update prompt's version rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/AdmobManger.h"
#include "ads/AdsController.h"
#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"
#include "ads/WordData.h"
#include "ads_fixture.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/Utf8.h"

namespace adstest {
namespace {

using engine::LogLevel;

// Follows the configuration from the server's answer into the static GameInfo fields, then to the
// switch that activates the advert object, and a frame later to the managers that request adverts
// with the fetched identifiers. An answer that cannot be fetched or read stops this path at its
// start, so the built-in values stay and no advert is requested. GameInfo outlives a game, so
// loops that depend on its defaults reset it as well as calling NewGame. The address check, the
// record reader, the version parser and the log formatter are also tested directly, without a
// game.
class RemoteConfigTest : public AdsFixture {};

TEST_F(RemoteConfigTest, ASuccessfulFetchAppliesEveryFieldAndActivatesTheAdvertsOnce) {
    engine::LogCapture log;
    Start();
    EXPECT_FALSE(game.adObject->ActiveSelf());  // nothing before the answer
    // Waiting for the activation itself, and not for a settled game, stops before the managers'
    // first frame, so the still empty BannerID can be seen below.
    ASSERT_TRUE(Until([&] { return game.getData->AdvertsActivated(); }));
    EXPECT_TRUE(game.adObject->ActiveSelf());
    EXPECT_EQ(GameInfo::Version, "1.0");
    EXPECT_EQ(GameInfo::MoreGame, "https://example.com/more");
    EXPECT_EQ(GameInfo::ad_type, "google");
    EXPECT_EQ(GameInfo::GoogleBannerID, "g-banner");
    EXPECT_EQ(GameInfo::GoogleInterstitialID, "g-inter");
    EXPECT_EQ(GameInfo::GoogleRewardID, "g-reward");
    EXPECT_EQ(GameInfo::facebook_banner, "f-banner");
    EXPECT_EQ(GameInfo::facebook_inter, "f-inter");
    EXPECT_EQ(GameInfo::facebook_reward, "f-reward");
    EXPECT_EQ(GameInfo::UpdateLink, "https://example.com/update");
    EXPECT_EQ(GameInfo::UpdateMsg, "Get the new boards");
    EXPECT_TRUE(log.Contains(LogLevel::Info, config.dump()));  // the body is logged
    // The managers start at the next frame, with the fetched identifiers in place.
    EXPECT_EQ(game.admob->BannerID, "");
    Step();
    EXPECT_EQ(game.admob->BannerID, "g-banner");
    EXPECT_EQ(FacebookAdsManager::RewadedId, "f-reward");
    Quiet();
    EXPECT_EQ(Hits("/lumacrest/android"), 1);  // one fetch per launch
    EXPECT_EQ(Hits("/google/banner/g-banner"), 1);
    EXPECT_EQ(Hits("/google/rewarded/g-reward"), 1);
    EXPECT_EQ(Hits("/google/interstitial/g-inter"), 1);  // the manager's and the controller's: one request
    EXPECT_TRUE(House().BottomBannerShowing());
}

TEST_F(RemoteConfigTest, EveryFailedFetchKeepsTheDefaultsLogsAndShowsNoAdverts) {
    // The error line names what was fetched and is one printable line, whatever the server sent.
    struct Case {
        const char* what;
        // Each case spoils one thing through the fixture passed in: the address, the status or the
        // body.
        std::function<void(AdsFixture&)> arrange;
        const char* lineStart;
    } cases[] = {
        {"empty body", [](AdsFixture& f) { f.links["configUrl"] = f.Server().Url("/empty"); },
         "The remote configuration answer from http://127.0.0.1:"},
        {"404", [](AdsFixture& f) { f.configStatus = 404; },
         "remote configuration: HTTP/1.1 404 from http://"},
        {"500", [](AdsFixture& f) { f.configStatus = 500; },
         "remote configuration: HTTP/1.1 500 from http://"},
        {"connection refused",
         [](AdsFixture& f) { f.links["configUrl"] = "http://127.0.0.1:1/lumacrest/android"; },
         "remote configuration: Failed to connect to 127.0.0.1 port 1"},
        {"stall past the time-out", [](AdsFixture& f) { f.links["configUrl"] = f.Server().Url("/stall"); },
         "remote configuration: Operation timed out"},
        {"oversized body",
         [](AdsFixture& f) { f.configBody = "{\"pad\":\"" + std::string(8000, 'x') + "\"}"; },
         "remote configuration: the answer is larger than 4096 bytes"},
        {"malformed JSON", [](AdsFixture& f) { f.configBody = "{\"status\":true,\"data\":{"; },
         "[GetDataFromAPI] The remote configuration cannot be read: "},
        {"terminal escapes", [](AdsFixture& f) { f.configBody = "\x1b]0;owned\x07\x1b[2J"; },
         "[GetDataFromAPI] The remote configuration cannot be read: "},
        {"not an object", [](AdsFixture& f) { f.configBody = "[1,2,3]"; },
         "[GetDataFromAPI] The remote configuration cannot be read: "},
    };
    // Short limits let the stalled case end by time-out well inside the 3000 ms wait and the 2000
    // ms bound below.
    adsSection["connectTimeoutMs"] = 300;
    adsSection["totalTimeoutMs"] = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game and server for each case.
        NewGame();
        // GameInfo is static and keeps its values across games, so the checks for built-in values
        // need this reset.
        GameInfo::ResetToDefaults();
        // Without these two lines the status or body set by one case would still be served in the
        // next; a 404 would hide the oversized body, for example.
        configBody.clear();
        configStatus = 200;
        c.arrange(*this);
        const int advertsBefore = AdvertHits();
        engine::LogCapture log;
        auto started = std::chrono::steady_clock::now();
        Start();
        // A failed fetch never activates the adverts, so the end of the request is what can be
        // waited for.
        ASSERT_TRUE(Until([&] { return client.Pending() == 0; }, 3000));
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        EXPECT_LT(ms, 2000);  // the 500 ms limit, not a hang
        // Gives a late activation or advert request time to appear before the checks that there is
        // none.
        Wait(500);
        EXPECT_FALSE(game.adObject->ActiveSelf());
        EXPECT_FALSE(game.getData->AdvertsActivated());
        EXPECT_EQ(GameInfo::ad_type, "");
        EXPECT_EQ(GameInfo::UpdateMsg, "New Update Available");
        EXPECT_EQ(GameInfo::GoogleBannerID, "ca-app-pub-7303513958472609/1183954061");
        EXPECT_EQ(GameInfo::MoreGame, "");
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Only the start of the line is compared, as rfind with position 0 matches nowhere else;
        // the rest, such as the server's port, can vary.
        EXPECT_EQ(errors[0].rfind(c.lineStart, 0), 0u) << errors[0];
        // Every captured line is checked, not just the error. The bytes are read as unsigned
        // because a signed char would make UTF-8 bytes from 0x80 up negative and fail them as
        // control characters.
        for (const auto& line : log.Lines())
            for (unsigned char ch : line.text) EXPECT_TRUE(ch >= 0x20 && ch != 0x7f) << line.text;
        EXPECT_EQ(AdvertHits(), advertsBefore);  // not one advert asked for
        EXPECT_FALSE(game.getData->Update_Panel->ActiveSelf());
        // Navigation interstitials are refused without configuration.
        bool ran = false;
        EXPECT_FALSE(AdsController::Instance()->ShowInterstitialAd([&] { ran = true; }));
        EXPECT_FALSE(ran);
    }
}

// Until the configuration has arrived no advert is asked for anywhere: not by the settings panel,
// the hints popup's video button, nor through the managers behind the dispatcher.
TEST_F(RemoteConfigTest, NoAdvertIsAskedForBeforeTheConfigurationArrives) {
    // The stalled answer holds the game in the state before any configuration, while the player
    // can already press buttons.
    links["configUrl"] = Server().Url("/stall");
    engine::LogCapture log;
    Start();
    Settle();
    Click("main.settings");
    EXPECT_EQ(game.adManager->InterstitialRequests(), 1);  // the panel asked the dispatcher ...
    Click("settings.close");
    AdManager::inst->OnShowRewardAds();
    Wait(300);
    // The managers' advert objects are still null, so the requests ended at the dispatcher and did
    // not merely fail on the way to a server.
    EXPECT_FALSE(game.facebookAds->interstitialAd);  // ... which passed nothing on
    EXPECT_FALSE(game.facebookAds->rewardedVideoAd);
    EXPECT_FALSE(game.admob->interstitial);
    EXPECT_EQ(AdvertHits(), 0);
    // The streamed index is evaluated only when the check fails, and then the list has at least
    // one entry.
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty()) << log.Texts(LogLevel::Warning)[0];
}

// With no address configured the built-in one stays, a name that never resolves: it is not asked
// for at all, which is no error; the run has no adverts, as after a failed fetch.
TEST_F(RemoteConfigTest, WithoutAConfiguredAddressNothingIsFetchedAndNothingFails) {
    links.erase("configUrl");
    engine::LogCapture log;
    Start();
    Wait(500);
    Quiet();
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(
        log.Contains(LogLevel::Info,
                     "[GetDataFromAPI] No remote configuration address is set: this run shows no adverts."));
    EXPECT_FALSE(game.adObject->ActiveSelf());
    EXPECT_FALSE(game.getData->AdvertsActivated());
    EXPECT_EQ(AdvertHits(), 0);
}

// What decides is the last label of the host, in any letter case and without the port:
// "a.b.Invalid:8080" counts as none, while "invalid.example.com" and "notinvalid" are ordinary
// hosts.
TEST(RemoteConfigAddress, OnlyAReservedOrEmptyAddressCountsAsNone) {
    for (const char* none : {"", "http://config.letterloom.invalid/lumacrest/android", "https://INVALID/x",
                             "http://a.b.Invalid:8080/c"})
        EXPECT_FALSE(GetDataFromAPI::IsConfiguredAddress(none)) << none;
    for (const char* some : {"http://127.0.0.1:8765/lumacrest/android", "https://config.example.com/a",
                             "http://invalid.example.com/", "https://notinvalid/x"})
        EXPECT_TRUE(GetDataFromAPI::IsConfiguredAddress(some)) << some;
}

TEST_F(RemoteConfigTest, WithoutAdsPriorityAudienceNetworkComesFirstEverywhere) {
    // A missing key is read as an empty priority, the same as an explicit "", and that puts
    // Audience Network first for banner, interstitial and rewarded video alike.
    config["data"]["ad_id"].erase("ads_priority");
    StartAndSettle();
    EXPECT_EQ(GameInfo::ad_type, "");
    // Adds the list of requests to the message of any check that fails below.
    SCOPED_TRACE(HitList());
    EXPECT_EQ(Hits("/audience/banner/f-banner"), 1);
    EXPECT_EQ(Hits("/audience/interstitial/f-inter"), 1);
    EXPECT_EQ(Hits("/audience/rewarded/f-reward"), 1);
    EXPECT_EQ(Hits("/google/banner/g-banner"), 0);
    EXPECT_EQ(Hits("/google/rewarded/g-reward"), 0);
    EXPECT_EQ(Hits("/google/interstitial/g-inter"), 1);  // only the controller's own one
}

TEST_F(RemoteConfigTest, MissingKeysReplaceTheDefaultsWithEmptyValues) {
    // A readable answer replaces every setting, even one it leaves out: the banner id becomes
    // empty and does not fall back to the built-in one, unlike after a failed fetch. Unknown keys
    // such as "extra" are ignored.
    config = {{"status", true},
              {"data", {{"keyword", {{"version", "1.0"}}}, {"ad_id", {{"extra", "ignored"}}}}}};
    StartAndSettle();
    EXPECT_TRUE(game.adObject->ActiveSelf());
    EXPECT_EQ(GameInfo::GoogleBannerID, "");
    EXPECT_EQ(GameInfo::UpdateLink, "");
    EXPECT_EQ(GameInfo::UpdateMsg, "");
}

TEST_F(RemoteConfigTest, TheUpdatePanelFollowsTheVersionComparison) {
    struct Case {
        const char* app;
        const char* published;
        bool shown;
        bool conversionError;
    } cases[] = {
        {"1.2", "1.3", true, false}, {"1.3", "1.3", false, false},  {"1.3", "1.2", false, false},
        {"1.0", "", false, false},   {"1.0", "1.0.3", false, true}, {"1.0", "new", false, true},
    };
    // The panel shows only if the published number is greater than the app's: 1.2 against 1.3
    // shows it, equal or older does not. An empty version counts as 0, so it neither prompts nor
    // logs an error, while "1.0.3" and "new" fail the conversion and leave the panel hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " vs " + c.published);
        NewGame();
        GameInfo::ResetToDefaults();
        platform.version = c.app;
        config["data"]["keyword"]["version"] = c.published;
        engine::LogCapture log;
        StartAndSettle();
        EXPECT_EQ(game.getData->Update_Panel->ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_EQ(game.getData->UpdateMsg->text, "Get the new boards");
        }
        const auto errors = log.Texts(LogLevel::Error);
        // Searches all errors for the conversion's own wording, so that another error is not
        // mistaken for it.
        const bool conversion = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("is not a decimal number") != std::string::npos;
        });
        EXPECT_EQ(conversion, c.conversionError);
        // The settings were copied and the adverts switched on before the conversion.
        EXPECT_TRUE(game.adObject->ActiveSelf());
        EXPECT_EQ(GameInfo::ad_type, "google");
    }
}

// However long the remote notice, the panel lays out one short line of it, cut between characters.
TEST_F(RemoteConfigTest, ALongUpdateMessageIsShownShortAndCutBetweenCharacters) {
    platform.version = "1.0";
    config["data"]["keyword"]["version"] = "2";
    std::string message;
    // 1300 characters make 2600 bytes, far too long for the panel but short enough for the answer
    // to stay under the 4096-byte limit and be applied.
    for (int i = 0; i < 1300; ++i) message += "\xC3\x84";  // "Ä", two bytes: a byte cut would split one
    config["data"]["keyword"]["updatemsg"] = message;
    StartAndSettle();
    ASSERT_TRUE(game.getData->Update_Panel->ActiveSelf());
    const std::string shown = game.getData->UpdateMsg->text;
    EXPECT_LE(shown.size(), GetDataFromAPI::kMaxUpdateMsgBytes);
    // The lower bound keeps the cut from taking more than it must: the limit leaves room for the
    // three-byte ellipsis, and at most one further byte is lost to a character that does not fit
    // whole.
    EXPECT_GT(shown.size(), GetDataFromAPI::kMaxUpdateMsgBytes - 8);
    // The conversion yields nothing for broken UTF-8, so a character split by the cut would fail
    // here.
    EXPECT_TRUE(engine::utf8::ToUtf16(shown)) << "not whole UTF-8";
    EXPECT_TRUE(shown.ends_with("\xC3\x84\u2026")) << shown;
    EXPECT_EQ(GameInfo::UpdateMsg, message);  // the configuration itself is kept as sent
}

TEST_F(RemoteConfigTest, TheUpdateButtonOpensOnlyWebAndStoreLinks) {
    // App version 1.0 against published version 2 brings up the panel, and with it the button
    // under test.
    platform.version = "1.0";
    config["data"]["keyword"]["version"] = "2";
    // The last link is written as two literals because a hex escape swallows every hex digit after
    // it: "\x9b2" would be read as one number too large for a char.
    for (const char* link : {"https://example.com/update", "market://details?id=x", "file:///etc/passwd",
                             "javascript:alert(1)", "https://example.com/a b",
                             "https://e.com/\x1b]0;x\x07\xc2\x9b"
                             "2J"}) {
        SCOPED_TRACE(link);
        NewGame();
        // The list of opened links is kept by the platform object, so it is emptied to count this
        // case's click alone.
        platform.opened.clear();
        config["data"]["keyword"]["updatelink"] = link;
        StartAndSettle();
        Settle();
        ASSERT_TRUE(game.getData->Update_Panel->ActiveInHierarchy());
        // The capture starts after the launch, so the warnings counted below come from the click.
        engine::LogCapture log;
        Click("main.update");
        // The scheme alone does not decide: the links with a space or control characters also
        // begin with https and must be refused, so the accepted web link is matched by its longer
        // start.
        const bool allowed = std::string(link).rfind("https://example.com/update", 0) == 0 ||
                             std::string(link).rfind("market:", 0) == 0;
        EXPECT_EQ(platform.opened.size(), allowed ? 1u : 0u);
        // A refused link is logged as one printable line: no terminal escape (C0 or C1) reaches it.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), allowed ? 0u : 1u);
        for (const std::string& line : log.Texts(LogLevel::Warning)) {
            EXPECT_EQ(line.find_first_of("\x1b\x07"), std::string::npos) << line;
            EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos) << line;
        }
    }
}

TEST(WordDataReaderTest, ReadsTheRecordsLeniently) {
    struct Case {
        const char* body;
        bool ok;
        const char* version;
        const char* priority;
    } cases[] = {
        {R"({"data":{"keyword":{"version":"1.3"},"ad_id":{"ads_priority":"google"}}})", true, "1.3",
         "google"},
        {R"({"data":{"keyword":{"version":13},"ad_id":{"ads_priority":null}}})", true, "", ""},
        {R"({"data":"nope","unknown":1})", true, "", ""},
        {R"({})", true, "", ""},
        {R"([])", false, "", ""},
        {R"("text")", false, "", ""},
        {"{\"data\":", false, "", ""},
        {"", false, "", ""},
    };
    // The root must be an object; below it, a missing key or a value of the wrong type reads as
    // empty. The version 13 given as a number becomes "" and not "13", and the reading still
    // succeeds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        WordData out;
        // The marker tells the two outcomes apart: success overwrites it even if the key is
        // missing, as with {}, while failure must leave the caller's record as it was and fill in
        // the error.
        out.data.keyword.version = "untouched";
        std::string error;
        EXPECT_EQ(ReadWordData(c.body, out, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(out.data.keyword.version, c.version);
            EXPECT_EQ(out.data.ad_id.ads_priority, c.priority);
        } else {
            EXPECT_EQ(out.data.keyword.version, "untouched");
            EXPECT_NE(error, "");
        }
    }
}

TEST(VersionNumberTest, ConvertsOneDecimalNumberOnly) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    } cases[] = {{"1.3", true, 1.3f}, {"", true, 0},      {" 2 ", true, 2},   {"+1.5", true, 1.5f},
                 {"1.0.3", false, 0}, {"1,3", false, 0},  {"inf", false, 0},  {"nan", false, 0},
                 {"0x10", false, 0},  {"1.3a", false, 0}, {"-inf", false, 0}, {"1e1", true, 10}};
    // Surrounding spaces, a plus sign and an exponent are accepted, so "1e1" gives 10, and empty
    // text gives 0. Anything left over after the number, a decimal comma, hex, infinities and NaN
    // are rejected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted case has the value -1, so a parser that reports success without writing the
        // result is caught.
        float v = -1;
        EXPECT_EQ(GetDataFromAPI::TryParseVersion(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.value);
        }
    }
}

TEST(VersionNumberTest, ALoggedBodyIsOneShortLine) {
    // Five characters before the 5000 make 5005 bytes. The shortened line has to state that
    // original size, since its own length no longer tells it.
    const std::string line = GetDataFromAPI::ForLog("a\nb\r\x01" + std::string(5000, 'x'));
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_LT(line.size(), 700u);
    EXPECT_NE(line.find("(5005 bytes)"), std::string::npos);
}

}  // namespace
}  // namespace adstest
