/*
 * Turns the server's JSON answer into a creative. Fields are checked one by one into a local
 * object and assigned to the output only at the end, so a failed parse leaves the caller's
 * creative unchanged. A body that is not an object or has no usable title fails; other bad fields
 * become empty or take a default.
 */
#include "ads/HouseCreative.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "engine/Utf8.h"

bool HouseCreative::Parse(const std::string& body, HouseCreative& out, std::string& error) {
    // The last argument turns off exceptions, so malformed text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the creative is not a JSON object";
        return false;
    }
    auto raw = [&](const char* key) {
        auto it = doc.find(key);
        // A value of another type counts as missing, so a numeric title fails the parse.
        if (it == doc.end() || !it->is_string()) return std::string();
        return it->get<std::string>();
    };
    // Shown texts are shortened between characters (laid out once, whatever the server sent);
    // a name or a link is never cut, since a cut one leads elsewhere: one that is too long is dropped.
    auto shown = [&](const char* key, std::size_t limit) { return engine::utf8::Shorten(raw(key), limit); };
    auto whole = [&](const char* key, std::size_t limit) {
        std::string s = raw(key);
        return s.size() > limit ? std::string() : s;
    };
    HouseCreative c;
    c.title = shown("title", kMaxTitleBytes);
    if (c.title.empty()) {
        error = "the creative has no title";
        return false;
    }
    c.text = shown("text", kMaxTextBytes);
    c.picture = whole("picture", 200);
    if (!c.picture.empty() && !engine::Resources::IsSafeName(c.picture)) c.picture.clear();
    // A link of 2001 bytes ends up empty, and ShowFullScreen then hides the open button.
    c.link = whole("link", 2000);
    c.cta = shown("cta", kMaxCtaBytes);
    if (c.cta.empty()) c.cta = "OPEN";
    auto duration = doc.find("duration");
    if (duration != doc.end() && duration->is_number()) {
        double d = duration->get<double>();
        // Lengths out of range are pulled in: 0.2 becomes 1 and 90 becomes 60, while a missing one
        // keeps the default 5.
        if (std::isfinite(d)) c.duration = float(std::clamp(d, 1.0, 60.0));
    }
    auto validated = doc.find("validated");
    // Only a JSON true counts; the number 1 or a string gives false.
    c.validated = validated != doc.end() && validated->is_boolean() && validated->get<bool>();
    out = std::move(c);
    return true;
}
