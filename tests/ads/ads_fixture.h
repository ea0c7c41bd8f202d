#pragma once
// The real game with its real advert layer against a real HTTP server on 127.0.0.1: the server
// answers the configuration and serves house creatives, with no-fill per network and format,
// and counts every request. Frames run on the manual clock while real time passes for the network.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "ads/AdmobManger.h"
#include "ads/GetDataFromAPI.h"
#include "ads/HouseAdNetwork.h"
#include "common/TestHttpServer.h"
#include "engine/CurlHttpClient.h"
#include "ui/ui_fixture.h"

namespace adstest {

using namespace uitest;

class AdsFixture : public UiFixture {
    // Declared first, destroyed last: the server's handler threads count into them.
    std::mutex mutex_;
    std::map<std::string, int> hits_;
    std::unique_ptr<testsupport::TestHttpServer> server_;

  public:
    AdsFixture() {
        AdmobManger::isBannerShow = false;
        realAdsController = true;
        http = &client;
        config = {{"status", true},
                  {"data",
                   {{"keyword",
                     {{"version", "1.0"},
                      {"updatelink", "https://example.com/update"},
                      {"updatemsg", "Get the new boards"},
                      {"moregame", "https://example.com/more"}}},
                    {"ad_id",
                     {{"ads_priority", "google"},
                      {"admob_banner", "g-banner"},
                      {"admob_inter", "g-inter"},
                      {"admob_reward", "g-reward"},
                      {"fb_banner", "f-banner"},
                      {"fb_inter", "f-inter"},
                      {"fb_reward", "f-reward"}}}}}};
        StartServer();
        // Generous limits: a loaded test machine must not turn a fill into a time-out. The
        // failure cases set their own short ones.
        adsSection = {{"connectTimeoutMs", 2000},
                      {"totalTimeoutMs", 4000},
                      {"maxBodyBytes", 4096},
                      {"developerTestDeviceId", "DEV-1"}};
        AddCategory("Animals", 4);
    }
    ~AdsFixture() override {
        // The server's threads use the fixture's members: stop them before anything goes.
        server_.reset();
        scene.reset();
        client.CancelAll();
    }

    // A fresh server on a new port (the old one's handler threads are joined, so none is still
    // reading the answers a test is about to change); the configuration points at it.
    void StartServer() {
        server_.reset();
        server_ = std::make_unique<testsupport::TestHttpServer>();
        server_->server.Get(
            "/lumacrest/android", [this](const httplib::Request& req, httplib::Response& res) {
                Count(req.path);
                std::lock_guard<std::mutex> lock(mutex_);
                if (configStatus != 200) res.status = configStatus;
                res.set_content(configBody.empty() ? config.dump() : configBody, "application/json");
            });
        server_->server.Get(R"(/(google|audience|video)/(banner|interstitial|rewarded)/(.*))",
                            [this](const httplib::Request& req, httplib::Response& res) {
                                Count(req.path);
                                std::lock_guard<std::mutex> lock(mutex_);
                                const std::string net = req.matches[1], format = req.matches[2];
                                if (noFill.count(net + "/" + format)) {
                                    res.status = 204;
                                    return;
                                }
                                nlohmann::json c = creative;
                                c["title"] = net + " " + format;
                                res.set_content(c.dump(), "application/json");
                            });
        server_->Stall("/stall");
        server_->server.Get("/empty", [this](const httplib::Request& req, httplib::Response& res) {
            Count(req.path);
            res.set_content("", "application/json");
        });
        EXPECT_TRUE(server_->Start());
        links["configUrl"] = server_->Url("/lumacrest/android");
    }
    testsupport::TestHttpServer& Server() { return *server_; }
    // Ends the running game and starts a fresh server, for the next case of a table.
    void NewGame() {
        scene.reset();
        client.CancelAll();
        StartServer();
    }

    void Start() {
        // The configuration endpoint comes in through the scene's links, as in the game.
        BuildWith();
    }
    void BuildWith() {
        SceneData sceneData;
        std::vector<std::string> errors;
        nlohmann::json json = SceneJson();
        json["links"] = links;
        ASSERT_TRUE(SceneData::FromJson(json, "scene.json", sceneData, errors))
            << (errors.empty() ? "" : errors[0]);
        audio.SetClipLength(0.2f);
        scene = std::make_unique<engine::Scene>(
            engine::SceneServices{&clock, &audio, &platform, &prefs, http}, 540, 960);
        game = BuildGameScene(*scene, sceneData);
        Step();
    }

    // Runs frames (real time passing) until `done` holds or `limitMs` of real time is over.
    bool Until(const std::function<bool()>& done, int limitMs = 3000) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs)) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames until nothing has been in flight for a few frames in a row (events posted by the last
    // answers are delivered too).
    void Quiet(int limitMs = 3000) {
        int calm = 0;
        Until(
            [&] {
                calm = client.Pending() == 0 ? calm + 1 : 0;
                return calm >= 5;
            },
            limitMs);
    }
    // Starts the game and waits for the configuration and every load it causes.
    void StartAndSettle() {
        Start();
        ASSERT_TRUE(Until([this] { return game.getData->AdvertsActivated(); }));
        Quiet();
    }

    // Starts the game and opens its first level from PLAY, past the interstitial that may come first.
    void StartAndOpenGame() {
        StartAndSettle();
        Settle();
        Click("main.play");
        Quiet();
        if (game.houseAds->FullScreenShowing()) Click("ad.close");
        Settle();
        ASSERT_EQ(CurrentId(), "game");
    }

    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    int AdvertHits() {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : hits_)
            for (const char* net : {"/google/", "/audience/", "/video/"})
                if (path.rfind(net, 0) == 0) n += count;
        return n;
    }
    std::string HitList() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string out;
        for (const auto& [path, count] : hits_) out += path + "=" + std::to_string(count) + " ";
        return out;
    }
    void SetNoFill(std::set<std::string> pairs) {
        std::lock_guard<std::mutex> lock(mutex_);
        noFill = std::move(pairs);
    }
    HouseAdNetwork& House() { return *game.houseAds; }
    int Hints() const { return game.gameManager->CurrentHints(); }
    // Plays the rewarded video on screen to its end (its duration is 2 s).
    void WatchToTheEnd() { Wait(2200); }

    nlohmann::json config;
    std::string configBody;  // when set, served instead of `config`
    int configStatus = 200;
    nlohmann::json creative = {{"title", "x"},
                               {"text", "Try the Animals boards"},
                               {"picture", "art/cats/animals.svg"},
                               {"link", "https://example.com/animals"},
                               {"duration", 2}};
    std::set<std::string> noFill;
    nlohmann::json links = nlohmann::json::object();
    engine::CurlHttpClient client;

  private:
    void Count(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++hits_[path];
    }
};

}  // namespace adstest
