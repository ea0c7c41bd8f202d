#include "core/CoreSceneData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "core/GameManager.h"
#include "core/Utilities.h"
#include "core/WordBoard.h"
#include "engine/Utf8.h"

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

class Reader {
  public:
    Reader(std::string fileName, std::vector<std::string>& errors)
        : file_(std::move(fileName)), errors_(errors) {}

    void Error(const std::string& path, const std::string& problem) {
        errors_.push_back(file_ + ": " + path + ": " + problem);
        ok_ = false;
    }
    bool Ok() const { return ok_; }

    // A text field; `required` fields report their absence, optional ones read as "".
    std::string Text(const json& object, const std::string& key, const std::string& path, bool required) {
        if (!object.contains(key)) {
            if (required) Error(path + "." + key, "missing");
            return {};
        }
        const json& value = object[key];
        if (!value.is_string()) {
            Error(path + "." + key, "expected a string");
            return {};
        }
        return value.get<std::string>();
    }

    int32_t Integer(const json& object, const std::string& key, const std::string& path, int32_t minimum,
                    int32_t maximum) {
        if (!object.contains(key)) {
            Error(path + "." + key, "missing");
            return minimum;
        }
        const json& value = object[key];
        if (!value.is_number_integer()) {
            Error(path + "." + key, "expected an integer");
            return minimum;
        }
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

    // An asset path: empty, or a name inside the assets folder.
    std::string Picture(const json& object, const std::string& key, const std::string& path) {
        std::string picture = Text(object, key, path, false);
        if (!picture.empty() && (picture.front() == '/' || picture.find("..") != std::string::npos ||
                                 picture.find('\\') != std::string::npos)) {
            Error(path + "." + key, "\"" + picture + "\" is not a path inside the assets folder");
            return {};
        }
        return picture;
    }

    std::vector<LevelInfo> Levels(const json& list, const std::string& path) {
        std::vector<LevelInfo> levels;
        if (!list.is_array()) {
            Error(path, "expected an array of levels");
            return levels;
        }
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
                if (!words[w].is_string()) {
                    Error(at + ".words[" + std::to_string(w) + "]", "expected a string");
                    continue;
                }
                // The game plays a level from its board file, but its words must be ones a board can
                // hold: the same rule as the board tool's.
                const std::string text = words[w].get<std::string>();
                const std::optional<std::u16string> word = WordBoard::WordFromUtf8(text);
                if (!word) {
                    Error(at + ".words[" + std::to_string(w) + "]", "not valid UTF-8");
                    continue;
                }
                if (std::optional<std::string> problem = WordBoard::WordProblem(*word)) {
                    Error(at + ".words[" + std::to_string(w) + "]", "\"" + text + "\" " + *problem);
                    continue;
                }
                info.words.push_back(text);
            }
            levels.push_back(std::move(info));
        }
        return levels;
    }

    // A level's theme: optional, one line of at most LevelInfo::kMaxThemeCharacters characters, so
    // the clue it becomes always fits its line.
    std::string Theme(const json& level, const std::string& path) {
        std::string theme = Text(level, "theme", path, false);
        size_t characters = 0;
        for (size_t i = 0; i < theme.size(); ++characters) {
            uint32_t codePoint = 0;
            const size_t length = engine::utf8::Decode(theme, i, codePoint);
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

  private:
    std::string file_;
    std::vector<std::string>& errors_;
    bool ok_ = true;
};

// Category names become board ids, board file names and texts of the save file, which is written
// without escaping: letters, digits, spaces, "_" and "-" keep all three safe.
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

bool CoreSceneData::Parse(const json& scene, const std::string& fileName, CoreSceneData& out,
                          std::vector<std::string>& errors) {
    Reader reader(fileName, errors);
    if (!scene.is_object()) {
        reader.Error("(root)", "expected a JSON object");
        return false;
    }
    CoreSceneData data;

    if (!scene.contains("categories")) {
        reader.Error("categories", "missing");
    } else if (!scene["categories"].is_array()) {
        reader.Error("categories", "expected an array of categories");
    } else {
        const json& categories = scene["categories"];
        std::set<std::string> names;
        std::set<std::string> idStems;
        for (size_t c = 0; c < categories.size(); ++c) {
            const std::string at = "categories[" + std::to_string(c) + "]";
            const json& entry = categories[c];
            if (!entry.is_object()) {
                reader.Error(at, "expected an object");
                continue;
            }
            auto category = std::make_shared<CategoryInfo>();
            category->name = reader.Text(entry, "name", at, true);
            const std::string& name = category->name;
            if (entry.contains("name") && entry["name"].is_string()) {
                if (name == GameManager::dailyPuzzleId) {
                    reader.Error(at + ".name", "\"" + name + "\" is reserved for the daily puzzle");
                } else if (!IsSafeCategoryName(name)) {
                    reader.Error(at + ".name",
                                 "\"" + name + "\" must be made of letters, digits, spaces, \"_\" and \"-\"");
                } else if (!names.insert(name).second) {
                    reader.Error(at + ".name", "\"" + name + "\" is already the name of an earlier category");
                } else if (!idStems.insert(Utilities::FormatBoardId(name, 0)).second) {
                    reader.Error(at + ".name",
                                 "\"" + name + "\" gives the same board ids as an earlier category");
                }
            }
            category->displayName = reader.Text(entry, "displayName", at, true);
            category->description = reader.Text(entry, "description", at, false);
            category->icon = reader.Picture(entry, "icon", at);
            category->item_bg = reader.Picture(entry, "item_bg", at);
            category->icon_arrow = reader.Picture(entry, "icon_arrow", at);
            category->cat_icon = reader.Picture(entry, "cat_icon", at);
            if (!entry.contains("levelInfos"))
                reader.Error(at + ".levelInfos", "missing");
            else
                category->levelInfos = reader.Levels(entry["levelInfos"], at + ".levelInfos");
            data.categoryInfos.push_back(std::move(category));
        }
    }

    if (scene.contains("dailyPuzzles"))
        data.dailyPuzzles = reader.Levels(scene["dailyPuzzles"], "dailyPuzzles");

    if (!scene.contains("game")) {
        reader.Error("game", "missing");
    } else if (!scene["game"].is_object()) {
        reader.Error("game", "expected an object");
    } else {
        const json& game = scene["game"];
        // Both feed counters of the save file, which stay in these ranges.
        data.startingHints = reader.Integer(game, "startingHints", "game", 0, GameManager::kMaxHints);
        data.adLevelCompleteAmount = reader.Integer(game, "adLevelCompleteAmount", "game", 1, 1000);
        data.dailyPuzzleDisplayName = reader.Text(game, "dailyPuzzleDisplayName", "game", true);
        data.dailyPuzzleIcon = reader.Picture(game, "dailyPuzzleIcon", "game");
    }

    if (!reader.Ok()) return false;
    out = std::move(data);
    return true;
}

void CoreSceneData::ApplyTo(GameManager& gameManager) const {
    gameManager.categoryInfos = categoryInfos;
    gameManager.dailyPuzzles = dailyPuzzles;
    gameManager.startingHints = startingHints;
    gameManager.adLevelCompleteAmount = adLevelCompleteAmount;
    gameManager.dailyPuzzleDisplayName = dailyPuzzleDisplayName;
    gameManager.dailyPuzzleIcon = dailyPuzzleIcon;
}

}  // namespace QuillmoorGames::WordGame
