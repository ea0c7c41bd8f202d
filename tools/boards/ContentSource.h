#pragma once
// ContentSource: the catalogue as designers write it, in plain text files that the scene file's
// `categories` and `dailyPuzzles` are built from.
//
//   <folder>/catalogue.txt          the categories in display order: one category file name a line
//   <folder>/categories/<file>.txt  "name:", "displayName:", "description:" and "art:" lines, then one
//                                   level a line, its words separated by spaces
//   <folder>/daily.txt              one daily puzzle a line: "Theme: WORD WORD ..."
//
// In every file "#" starts a comment and blank lines are skipped. The art name picks the category's
// pictures (art/icons/<art>.svg, art/rows/<art>.svg, art/cats/<art>.svg).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmoorGames::WordGame {

class ContentSource {
  public:
    struct Category {
        std::string file;  // where it was read, for messages
        std::string name;
        std::string displayName;
        std::string description;
        std::string art;
        std::vector<std::vector<std::string>> levels;
        std::vector<int> levelLines;  // the line of each level in `file`
    };
    struct Daily {
        std::string theme;
        std::vector<std::string> words;
        int line = 0;  // in daily.txt
    };

    // Reads the folder. On failure returns nullopt and appends one "<file>:<line>: <problem>" each.
    static std::optional<ContentSource> Load(const std::string& folder, std::vector<std::string>& errors);

    // The scene file's text with its `categories` and `dailyPuzzles` replaced by this content; every
    // other section keeps its values and order. Nullopt with `error` set when the scene does not parse.
    std::optional<std::string> ApplyToScene(std::string_view sceneText, std::string& error) const;

    // Where each level was written, by board id: "<file>:<line>".
    std::map<std::string, std::string> Locations() const;

    const std::vector<Category>& Categories() const { return categories_; }
    const std::vector<Daily>& DailyPuzzles() const { return daily_; }

  private:
    std::vector<Category> categories_;
    std::vector<Daily> daily_;
    std::string dailyFile_;
};

}  // namespace QuillmoorGames::WordGame
