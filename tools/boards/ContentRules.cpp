#include "ContentRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {
namespace {

std::string Utf8(const std::u16string& word) {
    return WordBoard::WordToUtf8(word).value_or("?");
}

bool IsVowel(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

int64_t Letters(const SceneCatalogue::Level& level) {
    int64_t total = 0;
    for (const std::u16string& w : level.words) total += int64_t(w.size());
    return total;
}

struct Category {
    std::string name;
    std::vector<const SceneCatalogue::Level*> levels;
};

}  // namespace

int32_t ContentRules::SideFor(int64_t letters) {
    return static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(letters))));
}

bool ContentRules::IsDerivedForm(std::string_view base, std::string_view other) {
    if (base.size() < 2 || other.size() < base.size()) return false;
    const std::string_view stem = base.substr(0, base.size() - 1);
    const char last = base.back();
    std::vector<std::string> forms;
    for (const char* ending : {"S", "ES", "Y", "ER", "ED", "ING", "LY", "EN"})
        forms.push_back(std::string(base) + ending);
    if (last == 'E') {  // ICE/ICY, BREEZE/BREEZY, SKATE/SKATING, BAKE/BAKER, BAKE/BAKED
        for (const char* ending : {"Y", "ING"}) forms.push_back(std::string(stem) + ending);
        for (const char* ending : {"R", "D"}) forms.push_back(std::string(base) + ending);
    }
    if (last == 'Y' && !IsVowel(stem.empty() ? 'A' : stem.back()))  // BERRY/BERRIES, DAISY/DAISIES
        for (const char* ending : {"IES", "IER", "IED", "ILY"}) forms.push_back(std::string(stem) + ending);
    const bool doubles = base.size() >= 3 && !IsVowel(last) && last != 'W' && last != 'X' && last != 'Y' &&
                         IsVowel(base[base.size() - 2]) && !IsVowel(base[base.size() - 3]);
    if (doubles)  // FOG/FOGGY, SWIM/SWIMMER, RUN/RUNNING
        for (const char* ending : {"Y", "ER", "ED", "ING"})
            forms.push_back(std::string(base) + last + ending);
    if (EndsWith(base, "F") || EndsWith(base, "FE")) {  // LEAF/LEAVES, KNIFE/KNIVES
        const std::string_view root = base.substr(0, base.size() - (EndsWith(base, "FE") ? 2 : 1));
        forms.push_back(std::string(root) + "VES");
    }
    return std::find(forms.begin(), forms.end(), other) != forms.end();
}

std::vector<std::string> ContentRules::Check(const SceneCatalogue& catalogue, const WordList* words) {
    std::vector<std::string> problems;
    auto problem = [&problems](const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    };

    std::vector<Category> categories;
    std::vector<const SceneCatalogue::Level*> daily;
    for (const SceneCatalogue::Level& level : catalogue.Levels()) {
        if (level.category == SceneCatalogue::kDailyPuzzleName) {
            daily.push_back(&level);
            continue;
        }
        if (categories.empty() || categories.back().name != level.category)
            categories.push_back(Category{level.category, {}});
        categories.back().levels.push_back(&level);
    }

    // Every word: letters, length, and the word lists.
    std::set<std::string> used;
    std::set<std::string> refused;
    for (const SceneCatalogue::Level& level : catalogue.Levels()) {
        for (const std::u16string& wide : level.words) {
            const std::string word = Utf8(wide);
            const bool letters =
                std::all_of(wide.begin(), wide.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
            if (!letters) {
                problem(level.id, "\"" + word + "\" has characters other than the capital letters A-Z");
                continue;
            }
            if (int32_t(wide.size()) < kShortestWord || int32_t(wide.size()) > kLongestWord)
                problem(level.id, "\"" + word + "\" has " + std::to_string(wide.size()) +
                                      " letters; words have " + std::to_string(kShortestWord) + " to " +
                                      std::to_string(kLongestWord));
            used.insert(word);
            if (words && !words->Contains(word) && refused.insert(word).second)
                problem(level.id, "\"" + word + "\" is not in the word lists nor in the allow-list");
        }
    }
    if (words) {
        for (const auto& [word, at] : words->AllowedWords()) {
            if (words->InDictionary(word))
                problem(at, "\"" + word + "\" is in the word lists already: drop it from the allow-list");
            else if (!used.count(word))
                problem(at, "\"" + word + "\" is not used by any level: drop it from the allow-list");
        }
    }

    // No word in two categories; no plural or derived sibling within one.
    std::map<std::string, std::string> home;  // word -> first category and board id that has it
    for (const Category& category : categories) {
        std::map<std::string, std::string> own;  // word -> first board id in this category
        for (const SceneCatalogue::Level* level : category.levels)
            for (const std::u16string& wide : level->words) own.emplace(Utf8(wide), level->id);
        for (const auto& [word, id] : own) {
            const auto [at, inserted] = home.emplace(word, category.name + " (" + id + ")");
            if (!inserted)
                problem(id, "\"" + word + "\" is also in the category " + at->second +
                                "; a word belongs to one category");
        }
        for (const auto& [base, baseId] : own)
            for (const auto& [other, otherId] : own)
                if (IsDerivedForm(base, other))
                    problem(otherId, "\"" + other + "\" is a form of \"" + base + "\" (" + baseId +
                                         ") in the same category");
    }

    // Boards grow: within a category, and from one category to the next.
    int32_t previousLargest = 0;
    std::string previousName;
    std::map<int32_t, std::set<std::string>> categoryWordsBySide;
    for (const Category& category : categories) {
        int32_t side = 0;
        std::map<int32_t, size_t> mostWords;  // per side, the most words a level of it has so far
        for (const SceneCatalogue::Level* level : category.levels) {
            const int32_t n = SideFor(Letters(*level));
            for (const std::u16string& w : level->words) categoryWordsBySide[n].insert(Utf8(w));
            if (level->index == 0 && n != kFirstSide)
                problem(level->id, "the first level of a category is a " + std::to_string(kFirstSide) +
                                       " x " + std::to_string(kFirstSide) + " board, not " +
                                       std::to_string(n) + " x " + std::to_string(n));
            if (n > kLargestSide)
                problem(level->id, std::to_string(Letters(*level)) + " letters need a " + std::to_string(n) +
                                       " x " + std::to_string(n) + " board; the largest is " +
                                       std::to_string(kLargestSide) + " x " + std::to_string(kLargestSide));
            if (n < side)
                problem(level->id, "a " + std::to_string(n) + " x " + std::to_string(n) + " board after a " +
                                       std::to_string(side) + " x " + std::to_string(side) +
                                       " one; boards grow within a category");
            for (const auto& [smaller, count] : mostWords)
                if (smaller < n && level->words.size() < count) {
                    problem(level->id, std::to_string(level->words.size()) + " words on a " +
                                           std::to_string(n) + " x " + std::to_string(n) +
                                           " board, fewer than a smaller board of the category has (" +
                                           std::to_string(count) + ")");
                    break;
                }
            size_t& most = mostWords[n];
            most = std::max(most, level->words.size());
            side = std::max(side, n);
        }
        if (side < previousLargest)
            problem(category.name,
                    "its largest board is " + std::to_string(side) + " x " + std::to_string(side) +
                        ", smaller than the " + std::to_string(previousLargest) + " x " +
                        std::to_string(previousLargest) + " of " + previousName + " before it");
        if (side >= previousLargest) {
            previousLargest = side;
            previousName = category.name;
        }
    }

    // The daily pool: medium boards, each its own, away from the categories' words of its size.
    std::map<std::set<std::u16string>, std::string> seenSets;
    std::map<std::string, std::string> seenThemes;
    for (const SceneCatalogue::Level* level : daily) {
        const int64_t letters = Letters(*level);
        if (letters < kDailyFewestLetters || letters > kDailyMostLetters)
            problem(level->id, std::to_string(letters) + " letters; daily puzzles have " +
                                   std::to_string(kDailyFewestLetters) + " to " +
                                   std::to_string(kDailyMostLetters));
        const std::set<std::u16string> set(level->words.begin(), level->words.end());
        const auto [sameSet, newSet] = seenSets.emplace(set, level->id);
        if (!newSet) problem(level->id, "the same words as " + sameSet->second);
        if (!level->theme.empty()) {
            const auto [sameTheme, newTheme] = seenThemes.emplace(level->theme, level->id);
            if (!newTheme)
                problem(level->id, "the theme \"" + level->theme + "\" is also " + sameTheme->second);
        }
        const int32_t n = SideFor(letters);
        for (const std::u16string& wide : level->words) {
            const std::string word = Utf8(wide);
            if (categoryWordsBySide[n].count(word))
                problem(level->id, "\"" + word + "\" is in a " + std::to_string(n) + " x " +
                                       std::to_string(n) +
                                       " category level too; daily puzzles use other words");
            for (const std::u16string& other : level->words)
                if (IsDerivedForm(word, Utf8(other)))
                    problem(level->id, "\"" + Utf8(other) + "\" is a form of \"" + word + "\"");
        }
    }
    return problems;
}

}  // namespace QuillmoorGames::WordGame
