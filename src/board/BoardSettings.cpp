/*
 * Turns the "board" and "wordGrid" sections of parsed scene JSON into a checked BoardSettings.
 * Each section is a table of fields, and a field pairs a JSON key with a closure that checks one
 * value and stores it through a member pointer. Parse builds the tables and ReadSection walks
 * them, filling a working copy and adding a line to the shared error list for each problem, so one
 * run can report many mistakes. The copy reaches the caller only if that list has not grown.
 */
#include "board/BoardSettings.h"

#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

// Lower bound for a number; the upper bound is a separate argument of Number. NonNegative lets 0
// through, so a gap or corner radius can be turned off, while Positive refuses it for sizes.
enum class Range { Any, NonNegative, Positive };

// One field of a section: how to read it into a BoardSettings.
struct Field {
    // The tables pass string literals, so the raw pointer stays valid as long as the field does.
    const char* key;
    // Returns true once the value is stored. On false the target is untouched and the string holds
    // the bare reason; ReadSection puts file and path in front.
    std::function<bool(const json&, BoardSettings&, std::string&)> read;
};

// Upper limits far beyond any real layout (the canvas is 1080 x 1920 units): a value past them is a
// typing slip that would otherwise cost seconds a frame and gigabytes of textures.
constexpr float kMaxExtent = 4000;   // widths, heights and offsets of areas
constexpr float kMaxSpacing = 1000;  // gaps between tiles, letters, words and rows
constexpr float kMaxSize = 2000;     // tiles, fonts, corners, lines
constexpr float kMaxTouch = 4;       // touch square as a fraction of the cell side

// The closure captures the member pointer and limits by value, so it stays usable after this call
// returns.
Field Number(const char* key, float BoardSettings::*member, Range range, float maximum) {
    return {key, [member, range, maximum](const json& v, BoardSettings& s, std::string& problem) {
                // get<double> throws on a value that is not a number, so the type is tested first.
                // Both 960 and 960.5 pass.
                if (!v.is_number()) {
                    problem = "expected a number";
                    return false;
                }
                double d = v.get<double>();
                // Negated comparisons make a NaN fail as well. Here 0 is refused; under
                // NonNegative 0 passes and -1 does not.
                if (range == Range::Positive && !(d > 0)) {
                    problem = "expected a number greater than 0";
                    return false;
                }
                if (range == Range::NonNegative && !(d >= 0)) {
                    problem = "expected a number of 0 or more";
                    return false;
                }
                // The maximum itself is allowed: with kMaxTouch, 4 passes and 4.5 gives "expected
                // a number of at most 4". The test runs on the double, before it is narrowed to
                // float.
                if (!(d <= maximum)) {
                    char limit[32];
                    std::snprintf(limit, sizeof limit, "%g", double(maximum));
                    problem = std::string("expected a number of at most ") + limit;
                    return false;
                }
                s.*member = float(d);
                return true;
            }};
}

Field Flag(const char* key, bool BoardSettings::*member) {
    return {key, [member](const json& v, BoardSettings& s, std::string& problem) {
                // 0, 1 and the string "true" are refused, not converted.
                if (!v.is_boolean()) {
                    problem = "expected true or false";
                    return false;
                }
                s.*member = v.get<bool>();
                return true;
            }};
}

Field Colour(const char* key, engine::Color BoardSettings::*member) {
    return {key, [member](const json& v, BoardSettings& s, std::string& problem) {
                engine::Color c;
                // The string test must come first: get_ref throws on another type, and the short
                // circuit keeps it from being reached.
                if (!v.is_string() || !engine::Color::FromHex(v.get_ref<const std::string&>().c_str(), c)) {
                    problem = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
                    return false;
                }
                s.*member = c;
                return true;
            }};
}

struct Section {
    // Serves only the wording of errors; the key to look up is passed to ReadSection separately.
    std::string path;  // json path of the object, e.g. "board.colours"
    std::vector<Field> fields;
};

// Reads every field of `section` from `object`; every key must be present and known, so a misspelt key
// is reported instead of silently falling back to a default.
void ReadSection(const json& parent, const std::string& key, const Section& section, BoardSettings& s,
                 const std::string& file, std::vector<std::string>& errors) {
    auto fail = [&](const std::string& path, const std::string& problem) {
        errors.push_back(file + ": " + path + ": " + problem);
    };
    auto it = parent.find(key);
    // An absent section gives one line, not one for each of its fields.
    if (it == parent.end()) {
        fail(section.path, "missing");
        return;
    }
    if (!it->is_object()) {
        fail(section.path, "expected an object");
        return;
    }
    std::set<std::string> known;
    // A bad field does not end the loop. Good values read before or after it still land in `s`,
    // which is why Parse hands in a copy.
    for (const Field& f : section.fields) {
        known.insert(f.key);
        auto v = it->find(f.key);
        std::string problem;
        if (v == it->end())
            fail(section.path + "." + f.key, "missing");
        else if (!f.read(*v, s, problem))
            fail(section.path + "." + f.key, problem);
    }
    // Second pass, for keys the table does not list. An object named "colours" is let through
    // because Parse reads it with a table of its own.
    for (auto e = it->begin(); e != it->end(); ++e)
        if (!known.count(e.key()) && !(e.key() == "colours" && e->is_object()))
            fail(section.path + "." + e.key(), "unknown field");
}

}  // namespace

bool BoardSettings::Parse(const json& scene, const std::string& fileName, BoardSettings& out,
                          std::vector<std::string>& errors) {
    using R = Range;
    // The list may already hold lines from earlier calls, so success is judged by growth, not by
    // emptiness.
    const size_t before = errors.size();
    if (!scene.is_object()) {
        errors.push_back(fileName + ": expected a JSON object at the top level");
        return false;
    }
    BoardSettings s = out;

    // Keys differ from member names: "bottom" fills boardBottom. A new setting needs a row here,
    // or its key is reported as unknown.
    const Section board{
        "board",
        {Number("width", &BoardSettings::boardWidth, R::Positive, kMaxExtent),
         Number("height", &BoardSettings::boardHeight, R::Positive, kMaxExtent),
         Number("bottom", &BoardSettings::boardBottom, R::NonNegative, kMaxExtent),
         Number("tileSpacing", &BoardSettings::tileSpacing, R::NonNegative, kMaxSpacing),
         Number("tileTouchOffset", &BoardSettings::tileTouchOffset, R::Positive, kMaxTouch),
         Flag("enableLine", &BoardSettings::enableLine),
         Number("tileTemplateSize", &BoardSettings::tileTemplateSize, R::Positive, kMaxSize),
         Number("tileCornerRadius", &BoardSettings::tileCornerRadius, R::NonNegative, kMaxSize),
         Number("letterFontSize", &BoardSettings::letterFontSize, R::Positive, kMaxSize),
         Number("tileShadowOffset", &BoardSettings::tileShadowOffset, R::NonNegative, kMaxSize),
         Number("lineThickness", &BoardSettings::lineThickness, R::Positive, kMaxSize),
         Number("lineEndSize", &BoardSettings::lineEndSize, R::Positive, kMaxSize)}};
    const Section boardColours{
        "board.colours",
        {Colour("tileNormal", &BoardSettings::tileNormalColor),
         Colour("tileSelected", &BoardSettings::tileSelectedColor),
         Colour("letterNormal", &BoardSettings::letterNormalColor),
         Colour("letterSelected", &BoardSettings::letterSelectedColor),
         Colour("tileShadow", &BoardSettings::tileShadowColor), Colour("line", &BoardSettings::lineColor)}};
    const Section grid{
        "wordGrid",
        {Number("width", &BoardSettings::gridWidth, R::Positive, kMaxExtent),
         Number("top", &BoardSettings::gridTop, R::NonNegative, kMaxExtent),
         Number("tileSize", &BoardSettings::gridTileSize, R::Positive, kMaxSize),
         Number("spaceBetweenLetters", &BoardSettings::spaceBetweenLetters, R::NonNegative, kMaxSpacing),
         Number("spaceBetweenWords", &BoardSettings::spaceBetweenWords, R::NonNegative, kMaxSpacing),
         Number("spaceBetweenRows", &BoardSettings::spaceBetweenRows, R::NonNegative, kMaxSpacing),
         Number("slotCornerRadius", &BoardSettings::slotCornerRadius, R::NonNegative, kMaxSize)}};
    const Section gridColours{"wordGrid.colours", {Colour("slot", &BoardSettings::slotColor)}};

    ReadSection(scene, "board", board, s, fileName, errors);
    // Skipped when the parent is absent or not an object, since the call above has already
    // reported that.
    if (auto b = scene.find("board"); b != scene.end() && b->is_object())
        ReadSection(*b, "colours", boardColours, s, fileName, errors);
    ReadSection(scene, "wordGrid", grid, s, fileName, errors);
    if (auto g = scene.find("wordGrid"); g != scene.end() && g->is_object())
        ReadSection(*g, "colours", gridColours, s, fileName, errors);

    if (errors.size() != before) return false;
    out = s;
    return true;
}

}  // namespace QuillmoorGames::WordGame
