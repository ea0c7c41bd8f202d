#pragma once
// HouseCreative: one house advert as the advert server describes it, read from its JSON answer. Shown
// texts are cut to a length the views lay out once; names and links are whole or dropped.
#include <cstddef>
#include <string>

// One advert as the server describes it.
struct HouseCreative {
    std::string title, text, picture, link, cta;
    float duration = 5;      // seconds a rewarded video plays
    bool validated = false;  // the server validates the reward (Audience rewarded videos)
    // What the views show at most of each text (bytes, cut between characters with an ellipsis).
    static constexpr std::size_t kMaxTitleBytes = 120, kMaxTextBytes = 400, kMaxCtaBytes = 40;
    // Reads a creative; false with the reason when it has no title or is not a JSON object. A
    // picture name over 200 bytes or a link over 2000 is dropped, never cut.
    static bool Parse(const std::string& body, HouseCreative& out, std::string& error);
};
