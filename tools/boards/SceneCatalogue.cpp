/*
 * Turns the JSON text of a scene file into a flat list of levels with board ids and a list of
 * categories, and hands out nothing at all once a problem has been recorded. Load reads the file
 * and passes its text to Parse, which walks the categories in order and then the daily pool. Both
 * go through ReadLevels, which appends to one shared vector. Problems gather in one
 * CatalogueReader, so a bad category does not stop the walk and a single run can report several
 * problems. Parse asks the reader for its verdict only at the end.
 */
#include "SceneCatalogue.h"

#include <nlohmann/json.hpp>
#include <set>

#include "core/CatalogueReader.h"
#include "core/WordBoard.h"
#include "engine/Files.h"

namespace QuillmoorGames::WordGame {
namespace {

using nlohmann::json;

// What the tool asks of a level beyond the catalogue's rules, which the game does not: a designer's
// level has at least one word and no word twice.
void CheckLevel(const json& level, const std::string& at, CatalogueReader& reader) {
    // A level without an array of words has nothing to check here, and no error is added for it.
    if (!level.is_object() || !level.contains("words") || !level["words"].is_array()) return;
    const json& words = level["words"];
    if (words.empty()) reader.Error(at + ".words", "a level needs at least one word");
    std::set<std::string> seen;
    for (size_t w = 0; w < words.size(); ++w) {
        // get<std::string>() throws on a value of another type, so such entries are passed over
        // first.
        if (!words[w].is_string()) continue;
        const std::string text = words[w].get<std::string>();
        // insert reports false for a word already seen, so the error lands on the repeat: for CAT,
        // DOG, CAT it names words[2]. The comparison is exact, so Cat and CAT count as two words.
        if (!seen.insert(text).second)
            reader.Error(at + ".words[" + std::to_string(w) + "]",
                         "\"" + text + "\" appears twice in the level");
    }
}

// The levels of one category (or of the daily pool) with the tool's checks, appended to `out` with
// their ids.
void ReadLevels(const json& list, const std::string& where, const std::string& categoryName,
                CatalogueReader& reader, std::vector<SceneCatalogue::Level>& out) {
    // Called before the array test so that the reader also sees a list of the wrong type. The loop
    // below indexes the raw JSON and needs a real array.
    const std::vector<LevelInfo> levels = reader.Levels(list, where);
    if (!list.is_array()) return;
    for (size_t i = 0; i < list.size(); ++i)
        CheckLevel(list[i], where + "[" + std::to_string(i) + "]", reader);
    // Levels the reader left out shift the rest: the ids would be wrong, and the catalogue is refused
    // anyway.
    if (levels.size() != list.size()) return;
    for (size_t i = 0; i < levels.size(); ++i) {
        SceneCatalogue::Level parsed;
        parsed.id = CatalogueReader::FormatBoardId(categoryName, static_cast<int32_t>(i));
        parsed.category = categoryName;
        parsed.index = static_cast<int32_t>(i);
        parsed.theme = levels[i].theme;
        for (const std::string& text : levels[i].words)
            if (std::optional<std::u16string> word = WordBoard::WordFromUtf8(text))
                parsed.words.push_back(*word);
        out.push_back(std::move(parsed));
    }
}

}  // namespace

std::optional<SceneCatalogue> SceneCatalogue::Load(const std::string& path,
                                                   std::vector<std::string>& errors) {
    const engine::FileText text = engine::ReadFileText(path, engine::kDefaultMaxReadBytes);
    if (!text.Ok()) {
        errors.push_back(path + ": cannot be read (" + text.problem + ")");
        return std::nullopt;
    }
    // Parse gets a list of its own, so that the path is put before its messages only and not
    // before what `errors` already held.
    std::vector<std::string> found;
    std::optional<SceneCatalogue> catalogue = Parse(text.text, found);
    for (const std::string& e : found) errors.push_back(path + ": " + e);
    return catalogue;
}

std::optional<SceneCatalogue> SceneCatalogue::Parse(std::string_view text, std::vector<std::string>& errors) {
    // The last argument turns exceptions off: broken text gives a discarded value, tested next,
    // instead of a throw.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        errors.push_back("not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        errors.push_back("expected a JSON object");
        return std::nullopt;
    }
    CatalogueReader reader("", errors);
    SceneCatalogue catalogue;
    // A null result skips the categories but not the daily pool, whose problems are then still
    // reported in the same run.
    if (const json* categories = reader.Categories(root)) {
        for (size_t c = 0; c < categories->size(); ++c) {
            const std::string at = "categories[" + std::to_string(c) + "]";
            const json& category = (*categories)[c];
            // A category whose name cannot be read is left at that, as its levels' ids are unknown.
            if (!category.is_object() || !category.contains("name") || !category["name"].is_string()) {
                reader.Error(at + ".name", "expected a string");
                continue;
            }
            const std::optional<std::string> name = reader.CategoryName(category, at);
            if (!name) continue;
            if (!category.contains("levelInfos")) {
                reader.Error(at + ".levelInfos", "missing");
                continue;
            }
            ReadLevels(category["levelInfos"], at + ".levelInfos", *name, reader, catalogue.levels_);
            Category info;
            info.name = *name;
            // Taken from the number of categories kept so far, not from `c`, so it matches the
            // entry's index in categories_.
            info.position = static_cast<int32_t>(catalogue.categories_.size());
            // Both texts are optional: a missing or non-string value leaves the field empty and
            // records no error.
            for (auto [key, field] :
                 {std::pair{"displayName", &info.displayName}, {"description", &info.description}})
                if (category.contains(key) && category[key].is_string())
                    *field = category[key].get<std::string>();
            catalogue.categories_.push_back(std::move(info));
        }
    }
    if (root.contains("dailyPuzzles"))
        ReadLevels(root["dailyPuzzles"], "dailyPuzzles", kDailyPuzzleName, reader, catalogue.levels_);
    if (!reader.Ok()) return std::nullopt;
    return catalogue;
}

// Scans in catalogue order and returns null for an unknown id. The pointer leads into levels_, so
// it must not be used after the catalogue is gone.
const SceneCatalogue::Level* SceneCatalogue::Find(std::string_view id) const {
    for (const Level& level : levels_)
        if (level.id == id) return &level;
    return nullptr;
}

}  // namespace QuillmoorGames::WordGame
