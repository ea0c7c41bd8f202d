/*
 * Overlays the scene's "ads" object on the settings passed in, all or nothing. Values land in a
 * working copy, or in wide integers for the numbers, while problems collect in the caller's list.
 * The copy replaces the caller's settings only when the whole section has passed.
 */
#include "ads/AdsSettings.h"

#include <map>
#include <nlohmann/json.hpp>

bool AdsSettings::Parse(const nlohmann::json& scene, const std::string& fileName, AdsSettings& out,
                        std::vector<std::string>& errors) {
    // A scene without the section is a success with nothing to change, so the caller's settings
    // stay as they are.
    if (!scene.is_object() || !scene.contains("ads")) return true;
    const nlohmann::json& ads = scene["ads"];
    // The list may already hold problems from elsewhere; only growth beyond this count makes this
    // section fail.
    const size_t before = errors.size();
    auto problem = [&](const std::string& key, const std::string& what) {
        errors.push_back(fileName + ": ads" + (key.empty() ? "" : "." + key) + ": " + what);
    };
    if (!ads.is_object()) {
        problem("", "expected an object");
        return false;
    }
    // Starting from the caller's values lets a key that is absent keep its present setting.
    AdsSettings read = out;
    std::map<std::string, std::string*> texts = {
        {"googleBannerId", &read.googleBannerId},
        {"googleInterstitialId", &read.googleInterstitialId},
        {"googleRewardId", &read.googleRewardId},
        {"storeLink", &read.storeLink},
        {"developerTestDeviceId", &read.developerTestDeviceId},
        {"androidBannerAdUnitID", &read.androidBannerAdUnitID},
        {"iosBannerAdUnitID", &read.iosBannerAdUnitID},
        {"androidInterstitialAdUnitID", &read.androidInterstitialAdUnitID},
        {"iosInterstitialAdUnitID", &read.iosInterstitialAdUnitID},
        {"zoneId", &read.zoneId},
        {"advertServer", &read.advertServer},
    };
    std::map<std::string, bool*> flags = {{"enableAdMobBannerAds", &read.enableAdMobBannerAds},
                                          {"enableInterstitialAds", &read.enableInterstitialAds}};
    struct Range {
        long long* target;
        long long lo, hi;
    };
    // Held as long long so that the range test sees the number as written, before it is narrowed.
    // A connectTimeoutMs of 4294967297 is refused here, whereas a 32-bit int could turn it into 1.
    long long type = read.interstitialType, connect = read.http.connectTimeoutMs,
              total = read.http.totalTimeoutMs, body = (long long)read.http.maxBodyBytes;
    // Both bounds are inclusive; 64LL << 20 is 67108864 bytes, or 64 MiB.
    std::map<std::string, Range> numbers = {{"interstitialType", {&type, 0, 1}},
                                            {"connectTimeoutMs", {&connect, 1, 120000}},
                                            {"totalTimeoutMs", {&total, 1, 600000}},
                                            {"maxBodyBytes", {&body, 1, 64LL << 20}}};
    // A bad key does not end the loop, so one run reports the problems of the whole section.
    for (const auto& [key, value] : ads.items()) {
        if (auto t = texts.find(key); t != texts.end()) {
            if (!value.is_string())
                problem(key, "expected a string");
            else
                *t->second = value.get<std::string>();
        } else if (auto f = flags.find(key); f != flags.end()) {
            if (!value.is_boolean())
                problem(key, "expected true or false");
            else
                *f->second = value.get<bool>();
        } else if (auto n = numbers.find(key); n != numbers.end()) {
            // A number written with a fraction is refused even if whole: 5000 passes, 5000.0 does
            // not.
            if (!value.is_number_integer())
                problem(key, "expected an integer");
            else if (long long v = value.get<long long>(); v < n->second.lo || v > n->second.hi)
                problem(key, "must be between " + std::to_string(n->second.lo) + " and " +
                                 std::to_string(n->second.hi));
            else
                *n->second.target = v;
        } else {
            problem(key, "unknown key");
        }
    }
    // rfind from position 0 is a prefix test, and it is case-sensitive. An empty address passes
    // because it selects the configuration host.
    if (!read.advertServer.empty() && read.advertServer.rfind("http://", 0) != 0 &&
        read.advertServer.rfind("https://", 0) != 0)
        problem("advertServer", "expected an http or https address");
    if (errors.size() != before) return false;
    read.interstitialType = int(type);
    read.http.connectTimeoutMs = int(connect);
    read.http.totalTimeoutMs = int(total);
    read.http.maxBodyBytes = size_t(body);
    out = std::move(read);
    return true;
}
