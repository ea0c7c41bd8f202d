/*
 * Turns catalogue JSON into category names, level lists and checked single fields, and carries on
 * past bad data. A reader that meets a bad value reports it through Error and hands back a
 * fallback such as "", the minimum or a shorter list, so a returned value alone does not tell good
 * data from bad: ask Ok() once everything is read. DailyPuzzles runs through Levels, which calls
 * Theme for each level and WordBoard for each word. CategoryName remembers earlier names, so one
 * reader has to see the whole catalogue for duplicates to be found.
 */
#include "core/CatalogueReader.h"

#include <algorithm>
#include <limits>

#include "core/WordBoard.h"
#include "engine/Utf8.h"

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

// Works byte by byte on ASCII ranges, without the locale, so a name with an accented letter is
// refused: its UTF-8 bytes match none of them.
bool IsSafeCategoryName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// Distinct names can give the same id: "Big Cats" and "Big_Cats" both turn index 12 into
// Big_Cats_12. CategoryName refuses the second of such a pair.
std::string CatalogueReader::FormatBoardId(std::string_view category, int32_t index) {
    std::string id = std::string(category) + "_" + std::to_string(index);
    std::replace(id.begin(), id.end(), ' ', '_');
    return id;
}

// Clears ok_ for good; nothing sets it back, so a reader serves one pass over one scene.
void CatalogueReader::Error(const std::string& path, const std::string& problem) {
    errors_.push_back((file_.empty() ? "" : file_ + ": ") + path + ": " + problem);
    ok_ = false;
}

std::string CatalogueReader::Text(const json& object, const std::string& key, const std::string& path,
                                  bool required) {
    if (!object.contains(key)) {
        if (required) Error(path + "." + key, "missing");
        return {};
    }
    // The key must be known to exist here: operator[] on a const json object does not insert a
    // missing key, and reading one is undefined.
    const json& value = object[key];
    if (!value.is_string()) {
        Error(path + "." + key, "expected a string");
        return {};
    }
    return value.get<std::string>();
}

int32_t CatalogueReader::Integer(const json& object, const std::string& key, const std::string& path,
                                 int32_t minimum, int32_t maximum) {
    if (!object.contains(key)) {
        Error(path + "." + key, "missing");
        return minimum;
    }
    const json& value = object[key];
    if (!value.is_number_integer()) {
        Error(path + "." + key, "expected an integer");
        return minimum;
    }
    // JSON integers may be stored unsigned. Capping at INT64_MAX first keeps a huge one from
    // wrapping: 18446744073709551615 would turn into -1 and be judged as a negative number, while
    // capped it fails the maximum check.
    const int64_t v = value.is_number_unsigned()
                          ? int64_t(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                          : value.get<int64_t>();
    if (v < minimum || v > maximum) {
        Error(path + "." + key,
              "expected an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum));
        return minimum;
    }
    return int32_t(v);
}

std::string CatalogueReader::Picture(const json& object, const std::string& key, const std::string& path) {
    std::string picture = Text(object, key, path, false);
    // Refuses a leading slash, any backslash and ".." anywhere in the text, so even "a..b.png" is
    // turned down. An empty path passes and means no picture.
    if (!picture.empty() && (picture.front() == '/' || picture.find("..") != std::string::npos ||
                             picture.find('\\') != std::string::npos)) {
        Error(path + "." + key, "\"" + picture + "\" is not a path inside the assets folder");
        return {};
    }
    return picture;
}

// The returned pointer points into `scene`, so it is valid only while the caller keeps that object
// alive and unchanged.
const json* CatalogueReader::Categories(const json& scene) {
    if (!scene.contains("categories")) {
        Error("categories", "missing");
        return nullptr;
    }
    if (!scene["categories"].is_array()) {
        Error("categories", "expected an array of categories");
        return nullptr;
    }
    return &scene["categories"];
}

std::optional<std::string> CatalogueReader::CategoryName(const json& category, const std::string& path) {
    // Text returns "" both for a missing name and for a name that is really empty. Noting presence
    // first lets the former stop after Text's own report, while the latter goes on to be refused
    // by the character rule.
    const bool present = category.contains("name") && category["name"].is_string();
    std::string name = Text(category, "name", path, true);
    if (!present) return std::nullopt;
    if (name == kDailyPuzzleName) {
        Error(path + ".name", "\"" + name + "\" is reserved for the daily puzzle");
    } else if (!IsSafeCategoryName(name)) {
        Error(path + ".name", "\"" + name + "\" must be made of letters, digits, spaces, \"_\" and \"-\"");
    } else if (!names_.insert(name).second) {
        Error(path + ".name", "\"" + name + "\" is already the name of an earlier category");
    } else if (!idStems_.insert(FormatBoardId(name, 0)).second) {
        Error(path + ".name", "\"" + name + "\" gives the same board ids as an earlier category");
    } else {
        return name;
    }
    return std::nullopt;
}

std::vector<LevelInfo> CatalogueReader::Levels(const json& list, const std::string& path) {
    std::vector<LevelInfo> levels;
    if (!list.is_array()) {
        Error(path, "expected an array of levels");
        return levels;
    }
    // A skipped entry shifts the later ones down in the result, but paths use the position in the
    // JSON, so messages still point at the right entry.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const json& level = list[i];
        if (!level.is_object()) {
            Error(at, "expected an object with \"words\"");
            continue;
        }
        if (!level.contains("words") || !level["words"].is_array()) {
            Error(at + ".words", "expected an array of words");
            continue;
        }
        LevelInfo info;
        info.theme = Theme(level, at);
        const json& words = level["words"];
        for (size_t w = 0; w < words.size(); ++w) {
            const std::string wordAt = at + ".words[" + std::to_string(w) + "]";
            if (!words[w].is_string()) {
                Error(wordAt, "expected a string");
                continue;
            }
            // The game plays a level from its board file, but its words must be ones a board can hold:
            // the board tool makes the file from them.
            const std::string text = words[w].get<std::string>();
            const std::optional<std::u16string> word = WordBoard::WordFromUtf8(text);
            if (!word) {
                Error(wordAt, "not valid UTF-8");
                continue;
            }
            if (std::optional<std::string> problem = WordBoard::WordProblem(*word)) {
                Error(wordAt, "\"" + text + "\" " + *problem);
                continue;
            }
            info.words.push_back(text);
        }
        // A level whose words were all refused is still added, with an empty word list; the
        // reports already made keep Ok() false.
        levels.push_back(std::move(info));
    }
    return levels;
}

std::string CatalogueReader::Theme(const json& level, const std::string& path) {
    std::string theme = Text(level, "theme", path, false);
    size_t characters = 0;
    // Counts code points, not bytes: "Été" is 5 bytes but 3 characters. A decoded length of 0 must
    // leave the loop, because `i` would otherwise never advance.
    for (size_t i = 0; i < theme.size(); ++characters) {
        uint32_t codePoint = 0;
        const size_t length = engine::utf8::Decode(theme, i, codePoint);
        // Codes below 0x20 include tab and newline, which is what holds the theme to one line.
        if (length == 0 || codePoint < 0x20 || codePoint == 0x7f) {
            Error(path + ".theme", "not one line of valid UTF-8");
            return {};
        }
        i += length;
    }
    if (characters > LevelInfo::kMaxThemeCharacters) {
        Error(path + ".theme",
              "longer than " + std::to_string(LevelInfo::kMaxThemeCharacters) + " characters");
        return {};
    }
    return theme;
}

std::vector<LevelInfo> CatalogueReader::DailyPuzzles(const json& scene) {
    // Only an absent key means an empty pool. A key that is present but null goes on to Levels and
    // is reported as not an array.
    if (!scene.contains("dailyPuzzles")) return {};
    return Levels(scene["dailyPuzzles"], "dailyPuzzles");
}

}  // namespace QuillmoorGames::WordGame
