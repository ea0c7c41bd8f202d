#pragma once
// UISettings: the designer values of the screens, the sound set-up and the links, read from the
// "ui", "sound" and "links" sections of the scene data. Every key is optional (the member defaults
// are the shipped look), but a key that is present must have the right type and range, and an
// unknown key is an error, so that a misspelt name is reported instead of silently ignored.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace QuillmoorGames::WordGame {

struct UISettings {
    // --- "ui" ---
    float animationSpeed = 380;  // screen slide, milliseconds
    float bannerHeight = 150;    // canvas units reserved for the bottom banner
    struct Colours {
        engine::Color backgroundTop{0.2f, 0.42f, 0.557f, 1};        // #336b8e, the backdrop's lightest
        engine::Color backgroundBottom{0.118f, 0.239f, 0.345f, 1};  // #1e3d58
        engine::Color text{1.0f, 0.973f, 0.925f, 1};                // #fff8ec, on the background
        engine::Color textMuted{0.863f, 0.91f, 0.941f, 1};          // #dce8f0
        engine::Color textDark{0.2f, 0.255f, 0.361f, 1};            // #33415c, on cards
        engine::Color card{0.965f, 0.937f, 0.882f, 1};              // #f6efe1
        engine::Color primary{0.957f, 0.647f, 0.235f, 1};           // #f4a53c
        engine::Color primaryText{0.165f, 0.114f, 0.055f, 1};       // #2a1d0e
        engine::Color primaryDark{0.659f, 0.365f, 0.031f, 1};       // #a85d08, marks on cards
        engine::Color accent{0.353f, 0.725f, 0.655f, 1};            // #5ab9a7
        engine::Color accentText{0.063f, 0.188f, 0.165f, 1};        // #10302a, on the accent
        engine::Color gold{1.0f, 0.878f, 0.62f, 1};                 // #ffe09e, the rate star
        engine::Color ringTrack{1, 1, 1, 0.16f};
        engine::Color completed{0.42f, 0.745f, 0.49f, 1};     // #6bbe7d
        engine::Color locked{0.31f, 0.376f, 0.475f, 1};       // #4f6079, the lock mark
        engine::Color lockedCard{0.816f, 0.816f, 0.796f, 1};  // #d0d0cb, a locked row's card
        engine::Color banner{0.063f, 0.133f, 0.196f, 0.55f};
        engine::Color dim{0.067f, 0.133f, 0.2f, 1};         // popup / overlay backdrop
        engine::Color switchOn{0.239f, 0.549f, 0.329f, 1};  // #3d8c54, a comfort switch that is on
    } colours;
    struct FontSizes {
        float title = 104;
        float heading = 64;
        float button = 68;
        float row = 50;
        float small = 38;
        float percent = 112;
        float selectedWord = 80;
    } fontSizes;

    // --- "sound" ---
    int maxSimultaneousSounds = 7;
    // Clip paths relative to the assets folder, by the sound manager's sound names: PlayingMusic,
    // button, Hintuse, AddHint, SelectLetter, DeSelectLetter, WordDone, LvlDone, Lock. Empty: no clip.
    std::map<std::string, std::string> clips;

    // --- "links" ---
    std::string privacyPolicy = "https://www.quillmoorgames.com/letterloom/privacy";
    std::string iosReviewPrefix = "itms-apps://itunes.apple.com/app/";
    std::string androidDetailsPrefix = "market://details?id=";
    std::string webDetailsPrefix = "https://play.google.com/store/apps/details?id=";
    std::string moreGames;  // built-in more-games link until the remote configuration sets one
    std::string configUrl;  // remote configuration endpoint; empty: the built-in default

    // The sound names a "sound.clips" object may use.
    static const std::vector<std::string>& SoundNames();

    // Reads the three sections of the scene object `scene` (each may be missing). On success fills
    // `out` and returns true; on failure returns false, leaves `out` unchanged and appends one line
    // per problem, "<fileName>: <json path>: <problem>". Never throws on bad data.
    static bool Parse(const nlohmann::json& scene, const std::string& fileName, UISettings& out,
                      std::vector<std::string>& errors);
};

}  // namespace QuillmoorGames::WordGame
