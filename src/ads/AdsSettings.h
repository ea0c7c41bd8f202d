#pragma once
// AdsSettings: the deployment's advert and configuration settings, read from the "ads" section of
// the scene data: the built-in Google unit ids and store page (GameInfo's defaults), the
// interstitial controller's settings, the house advert server and the HTTP limits. Every key is
// optional (the member defaults are the shipped values); a present key must have the right type
// and range, and an unknown key is an error.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Http.h"

struct AdsSettings {
    std::string googleBannerId = "ca-app-pub-7303513958472609/1183954061";
    std::string googleInterstitialId = "ca-app-pub-7303513958472609/5920173627";
    std::string googleRewardId = "ca-app-pub-7303513958472609/3098642814";
    std::string storeLink = "https://play.google.com/store/apps/details?id=com.quillmoorgames.letterloom";
    std::string developerTestDeviceId = "5D1C1F7E3A2B4C9DA0E8B6F4C2D1E3A7";

    bool enableAdMobBannerAds = true;
    bool enableInterstitialAds = true;
    int interstitialType = 1;  // 0 VideoAds, 1 AdMob
    std::string androidBannerAdUnitID = "ca-app-pub-7303513958472609/1183954061";
    std::string iosBannerAdUnitID = "ca-app-pub-7303513958472609/8310547295";
    std::string androidInterstitialAdUnitID = "ca-app-pub-7303513958472609/5920173627";
    std::string iosInterstitialAdUnitID = "ca-app-pub-7303513958472609/4418126530";
    std::string zoneId = "letterloom_interstitial";

    // The house advert server; empty: the configuration host.
    std::string advertServer;
    engine::HttpLimits http;

    // Reads the "ads" section of `scene` (it may be missing). On failure returns false, leaves
    // `out` unchanged and appends one line per problem, "<fileName>: ads.<key>: <problem>".
    static bool Parse(const nlohmann::json& scene, const std::string& fileName, AdsSettings& out,
                      std::vector<std::string>& errors);
};
