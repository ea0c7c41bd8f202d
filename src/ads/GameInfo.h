#pragma once
// GameInfo: the remotely configurable settings of the whole run, with their built-in defaults. All
// state is class-wide; the configuration fetch (GetDataFromAPI) overwrites it once per launch, the
// screens and the advert managers read it. Main thread only.
#include <string>

class GameInfo {
  public:
    // The configuration endpoint (path "/lumacrest/android"). The built-in host is a reserved name
    // that never resolves; the scene's links section or --config-url supplies the real one.
    static inline std::string DataUrl = "http://config.letterloom.invalid/lumacrest/android";
    static inline std::string Version = "1";
    // The more-games link; the main screen shows its button only for 6 or more characters.
    static inline std::string MoreGame;
    // "google": Google Mobile Ads first; anything else (the empty default too): Audience Network first.
    static inline std::string ad_type;
    // Built-in defaults come from the scene data's "ads" section (ApplyDefaults).
    static inline std::string GoogleBannerID;
    static inline std::string GoogleInterstitialID;
    static inline std::string GoogleRewardID;
    static inline std::string facebook_banner;
    static inline std::string facebook_inter;
    static inline std::string facebook_reward;
    static inline std::string UpdateLink;
    static inline std::string UpdateMsg = "New Update Available";

    // True exactly when ad_type is "google" (case-sensitive).
    static bool GoogleFirst() { return ad_type == "google"; }

    // Puts every value back to its built-in default (tests, and a fresh run in one process).
    static void ResetToDefaults();
    // The deployment's built-in values: the three Google unit ids and the app's store page.
    static void ApplyDefaults(const std::string& googleBanner, const std::string& googleInterstitial,
                              const std::string& googleReward, const std::string& updateLink);
};
