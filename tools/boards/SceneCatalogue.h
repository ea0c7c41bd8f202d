#pragma once
// SceneCatalogue: the levels of the scene file's catalogue and daily pool, as the board tool needs
// them: each level's board id and words. Read with the game's CatalogueReader, so the tool accepts
// the catalogue the game does, plus the designer checks the game leaves out (a level has words, none
// twice); every problem names its field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CatalogueReader.h"

namespace QuillmoorGames::WordGame {

class SceneCatalogue {
  public:
    struct Level {
        std::string id;        // CatalogueReader::FormatBoardId of the category and index
        std::string category;  // the category's name, or "DailyPuzzle" for the daily pool
        int32_t index = 0;     // position in its category's levels (or in the pool)
        std::string theme;     // a daily puzzle's theme as the designer named it; may be empty
        std::vector<std::u16string> words;
    };

    struct Category {
        std::string name;
        std::string displayName;  // what players see; may be empty in hand-made scenes
        std::string description;
        int32_t position = 0;  // in the catalogue, from 0
    };

    static constexpr const char* kDailyPuzzleName = CatalogueReader::kDailyPuzzleName;

    // Reads the scene file at `path`. On failure returns nullopt and appends one line per problem.
    static std::optional<SceneCatalogue> Load(const std::string& path, std::vector<std::string>& errors);
    static std::optional<SceneCatalogue> Parse(std::string_view json, std::vector<std::string>& errors);

    // Categories' levels in catalogue order, then the daily pool.
    const std::vector<Level>& Levels() const { return levels_; }
    const Level* Find(std::string_view id) const;
    // The categories in catalogue order (the daily pool is not one of them).
    const std::vector<Category>& Categories() const { return categories_; }

  private:
    std::vector<Level> levels_;
    std::vector<Category> categories_;
};

}  // namespace QuillmoorGames::WordGame
