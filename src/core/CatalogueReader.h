#pragma once
// CatalogueReader: the one reader of the level catalogue in scene data, for the game and the board
// tool alike — the category list, each category's name under the catalogue's rules, the levels and
// their words, the daily pool — with the field readers both build on. Every problem becomes one line,
// "<file>: <json path>: <problem>" (just "<json path>: <problem>" without a file name); reading never
// throws on bad data and goes on, so one pass reports every problem. Callers add their own fields
// (the game's shown names and pictures, the tool's designer checks) through the same reader.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelInfo.h"

namespace QuillmoorGames::WordGame {

class CatalogueReader {
  public:
    // The category name of the daily pool's levels; no category of the catalogue may take it.
    static constexpr const char* kDailyPuzzleName = "DailyPuzzle";

    // The board id of a level: the category name, "_", the index; every space becomes "_"
    // (Big Cats, 12 -> Big_Cats_12).
    static std::string FormatBoardId(std::string_view category, int32_t index);

    CatalogueReader(std::string fileName, std::vector<std::string>& errors)
        : file_(std::move(fileName)), errors_(errors) {}

    void Error(const std::string& path, const std::string& problem);
    // False once any problem was reported.
    bool Ok() const { return ok_; }

    // A text field; `required` fields report their absence, optional ones read as "".
    std::string Text(const nlohmann::json& object, const std::string& key, const std::string& path,
                     bool required);
    // A required integer from `minimum` to `maximum`; `minimum` when it is not one.
    int32_t Integer(const nlohmann::json& object, const std::string& key, const std::string& path,
                    int32_t minimum, int32_t maximum);
    // An optional asset path: empty, or a name inside the assets folder.
    std::string Picture(const nlohmann::json& object, const std::string& key, const std::string& path);

    // "categories" of the scene object: the array, or null (reported) when it is missing or no array.
    const nlohmann::json* Categories(const nlohmann::json& scene);
    // The name of the category at `path` under the catalogue's rules: present and a string, not the
    // daily pool's name, made of letters, digits, spaces, "_" and "-" (it becomes board ids, board file
    // names and texts of the save file, which is written without escaping), and neither the name nor
    // the board ids of an earlier category of this reader. Nullopt (reported) otherwise.
    std::optional<std::string> CategoryName(const nlohmann::json& category, const std::string& path);
    // The levels of `list` at `path`: an array of objects, each with "words", an array of words that
    // are valid UTF-8 and pass WordBoard::WordProblem, and an optional "theme" (Theme). An entry that is
    // not such an object is left out; a refused word is left out of its level. Every problem is
    // reported.
    std::vector<LevelInfo> Levels(const nlohmann::json& list, const std::string& path);
    // A level's theme: optional, one line of at most LevelInfo::kMaxThemeCharacters characters, so
    // the clue it becomes always fits its line.
    std::string Theme(const nlohmann::json& level, const std::string& path);
    // The daily pool, "dailyPuzzles": optional (an empty pool), otherwise read like Levels.
    std::vector<LevelInfo> DailyPuzzles(const nlohmann::json& scene);

  private:
    std::string file_;
    std::vector<std::string>& errors_;
    bool ok_ = true;
    std::set<std::string> names_;
    std::set<std::string> idStems_;
};

}  // namespace QuillmoorGames::WordGame
