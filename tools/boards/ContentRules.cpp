#include "ContentRules.h"

#include <algorithm>
#include <map>
#include <optional>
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

int32_t ContentRules::StartSide(const Limits& limits, int32_t position) {
    int32_t side = 3;
    for (const auto& [from, least] : limits.startSides)
        if (position >= from) side = least;
    return side;
}

int32_t ContentRules::RepeatedLetters(std::string_view word) {
    const std::set<char> distinct(word.begin(), word.end());
    return int32_t(word.size()) - int32_t(distinct.size());
}

std::vector<std::string> ContentRules::TextWords(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : std::string(text) + " ") {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') {
            word += c;
        } else if (c == '\'' && !word.empty()) {
            continue;  // "Pirate's" reads as PIRATES
        } else if (!word.empty()) {
            out.push_back(word);
            word.clear();
        }
    }
    return out;
}

std::vector<std::string> ContentRules::Check(const SceneCatalogue& catalogue, const WordList* words,
                                             const ContentLists* lists) {
    return Check(catalogue, words, lists, Limits());
}

std::vector<std::string> ContentRules::Check(const SceneCatalogue& catalogue, const WordList* words,
                                             const ContentLists* lists, const Limits& limits) {
    std::vector<std::string> problems;
    auto problem = [&problems](const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    };
    auto quoted = [](const std::string& word) { return "\"" + word + "\""; };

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
    std::map<std::string, const SceneCatalogue::Category*> infos;
    for (const SceneCatalogue::Category& info : catalogue.Categories()) infos[info.name] = &info;

    // One English: British spellings and words, in answers and in what players read.
    auto britishProblem = [&](const std::string& word) -> std::optional<std::string> {
        if (!lists) return std::nullopt;
        if (const auto at = lists->British().find(word); at != lists->British().end())
            return quoted(word) + " is British English; the US word is " + at->second.other;
        if (lists->BritishSpelling(word)) {
            const std::optional<std::string> us = lists->UsSpelling(word);
            return quoted(word) + " is a British spelling" + (us ? "; the US spelling is " + *us : "");
        }
        return std::nullopt;
    };
    auto checkText = [&](const std::string& where, const std::string& field, const std::string& text) {
        for (const std::string& word : TextWords(text))
            if (const std::optional<std::string> p = britishProblem(word)) problem(where, field + ": " + *p);
    };
    for (const SceneCatalogue::Category& info : catalogue.Categories()) {
        checkText(info.name, "the shown name", info.displayName);
        checkText(info.name, "the description", info.description);
    }
    for (const SceneCatalogue::Level* level : daily) checkText(level->id, "the theme", level->theme);

    // Every word: letters, length, the word lists, and the reviewed lists.
    std::set<std::string> used;
    std::set<std::string> reported;  // a word's problem with the lists is told once, at its first use
    for (const SceneCatalogue::Level& level : catalogue.Levels()) {
        for (const std::u16string& wide : level.words) {
            const std::string word = Utf8(wide);
            const bool letters =
                std::all_of(wide.begin(), wide.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
            if (!letters) {
                problem(level.id, quoted(word) + " has characters other than the capital letters A-Z");
                continue;
            }
            if (int32_t(wide.size()) < kShortestWord || int32_t(wide.size()) > kLongestWord)
                problem(level.id, quoted(word) + " has " + std::to_string(wide.size()) +
                                      " letters; words have " + std::to_string(kShortestWord) + " to " +
                                      std::to_string(kLongestWord));
            used.insert(word);
            if (!reported.insert(word).second) continue;
            const std::optional<std::string> british = britishProblem(word);
            if (british) problem(level.id, *british);
            if (words && !words->Contains(word) && !british)
                problem(level.id, quoted(word) + " is not in the word lists nor in the allow-list");
            if (!lists) continue;
            if (const auto at = lists->Trademarks().find(word); at != lists->Trademarks().end())
                problem(level.id,
                        quoted(word) + " is a trademark; use a generic word (" + at->second.other + ")");
            if (const auto at = lists->Gendered().find(word); at != lists->Gendered().end())
                problem(level.id, quoted(word) + " is a gendered title; use the neutral one (" +
                                      at->second.other + ")");
            const std::vector<std::string> screened = lists->ScreenedInside(word);
            if (!screened.empty() && !lists->Exceptions().count(word))
                problem(level.id,
                        quoted(word) + " holds the screened word " + screened.front() +
                            "; choose another word (an innocent one goes into screen_exceptions.txt "
                            "with its reason)");
        }
    }
    if (words) {
        for (const auto& [word, at] : words->AllowedWords()) {
            if (words->InDictionary(word))
                problem(at, quoted(word) + " is in the word lists already: drop it from the allow-list");
            else if (!used.count(word))
                problem(at, quoted(word) + " is not used by any level: drop it from the allow-list");
        }
    }
    if (lists && lists->HasScowl()) {
        for (const auto& [word, entry] : lists->CommonAllowed()) {
            if (lists->CommonInScowl(word))
                problem(entry.at,
                        quoted(word) + " is in SCOWL's common sizes already: drop it from common_words.txt");
            else if (!used.count(word))
                problem(entry.at, quoted(word) + " is not used by any level: drop it from common_words.txt");
        }
    }

    // Per board: no word inside another, none beside what it is made from, small boards without
    // words of many repeated letters.
    for (const SceneCatalogue::Level& level : catalogue.Levels()) {
        std::vector<std::string> own;
        for (const std::u16string& wide : level.words) own.push_back(Utf8(wide));
        const int32_t side = WordBoard::SideFor(Letters(level));
        for (const std::string& a : own) {
            for (const std::string& b : own)
                if (a != b && b.find(a) != std::string::npos)
                    problem(level.id, quoted(a) + " is inside " + quoted(b) + " on the same board");
            if (lists)
                if (const auto at = lists->SourcePairs().find(a);
                    at != lists->SourcePairs().end() && std::count(own.begin(), own.end(), at->second.other))
                    problem(level.id, quoted(a) + " is made from " + quoted(at->second.other) +
                                          ", which is on the same board");
            if (side <= limits.smallSide && RepeatedLetters(a) >= limits.manyRepeats)
                problem(level.id, quoted(a) + " repeats " + std::to_string(RepeatedLetters(a)) +
                                      " letters; such words go on boards larger than " +
                                      std::to_string(limits.smallSide) + " x " +
                                      std::to_string(limits.smallSide));
        }
    }

    // Categories: one home per word, forms, own name, vocabulary, new words, common words first.
    std::map<std::string, std::string> home;  // word -> first category and board id that has it
    std::set<std::string> labels;             // every category's whole name and shown name
    auto whole = [](const std::string& text) {
        std::string out;
        for (const std::string& w : TextWords(text)) out += w;
        return out;
    };
    for (const SceneCatalogue::Category& info : catalogue.Categories()) {
        labels.insert(whole(info.name));
        labels.insert(whole(info.displayName));
    }
    size_t categoryLevels = 0;
    for (const Category& category : categories) {
        categoryLevels += category.levels.size();
        const SceneCatalogue::Category* info = infos.count(category.name) ? infos[category.name] : nullptr;
        std::set<std::string> ownLabels;
        for (const std::string& w : TextWords(category.name)) ownLabels.insert(w);
        if (info)
            for (const std::string& w : TextWords(info->displayName)) ownLabels.insert(w);

        std::map<std::string, std::string> own;  // word -> first board id in this category
        for (const SceneCatalogue::Level* level : category.levels)
            for (const std::u16string& wide : level->words) own.emplace(Utf8(wide), level->id);
        for (const auto& [word, id] : own) {
            const auto [at, inserted] = home.emplace(word, category.name + " (" + id + ")");
            if (!inserted)
                problem(id, quoted(word) + " is also in the category " + at->second +
                                "; a word belongs to one category");
            bool label = labels.count(word) > 0;
            for (const std::string& l : ownLabels)
                label = label || IsDerivedForm(word, l) || IsDerivedForm(l, word);
            if (label) problem(id, quoted(word) + " is a category's name; a label is never an answer");
            if (lists && lists->Closed().count(category.name) &&
                !lists->Closed().at(category.name).count(word))
                problem(id, quoted(word) + " is not on the list of " + category.name +
                                " (content/lists/closed/" + category.name + ".txt)");
        }
        for (const auto& [base, baseId] : own)
            for (const auto& [other, otherId] : own)
                if (IsDerivedForm(base, other))
                    problem(otherId, quoted(other) + " is a form of " + quoted(base) + " (" + baseId +
                                         ") in the same category");
        // A category that cannot reach the vocabulary ships fewer levels instead of repeating words.
        const int32_t distinct = int32_t(own.size()), levels = int32_t(category.levels.size());
        if (distinct > limits.mostCategoryWords)
            problem(category.name, std::to_string(distinct) + " distinct words; a category has " +
                                       std::to_string(limits.fewestCategoryWords) + " to " +
                                       std::to_string(limits.mostCategoryWords));
        else if (distinct < limits.fewestCategoryWords && distinct < limits.wordsPerLevel * levels)
            problem(category.name, std::to_string(distinct) + " distinct words for " +
                                       std::to_string(levels) + " levels; a category has " +
                                       std::to_string(limits.fewestCategoryWords) + " to " +
                                       std::to_string(limits.mostCategoryWords) + ", or with fewer, " +
                                       std::to_string(limits.wordsPerLevel) +
                                       " per level (widen its words, or ship fewer levels)");

        std::set<std::string> seen;
        std::map<std::string, int32_t> levelsWith;
        size_t slots = 0, repeated = 0;
        for (const SceneCatalogue::Level* level : category.levels) {
            size_t fresh = 0;
            for (const std::u16string& wide : level->words) {
                const std::string word = Utf8(wide);
                fresh += seen.count(word) ? 0 : 1;
                ++slots;
                repeated += seen.count(word) ? 1 : 0;
                if (++levelsWith[word] == limits.mostLevelsPerWord + 1)
                    problem(level->id, quoted(word) + " comes back in a " +
                                           std::to_string(limits.mostLevelsPerWord + 1) +
                                           "th level of the category; a word is in at most " +
                                           std::to_string(limits.mostLevelsPerWord) + " levels");
                if (lists && level->index < limits.commonLevels && !lists->Common(word))
                    problem(level->id, quoted(word) + " is not among the most common words (SCOWL size " +
                                           std::to_string(ContentLists::kCommonSize) +
                                           " or less, or common_words.txt); the first " +
                                           std::to_string(limits.commonLevels) +
                                           " levels use words a 7-year-old knows");
            }
            if (fresh * 2 < level->words.size())
                problem(level->id,
                        std::to_string(fresh) + " of " + std::to_string(level->words.size()) +
                            " words are new to the category; a level brings at least half new words");
            for (const std::u16string& wide : level->words) seen.insert(Utf8(wide));
        }
        // Widen the vocabulary rather than recycle it: few slots bring back a word already found.
        if (slots > 0 && repeated * 100 > size_t(limits.mostRepeatedPercent) * slots)
            problem(category.name, std::to_string(repeated) + " of " + std::to_string(slots) +
                                       " word slots repeat a word of an earlier level; at most " +
                                       std::to_string(limits.mostRepeatedPercent) + " %");
    }
    if (!categories.empty() && int32_t(categoryLevels) < limits.fewestLevels)
        problem("catalogue", std::to_string(categoryLevels) +
                                 " levels in the categories; the catalogue keeps " +
                                 std::to_string(limits.fewestLevels) + " or more (add categories)");

    // Boards grow: within a category, from one category to the next, and later categories start bigger.
    int32_t previousLargest = 0;
    std::string previousName;
    for (size_t c = 0; c < categories.size(); ++c) {
        const Category& category = categories[c];
        int32_t side = 0;
        std::map<int32_t, size_t> mostWords;  // per side, the most words a level of it has so far
        const int32_t least = StartSide(limits, int32_t(c));
        for (const SceneCatalogue::Level* level : category.levels) {
            const int32_t n = WordBoard::SideFor(Letters(*level));
            const std::string nn = std::to_string(n) + " x " + std::to_string(n);
            if (level->index == 0 && c == 0 && n != least)
                problem(level->id, "the first level of the catalogue is a " + std::to_string(least) + " x " +
                                       std::to_string(least) + " board, not " + nn);
            else if (level->index == 0 && n < least)
                problem(level->id, "category " + std::to_string(c + 1) + " of the catalogue starts at " +
                                       std::to_string(least) + " x " + std::to_string(least) +
                                       " or larger, not " + nn);
            if (n > kLargestSide)
                problem(level->id, std::to_string(Letters(*level)) + " letters need a " + nn +
                                       " board; the largest is " + std::to_string(kLargestSide) + " x " +
                                       std::to_string(kLargestSide));
            if (n < side)
                problem(level->id, "a " + nn + " board after a " + std::to_string(side) + " x " +
                                       std::to_string(side) + " one; boards grow within a category");
            for (const auto& [smaller, count] : mostWords)
                if (smaller < n && level->words.size() < count) {
                    problem(level->id, std::to_string(level->words.size()) + " words on a " + nn +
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

    // The daily pool: large boards, a clue for a theme, each puzzle its own.
    std::map<std::string, std::string> seenThemes;
    std::map<std::string, std::string> labelTexts;  // a category's name and shown name, normalised
    auto normal = [](const std::string& text) {
        std::string out;
        for (const std::string& w : TextWords(text)) out += (out.empty() ? "" : " ") + w;
        return out;
    };
    for (const SceneCatalogue::Category& info : catalogue.Categories()) {
        labelTexts[normal(info.name)] = info.name;
        if (!info.displayName.empty()) labelTexts[normal(info.displayName)] = info.name;
    }
    for (size_t i = 0; i < daily.size(); ++i) {
        const SceneCatalogue::Level* level = daily[i];
        const int64_t letters = Letters(*level);
        if (int32_t(level->words.size()) < limits.dailyFewestWords)
            problem(level->id, std::to_string(level->words.size()) + " words; a daily puzzle has " +
                                   std::to_string(limits.dailyFewestWords) + " or more");
        if (letters < limits.dailyFewestLetters)
            problem(level->id, std::to_string(letters) + " letters; a daily puzzle has " +
                                   std::to_string(limits.dailyFewestLetters) +
                                   " or more (a 6 x 6 or 7 x 7 board)");
        if (WordBoard::SideFor(letters) > kLargestSide)
            problem(level->id, std::to_string(letters) + " letters need a board larger than " +
                                   std::to_string(kLargestSide) + " x " + std::to_string(kLargestSide));

        const std::vector<std::string> themeWords = TextWords(level->theme);
        if (int32_t(themeWords.size()) < limits.themeFewestWords)
            problem(level->id, "the theme \"" + level->theme + "\" is a label; a theme is a clue of " +
                                   std::to_string(limits.themeFewestWords) + " words or more");
        if (const auto at = labelTexts.find(normal(level->theme)); at != labelTexts.end())
            problem(level->id,
                    "the theme \"" + level->theme + "\" is the label of the category " + at->second);
        if (!level->theme.empty()) {
            const auto [sameTheme, newTheme] = seenThemes.emplace(normal(level->theme), level->id);
            if (!newTheme)
                problem(level->id, "the theme \"" + level->theme + "\" is also " + sameTheme->second);
        }
        for (const std::u16string& wide : level->words) {
            const std::string word = Utf8(wide);
            for (const std::string& t : themeWords) {
                const bool names = t == word || IsDerivedForm(word, t) || IsDerivedForm(t, word) ||
                                   t.starts_with(word) || t.ends_with(word);
                if (names) {
                    problem(level->id, "the theme \"" + level->theme + "\" names its answer " + quoted(word) +
                                           " (in \"" + t + "\")");
                    break;
                }
            }
            for (const std::u16string& other : level->words)
                if (IsDerivedForm(word, Utf8(other)))
                    problem(level->id, quoted(Utf8(other)) + " is a form of " + quoted(word));
        }
        const std::set<std::u16string> mine(level->words.begin(), level->words.end());
        for (size_t j = 0; j < i; ++j) {
            std::vector<std::string> shared;
            for (const std::u16string& wide : daily[j]->words)
                if (mine.count(wide)) shared.push_back(Utf8(wide));
            if (int32_t(shared.size()) >= limits.dailyShared) {
                std::string list;
                for (const std::string& s : shared) list += (list.empty() ? "" : ", ") + s;
                problem(level->id, "shares " + std::to_string(shared.size()) + " words with " + daily[j]->id +
                                       " (" + list + "); two puzzles share at most " +
                                       std::to_string(limits.dailyShared - 1));
            }
        }
    }
    return problems;
}

}  // namespace QuillmoorGames::WordGame
