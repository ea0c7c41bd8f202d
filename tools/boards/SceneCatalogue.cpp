#include "SceneCatalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

// Ids become file names and the first field of board files: keep them to a safe set of characters.
bool IsSafeId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool ReadLevels(const json& list, const std::string& where, const std::string& categoryName,
                std::vector<SceneCatalogue::Level>& out, std::vector<std::string>& errors) {
    if (!list.is_array()) {
        errors.push_back(where + ": expected an array of levels");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const json& level = list[i];
        if (!level.is_object() || !level.contains("words") || !level["words"].is_array()) {
            errors.push_back(at + ".words: expected an array of words");
            ok = false;
            continue;
        }
        const json& words = level["words"];
        if (words.empty()) {
            errors.push_back(at + ".words: a level needs at least one word");
            ok = false;
        }
        SceneCatalogue::Level parsed;
        parsed.id = SceneCatalogue::FormatBoardId(categoryName, static_cast<int32_t>(i));
        parsed.category = categoryName;
        parsed.index = static_cast<int32_t>(i);
        if (level.contains("theme")) {
            if (level["theme"].is_string())
                parsed.theme = level["theme"].get<std::string>();
            else {
                errors.push_back(at + ".theme: expected a string");
                ok = false;
            }
        }
        std::set<std::u16string> seen;
        for (size_t w = 0; w < words.size(); ++w) {
            const std::string wat = at + ".words[" + std::to_string(w) + "]";
            if (!words[w].is_string()) {
                errors.push_back(wat + ": expected a string");
                ok = false;
                continue;
            }
            const std::string text = words[w].get<std::string>();
            const std::optional<std::u16string> word = WordBoard::WordFromUtf8(text);
            if (!word) {
                errors.push_back(wat + ": not valid UTF-8");
                ok = false;
            } else if (std::optional<std::string> problem = WordBoard::WordProblem(*word)) {
                errors.push_back(wat + ": \"" + text + "\" " + *problem);
                ok = false;
            } else if (!seen.insert(*word).second) {
                errors.push_back(wat + ": \"" + text + "\" appears twice in the level");
                ok = false;
            } else {
                parsed.words.push_back(*word);
            }
        }
        out.push_back(std::move(parsed));
    }
    return ok;
}

}  // namespace

std::string SceneCatalogue::FormatBoardId(std::string_view category, int32_t index) {
    std::string id = std::string(category) + "_" + std::to_string(index);
    for (char& c : id)
        if (c == ' ') c = '_';
    return id;
}

std::optional<SceneCatalogue> SceneCatalogue::Load(const std::string& path,
                                                   std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> found;
    std::optional<SceneCatalogue> catalogue = Parse(text.str(), found);
    for (const std::string& e : found) errors.push_back(path + ": " + e);
    return catalogue;
}

std::optional<SceneCatalogue> SceneCatalogue::Parse(std::string_view text, std::vector<std::string>& errors) {
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        errors.push_back("not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        errors.push_back("expected a JSON object");
        return std::nullopt;
    }
    if (!root.contains("categories")) {
        errors.push_back("categories: missing");
        return std::nullopt;
    }
    const json& categories = root["categories"];
    if (!categories.is_array()) {
        errors.push_back("categories: expected an array");
        return std::nullopt;
    }

    SceneCatalogue catalogue;
    bool ok = true;
    std::set<std::string> names;
    for (size_t c = 0; c < categories.size(); ++c) {
        const std::string at = "categories[" + std::to_string(c) + "]";
        const json& category = categories[c];
        if (!category.is_object() || !category.contains("name") || !category["name"].is_string()) {
            errors.push_back(at + ".name: expected a string");
            ok = false;
            continue;
        }
        const std::string name = category["name"].get<std::string>();
        const std::string idStem = FormatBoardId(name, 0);
        if (name == kDailyPuzzleName) {
            errors.push_back(at + ".name: \"" + name + "\" is reserved for the daily puzzle");
            ok = false;
            continue;
        }
        if (!IsSafeId(idStem)) {
            errors.push_back(at + ".name: \"" + name +
                             "\" must be made of letters, digits, spaces, \"_\" and \"-\" only");
            ok = false;
            continue;
        }
        if (!names.insert(idStem.substr(0, idStem.size() - 2)).second) {
            errors.push_back(at + ".name: \"" + name + "\" gives the same board ids as an earlier category");
            ok = false;
            continue;
        }
        if (!category.contains("levelInfos")) {
            errors.push_back(at + ".levelInfos: missing");
            ok = false;
            continue;
        }
        ok = ReadLevels(category["levelInfos"], at + ".levelInfos", name, catalogue.levels_, errors) && ok;
        Category info;
        info.name = name;
        info.position = static_cast<int32_t>(catalogue.categories_.size());
        for (auto [key, field] :
             {std::pair{"displayName", &info.displayName}, {"description", &info.description}})
            if (category.contains(key) && category[key].is_string())
                *field = category[key].get<std::string>();
        catalogue.categories_.push_back(std::move(info));
    }
    if (root.contains("dailyPuzzles"))
        ok = ReadLevels(root["dailyPuzzles"], "dailyPuzzles", kDailyPuzzleName, catalogue.levels_, errors) &&
             ok;
    if (!ok) return std::nullopt;
    return catalogue;
}

const SceneCatalogue::Level* SceneCatalogue::Find(std::string_view id) const {
    for (const Level& level : levels_)
        if (level.id == id) return &level;
    return nullptr;
}

}  // namespace QuillmoorGames::WordGame
