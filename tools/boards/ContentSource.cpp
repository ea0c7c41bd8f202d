/*
 * Reads a folder of plain text files into categories and daily puzzles, and writes them into the
 * text of a JSON scene file. Loading gathers problems in the caller's error list and carries on
 * past most of them, so one run can report many; a single problem is still enough for no content
 * to be returned. Each level and puzzle keeps the line number it came from, which later lets a
 * board id be traced back to its place in the text. The scene step changes no files: it takes the
 * old text and returns the new one.
 */
#include "ContentSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/CatalogueReader.h"
#include "engine/Files.h"

namespace QuillmoorGames::WordGame {
namespace {

namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

// Carriage returns are stripped as well, so files with Windows line endings read the same as
// others. Text of nothing but blanks gives an empty string.
std::string Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// The lines of a file without comments, numbered from 1; blank ones are left out.
bool ReadLines(const fs::path& path, std::vector<std::pair<int, std::string>>& lines,
               std::vector<std::string>& errors) {
    const engine::FileText text = engine::ReadFileText(path.string(), engine::kDefaultMaxReadBytes);
    if (!text.Ok()) {
        errors.push_back(path.string() + ": cannot be read");
        return false;
    }
    std::istringstream in(text.text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The cut is made at the first "#" wherever it stands, so no value, not even a
        // description, can contain one. Without a "#", `find` gives npos and `substr` keeps the
        // whole line. The number counts skipped lines too and so matches what an editor shows.
        std::string text = Trim(line.substr(0, line.find('#')));
        if (!text.empty()) lines.emplace_back(number, std::move(text));
    }
    return true;
}

// Splits a level line into its words; each is capital letters A-Z, none twice.
bool ReadWords(std::string_view text, const std::string& where, std::vector<std::string>& words,
               std::vector<std::string>& errors) {
    std::istringstream in{std::string(text)};
    std::string word;
    std::set<std::string> seen;
    bool ok = true;
    // A bad or repeated word does not stop the loop, so every problem on the line is reported. The
    // word is stored all the same, which keeps the "at least one word" message for lines that hold
    // none.
    while (in >> word) {
        if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            errors.push_back(where + ": \"" + word + "\" is not a word of capital letters A-Z");
            ok = false;
        } else if (!seen.insert(word).second) {
            errors.push_back(where + ": \"" + word + "\" appears twice in the level");
            ok = false;
        }
        words.push_back(word);
    }
    if (words.empty()) {
        errors.push_back(where + ": a level needs at least one word");
        ok = false;
    }
    return ok;
}

// Returns false when anything was reported for this file, but reads on to the end first, so
// `category` may be partly filled and is only fit for use after true.
bool ReadCategory(const fs::path& path, ContentSource::Category& category, std::vector<std::string>& errors) {
    std::vector<std::pair<int, std::string>> lines;
    if (!ReadLines(path, lines, errors)) return false;
    category.file = path.string();
    bool ok = true;
    // The pointers lead into the caller's `category`, so reading a field is a lookup by key
    // followed by a write through the pointer. A new field needs an entry here and its name in the
    // message for unknown fields.
    std::map<std::string, std::string*> fields = {{"name", &category.name},
                                                  {"displayName", &category.displayName},
                                                  {"description", &category.description},
                                                  {"art", &category.art}};
    for (const auto& [number, text] : lines) {
        const std::string where = path.string() + ":" + std::to_string(number);
        const size_t colon = text.find(':');
        // The colon alone tells a field from a level. Only the first one splits the line, so a
        // description may contain more of them.
        if (colon == std::string::npos) {
            std::vector<std::string> words;
            // `ReadWords` stands before `&& ok` so that it still runs after an earlier failure;
            // the other way round, later levels would be neither read nor checked.
            ok = ReadWords(text, where, words, errors) && ok;
            // The level and its line number are pushed together, even for a faulty level, so that
            // one index fits both vectors.
            category.levels.push_back(std::move(words));
            category.levelLines.push_back(number);
            continue;
        }
        const std::string key = Trim(text.substr(0, colon));
        const auto field = fields.find(key);
        if (field == fields.end()) {
            errors.push_back(where + ": unknown field \"" + key +
                             "\" (expected name, displayName, description or art)");
            // "Given twice" means a value is already there: a key left blank the first time can
            // still be filled by a later line.
            ok = false;
        } else if (!field->second->empty()) {
            errors.push_back(where + ": \"" + key + "\" is given twice");
            ok = false;
        } else {
            *field->second = Trim(text.substr(colon + 1));
        }
    }
    // This also catches a field whose line is there but has nothing after the colon.
    for (const auto& [key, value] : fields)
        if (value->empty()) {
            errors.push_back(path.string() + ": \"" + key + ":\" is missing");
            ok = false;
        }
    // The art name becomes part of picture paths, hence the narrow character set. An empty name
    // passes this test, having been reported as missing just above.
    const bool artOk = std::all_of(category.art.begin(), category.art.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (!artOk) {
        errors.push_back(path.string() + ": art \"" + category.art +
                         "\" must be lower-case letters, digits, \"_\" and \"-\"");
        ok = false;
    }
    if (category.levels.empty()) {
        errors.push_back(path.string() + ": the category has no levels");
        ok = false;
    }
    return ok;
}

// Dumping the text as a JSON value adds the quotes and escapes quotes, backslashes and control
// characters inside it.
std::string Quote(const std::string& text) {
    return ordered_json(text).dump();
}

std::string WordsJson(const std::vector<std::string>& words) {
    std::string out = "[";
    for (size_t i = 0; i < words.size(); ++i) out += (i ? ", " : "") + Quote(words[i]);
    return out + "]";
}

// Re-indents a value dumped with one space per level so it sits at `depth` inside the file.
std::string Indented(const ordered_json& value, int depth) {
    // JSON escapes line breaks inside strings, so each newline in the dump is layout and the added
    // spaces cannot alter a value. The first line gets none because it follows its key.
    std::string text = value.dump(1);
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n') out += std::string(size_t(depth), ' ');
    }
    return out;
}

}  // namespace

std::optional<ContentSource> ContentSource::Load(const std::string& folder,
                                                 std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success is judged by whether it grew, not by
    // whether it is empty.
    const size_t before = errors.size();
    ContentSource content;
    const fs::path root(folder);
    std::vector<std::pair<int, std::string>> order;
    if (!ReadLines(root / "catalogue.txt", order, errors)) return std::nullopt;
    std::set<std::string> files, names;
    for (const auto& [number, file] : order) {
        const std::string where = (root / "catalogue.txt").string() + ":" + std::to_string(number);
        // The name is checked before a path is built from it. With neither dots nor slashes
        // allowed, it can only name a file directly inside `categories`.
        const bool safe = !file.empty() && std::all_of(file.begin(), file.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        });
        if (!safe) {
            errors.push_back(where + ": \"" + file +
                             "\" must be lower-case letters, digits, \"_\" and \"-\"");
            continue;
        }
        // The name is recorded before the file is read, so a listed file that fails to load is not
        // reported again as unlisted by the folder scan below.
        if (!files.insert(file).second) {
            errors.push_back(where + ": \"" + file + "\" is listed twice");
            continue;
        }
        Category category;
        if (!ReadCategory(root / "categories" / (file + ".txt"), category, errors)) continue;
        if (!names.insert(category.name).second) {
            errors.push_back(category.file + ": the name \"" + category.name +
                             "\" is used by another category");
            continue;
        }
        content.categories_.push_back(std::move(category));
    }
    // With the error code, a `categories` folder that cannot be opened gives an empty loop instead
    // of an exception.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / "categories", ec)) {
        const fs::path& p = entry.path();
        if (p.extension() == ".txt" && !files.count(p.stem().string()))
            errors.push_back(p.string() + ": not listed in catalogue.txt");
    }

    std::vector<std::pair<int, std::string>> daily;
    content.dailyFile_ = (root / "daily.txt").string();
    if (ReadLines(root / "daily.txt", daily, errors)) {
        for (const auto& [number, text] : daily) {
            const std::string where = (root / "daily.txt").string() + ":" + std::to_string(number);
            const size_t colon = text.find(':');
            Daily puzzle;
            puzzle.line = number;
            // The theme ends at the first colon: "Rainy Day: RAIN BOOTS" gives the theme "Rainy
            // Day" and two words. A line that starts with the colon has no theme and is refused.
            if (colon == std::string::npos || Trim(text.substr(0, colon)).empty()) {
                errors.push_back(where + ": expected \"Theme: WORD WORD ...\"");
                continue;
            }
            puzzle.theme = Trim(text.substr(0, colon));
            if (ReadWords(text.substr(colon + 1), where, puzzle.words, errors))
                content.daily_.push_back(std::move(puzzle));
        }
    }
    // Categories and puzzles that failed were left out above, so content is returned only if
    // nothing was reported; otherwise it could be silently incomplete.
    if (errors.size() != before) return std::nullopt;
    return content;
}

std::map<std::string, std::string> ContentSource::Locations() const {
    std::map<std::string, std::string> out;
    auto id = [](const std::string& name, size_t index) {
        return CatalogueReader::FormatBoardId(name, static_cast<int32_t>(index));
    };
    for (const Category& category : categories_) {
        out[category.name] = category.file;
        for (size_t i = 0; i < category.levelLines.size(); ++i)
            out[id(category.name, i)] = category.file + ":" + std::to_string(category.levelLines[i]);
    }
    for (size_t i = 0; i < daily_.size(); ++i)
        out[id(CatalogueReader::kDailyPuzzleName, i)] = dailyFile_ + ":" + std::to_string(daily_[i].line);
    return out;
}

std::optional<std::string> ContentSource::ApplyToScene(std::string_view sceneText, std::string& error) const {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    // The ordered type keeps the keys in file order, which the rebuilt scene relies on.
    const ordered_json scene = ordered_json::parse(sceneText.begin(), sceneText.end(), nullptr, false);
    if (scene.is_discarded() || !scene.is_object()) {
        error = "the scene file is not a JSON object";
        return std::nullopt;
    }
    // The two sections are put together by hand so that each level or puzzle takes one line; an
    // indented dump would give every word its own. Commas are therefore placed by hand as well,
    // after each entry but the last.
    std::string categories = "[\n";
    for (size_t c = 0; c < categories_.size(); ++c) {
        const Category& category = categories_[c];
        categories += "  {\n";
        categories += "   \"name\": " + Quote(category.name) + ",\n";
        categories += "   \"displayName\": " + Quote(category.displayName) + ",\n";
        categories += "   \"description\": " + Quote(category.description) + ",\n";
        categories += "   \"icon\": " + Quote("art/icons/" + category.art + ".svg") + ",\n";
        categories += "   \"item_bg\": " + Quote("art/rows/" + category.art + ".svg") + ",\n";
        categories += "   \"icon_arrow\": \"art/arrow.svg\",\n";
        categories += "   \"cat_icon\": " + Quote("art/cats/" + category.art + ".svg") + ",\n";
        categories += "   \"levelInfos\": [\n";
        for (size_t i = 0; i < category.levels.size(); ++i)
            categories += "    {\"words\": " + WordsJson(category.levels[i]) + "}" +
                          (i + 1 < category.levels.size() ? ",\n" : "\n");
        categories += "   ]\n  }";
        categories += c + 1 < categories_.size() ? ",\n" : "\n";
    }
    categories += " ]";
    std::string daily = "[\n";
    for (size_t i = 0; i < daily_.size(); ++i)
        daily += "  {\"theme\": " + Quote(daily_[i].theme) + ", \"words\": " + WordsJson(daily_[i].words) +
                 "}" + (i + 1 < daily_.size() ? ",\n" : "\n");
    daily += " ]";

    // Every other section as it was, in its place; the two built ones where they stood, or at the end.
    std::vector<std::pair<std::string, std::string>> sections;
    // A built section takes the place of the old one at the same position, and the old value is
    // dropped whole, including anything added to it by hand.
    for (const auto& [key, value] : scene.items()) {
        if (key == "categories")
            sections.emplace_back(key, categories);
        else if (key == "dailyPuzzles")
            sections.emplace_back(key, daily);
        else
            sections.emplace_back(key, Indented(value, 1));
    }
    // A scene with neither key gets both at its end, categories first, so the list written below
    // is never empty.
    if (!scene.contains("categories")) sections.emplace_back("categories", categories);
    if (!scene.contains("dailyPuzzles")) sections.emplace_back("dailyPuzzles", daily);
    std::string out = "{\n";
    for (size_t i = 0; i < sections.size(); ++i)
        out += " " + Quote(sections[i].first) + ": " + sections[i].second +
               (i + 1 < sections.size() ? ",\n" : "\n");
    return out + "}\n";
}

}  // namespace QuillmoorGames::WordGame
