// The catalogue's content rules: a Checker goes through them group by group.
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "ContentRules.h"
#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame {

// Runs the same rules with default limits. The Limits() temporary is only referenced by the
// Checker, which is fine because it lives until the inner Check has returned its list.
std::vector<std::string> ContentRules::Check(const SceneCatalogue& catalogue, const WordList* words,
                                             const ContentLists* lists) {
    return Check(catalogue, words, lists, Limits());
}

namespace {

// A word that cannot be converted becomes "?", so a problem can still be printed for it. The
// letters test in CheckWords therefore looks at the wide characters, not at this text.
std::string Utf8(const std::u16string& word) {
    return WordBoard::WordToUtf8(word).value_or("?");
}

// Sums the lengths of a level's words. WordBoard::SideFor turns this total into the side of the
// board, so the size rules depend on the letters and not on the number of words.
int64_t Letters(const SceneCatalogue::Level& level) {
    int64_t total = 0;
    for (const std::u16string& w : level.words) total += int64_t(w.size());
    return total;
}

// A run of neighbouring levels with the same category name, in catalogue order. The levels are
// pointers into the catalogue, which must outlive this.
struct Category {
    std::string name;
    std::vector<const SceneCatalogue::Level*> levels;
};

std::string Quoted(const std::string& word) {
    return "\"" + word + "\"";
}

// A text's words run together: a category's whole name.
std::string Whole(const std::string& text) {
    // Joining without spaces lets a name of several words be compared with an answer, which is one
    // run of letters: "Ice Cream" becomes ICECREAM.
    std::string out;
    for (const std::string& w : ContentRules::TextWords(text)) out += w;
    return out;
}

// A text's words in capitals, one space between.
std::string Normal(const std::string& text) {
    // Two texts that differ only in case or in the spacing between words give the same result, so
    // themes and labels can be compared as plain strings.
    std::string out;
    for (const std::string& w : ContentRules::TextWords(text)) out += (out.empty() ? "" : " ") + w;
    return out;
}

// The rules over one catalogue, a function per group; problems in the order the groups are listed.
class Checker {
  public:
    // Splits the levels once into the daily pool and the categories; the rules later walk these
    // groups. It keeps references and pointers to its arguments, so they must stay alive and
    // unchanged until Run has finished.
    Checker(const SceneCatalogue& catalogue, const WordList* words, const ContentLists* lists,
            const ContentRules::Limits& limits)
        : catalogue_(catalogue), words_(words), lists_(lists), limits_(limits) {
        for (const SceneCatalogue::Level& level : catalogue.Levels()) {
            // Daily puzzles are kept out of categories_, so the rules on vocabulary, repeats and
            // growth do not apply to them. CheckWords and CheckBoards go through the catalogue's
            // own levels and so still cover them.
            if (level.category == SceneCatalogue::kDailyPuzzleName) {
                daily_.push_back(&level);
                continue;
            }
            // Only the last group is compared, so the levels of a category must stand together in
            // the catalogue. A name that returns after another category starts a second group, and
            // its repeated words are then reported as belonging to two categories.
            if (categories_.empty() || categories_.back().name != level.category)
                categories_.push_back(Category{level.category, {}});
            categories_.back().levels.push_back(&level);
        }
        for (const SceneCatalogue::Category& info : catalogue.Categories()) infos_[info.name] = &info;
    }

    // Runs each group once, in the order its problems are to be listed. CheckWords must come
    // before CheckListEntries, because it fills used_, without which the list entries would look
    // unused.
    std::vector<std::string> Run() {
        CheckTexts();
        CheckWords();
        CheckListEntries();
        CheckBoards();
        CheckCategories();
        CheckGrowth();
        CheckDailyPool();
        // A member is not moved by a plain return, so the move is written out. It leaves problems_
        // without its contents, so a Checker is good for one run.
        return std::move(problems_);
    }

  private:
    using Limits = ContentRules::Limits;

    // The place is a level id, a category name, a list entry's own position or "catalogue",
    // whichever leads to the text that has to be edited.
    void Problem(const std::string& where, const std::string& what) {
        problems_.push_back(where + ": " + what);
    }

    // One English: British spellings and words, in answers and in what players read.
    std::optional<std::string> BritishProblem(const std::string& word) const {
        // Without the lists there is nothing to compare with, so the rule is silent.
        if (!lists_) return std::nullopt;
        // The reviewed list goes first because its entries carry a chosen US word. SCOWL's
        // spelling check is the fallback for words not listed there.
        if (const auto at = lists_->British().find(word); at != lists_->British().end())
            return Quoted(word) + " is British English; the US word is " + at->second.other;
        if (lists_->BritishSpelling(word)) {
            // The US spelling is not always found; the problem is then reported without a
            // suggestion.
            const std::optional<std::string> us = lists_->UsSpelling(word);
            return Quoted(word) + " is a British spelling" + (us ? "; the US spelling is " + *us : "");
        }
        return std::nullopt;
    }

    // Applies the British check to each word of a text players read. Unlike answers, a word used
    // in several texts is reported in each of them, since each has to be edited.
    void CheckText(const std::string& where, const std::string& field, const std::string& text) {
        for (const std::string& word : ContentRules::TextWords(text))
            if (const std::optional<std::string> p = BritishProblem(word)) Problem(where, field + ": " + *p);
    }

    void CheckTexts() {
        for (const SceneCatalogue::Category& info : catalogue_.Categories()) {
            CheckText(info.name, "the shown name", info.displayName);
            CheckText(info.name, "the description", info.description);
        }
        // Themes are read for the daily puzzles only; the theme of a category level is not looked
        // at here.
        for (const SceneCatalogue::Level* level : daily_) CheckText(level->id, "the theme", level->theme);
    }

    void CheckWords() {
        // Every word: letters, length, the word lists, and the reviewed lists.
        std::set<std::string> reported;  // a word's problem with the lists is told once, at its first use
        for (const SceneCatalogue::Level& level : catalogue_.Levels()) {
            for (const std::u16string& wide : level.words) {
                const std::string word = Utf8(wide);
                // The test is on plain A-Z, so accented letters, digits, spaces and lower case
                // fail it.
                const bool letters =
                    std::all_of(wide.begin(), wide.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
                if (!letters) {
                    Problem(level.id, Quoted(word) + " has characters other than the capital letters A-Z");
                    // Such a word could not match the capital-letter lists in a useful way, so it
                    // skips them and does not count as used.
                    continue;
                }
                // A wrong length does not end the checks: the word still goes through the lists
                // below. This problem is reported at each use, as it stands before the test for
                // repeats.
                if (int32_t(wide.size()) < ContentRules::kShortestWord ||
                    int32_t(wide.size()) > ContentRules::kLongestWord)
                    Problem(level.id, Quoted(word) + " has " + std::to_string(wide.size()) +
                                          " letters; words have " +
                                          std::to_string(ContentRules::kShortestWord) + " to " +
                                          std::to_string(ContentRules::kLongestWord));
                // Remembers the answer for CheckListEntries, which reports allow-list and
                // common-word entries that no level uses.
                used_.insert(word);
                // The second part of the insert result is false when the word was there already,
                // so the list checks below run once per word.
                if (!reported.insert(word).second) continue;
                const std::optional<std::string> british = BritishProblem(word);
                if (british) Problem(level.id, *british);
                // A British word is often missing from the word lists too. Leaving it out here
                // gives one problem with the US word to use, not a second one that suggests the
                // allow-list.
                if (words_ && !words_->Contains(word) && !british)
                    Problem(level.id, Quoted(word) + " is not in the word lists nor in the allow-list");
                if (!lists_) continue;
                if (const auto at = lists_->Trademarks().find(word); at != lists_->Trademarks().end())
                    Problem(level.id,
                            Quoted(word) + " is a trademark; use a generic word (" + at->second.other + ")");
                if (const auto at = lists_->Gendered().find(word); at != lists_->Gendered().end())
                    Problem(level.id, Quoted(word) + " is a gendered title; use the neutral one (" +
                                          at->second.other + ")");
                const std::vector<std::string> screened = lists_->ScreenedInside(word);
                // ScreenedInside ignores the exceptions, so they are applied here, to the whole
                // answer: GRAPE holds RAPE but is itself an exception and passes, while an
                // unlisted word with RAPE in it is reported. Only the first screened word found is
                // named.
                if (!screened.empty() && !lists_->Exceptions().count(word))
                    Problem(level.id,
                            Quoted(word) + " holds the screened word " + screened.front() +
                                "; choose another word (an innocent one goes into screen_exceptions.txt "
                                "with its reason)");
            }
        }
    }

    // The allow-list and the common words: each entry needed and used.
    void CheckListEntries() {
        if (words_) {
            for (const auto& [word, at] : words_->AllowedWords()) {
                // An entry gets one problem at most. If the dictionary has the word, the entry is
                // needless whether or not a level uses it, so use is asked about second.
                if (words_->InDictionary(word))
                    Problem(at, Quoted(word) + " is in the word lists already: drop it from the allow-list");
                else if (!used_.count(word))
                    Problem(at, Quoted(word) + " is not used by any level: drop it from the allow-list");
            }
        }
        // Without SCOWL loaded there is no telling which entries are needless, so the common words
        // are not judged at all.
        if (lists_ && lists_->HasScowl()) {
            for (const auto& [word, entry] : lists_->CommonAllowed()) {
                // CommonInScowl is asked and not Common, because Common also accepts what
                // common_words.txt holds and would call each entry needless.
                if (lists_->CommonInScowl(word))
                    Problem(
                        entry.at,
                        Quoted(word) + " is in SCOWL's common sizes already: drop it from common_words.txt");
                else if (!used_.count(word))
                    Problem(entry.at,
                            Quoted(word) + " is not used by any level: drop it from common_words.txt");
            }
        }
    }

    void CheckBoards() {
        // Per board: no word inside another, none beside what it is made from, small boards without
        // words of many repeated letters.
        for (const SceneCatalogue::Level& level : catalogue_.Levels()) {
            std::vector<std::string> own;
            for (const std::u16string& wide : level.words) own.push_back(Utf8(wide));
            // The side comes from all letters of the level and is the same for its words, so it is
            // worked out once before the loops.
            const int32_t side = WordBoard::SideFor(Letters(level));
            for (const std::string& a : own) {
                // Both orders of a pair are visited, but only the one with the shorter word as a
                // gives a problem: PINE and PINEAPPLE are reported once. Equal words are skipped,
                // as each would be found inside the other.
                for (const std::string& b : own)
                    if (a != b && b.find(a) != std::string::npos)
                        Problem(level.id, Quoted(a) + " is inside " + Quoted(b) + " on the same board");
                // The map's key is the made word and its entry holds the source. For PRUNE PLUM
                // the problem arises when a is PRUNE and PLUM is on the board too; the order of
                // the words on the board does not matter.
                if (lists_)
                    if (const auto at = lists_->SourcePairs().find(a);
                        at != lists_->SourcePairs().end() &&
                        std::count(own.begin(), own.end(), at->second.other))
                        Problem(level.id, Quoted(a) + " is made from " + Quoted(at->second.other) +
                                              ", which is on the same board");
                // Both bounds are inclusive: a board of exactly smallSide is still small, and a
                // word with exactly manyRepeats repeated letters is already too many for it.
                if (side <= limits_.smallSide && ContentRules::RepeatedLetters(a) >= limits_.manyRepeats)
                    Problem(level.id, Quoted(a) + " repeats " +
                                          std::to_string(ContentRules::RepeatedLetters(a)) +
                                          " letters; such words go on boards larger than " +
                                          std::to_string(limits_.smallSide) + " x " +
                                          std::to_string(limits_.smallSide));
            }
        }
    }

    // Categories: one home per word, forms, own name, vocabulary, new words, common words first.
    void CheckCategories() {
        // Lives across the whole loop over the categories, so each one is compared with those
        // before it. A shared word is reported in the later category and names the earlier one.
        std::map<std::string, std::string> home;  // word -> first category and board id that has it
        std::set<std::string> labels;             // every category's whole name and shown name
        // All labels are gathered before any category is checked, so an answer in the first
        // category is also held against the name of the last.
        for (const SceneCatalogue::Category& info : catalogue_.Categories()) {
            labels.insert(Whole(info.name));
            labels.insert(Whole(info.displayName));
        }
        size_t categoryLevels = 0;
        for (const Category& category : categories_) {
            categoryLevels += category.levels.size();
            CheckCategoryWords(category, home, labels);
            CheckCategoryLevels(category);
        }
        // Counts the category levels only, not the daily puzzles. A catalogue without categories
        // is let through, so a small one with just daily puzzles does not fail here.
        if (!categories_.empty() && int32_t(categoryLevels) < limits_.fewestLevels)
            Problem("catalogue", std::to_string(categoryLevels) +
                                     " levels in the categories; the catalogue keeps " +
                                     std::to_string(limits_.fewestLevels) + " or more (add categories)");
    }

    // A category's distinct words: one home each, no label, on its closed list, no form of another, and
    // as many as the vocabulary asks.
    void CheckCategoryWords(const Category& category, std::map<std::string, std::string>& home,
                            const std::set<std::string>& labels) {
        // A category known only from its levels has no entry in infos_; its own name is then the
        // only label source besides the shared set.
        const SceneCatalogue::Category* info =
            infos_.count(category.name) ? infos_.at(category.name) : nullptr;
        std::set<std::string> ownLabels;
        // These are the single words of the name, unlike the joined names in labels, so that a
        // form of one word in a longer name is caught as well.
        for (const std::string& w : ContentRules::TextWords(category.name)) ownLabels.insert(w);
        if (info)
            for (const std::string& w : ContentRules::TextWords(info->displayName)) ownLabels.insert(w);

        std::map<std::string, std::string> own;  // word -> first board id in this category
        // emplace keeps the first id for a word that returns, so problems point to the level where
        // the category first uses it.
        for (const SceneCatalogue::Level* level : category.levels)
            for (const std::u16string& wide : level->words) own.emplace(Utf8(wide), level->id);
        for (const auto& [word, id] : own) {
            const auto [at, inserted] = home.emplace(word, category.name + " (" + id + ")");
            if (!inserted)
                Problem(id, Quoted(word) + " is also in the category " + at->second +
                                "; a word belongs to one category");
            // An answer equal to any category's whole name is refused everywhere, but forms are
            // compared only with the words of its own category's name. Both directions are tried,
            // as IsDerivedForm takes the base first and the form second.
            bool label = labels.count(word) > 0;
            for (const std::string& l : ownLabels)
                label = label || ContentRules::IsDerivedForm(word, l) || ContentRules::IsDerivedForm(l, word);
            if (label) Problem(id, Quoted(word) + " is a category's name; a label is never an answer");
            // Only categories with a closed list are bound by one; the others may use words from
            // anywhere.
            if (lists_ && lists_->Closed().count(category.name) &&
                !lists_->Closed().at(category.name).count(word))
                Problem(id, Quoted(word) + " is not on the list of " + category.name +
                                " (content/lists/closed/" + category.name + ".txt)");
        }
        // Goes through ordered pairs, since either word of a pair can be the base. The problem is
        // put on the level that has the derived form.
        for (const auto& [base, baseId] : own)
            for (const auto& [other, otherId] : own)
                if (ContentRules::IsDerivedForm(base, other))
                    Problem(otherId, Quoted(other) + " is a form of " + Quoted(base) + " (" + baseId +
                                         ") in the same category");
        // A category that cannot reach the vocabulary ships fewer levels instead of repeating words.
        const int32_t distinct = int32_t(own.size()), levels = int32_t(category.levels.size());
        // Too few words is a problem only if both minimums are missed. With a category minimum of
        // 60 and 4 words per level, 45 words are enough for 10 levels (40 needed) but are reported
        // for 12 levels (48 needed).
        if (distinct > limits_.mostCategoryWords)
            Problem(category.name, std::to_string(distinct) + " distinct words; a category has " +
                                       std::to_string(limits_.fewestCategoryWords) + " to " +
                                       std::to_string(limits_.mostCategoryWords));
        else if (distinct < limits_.fewestCategoryWords && distinct < limits_.wordsPerLevel * levels)
            Problem(category.name, std::to_string(distinct) + " distinct words for " +
                                       std::to_string(levels) + " levels; a category has " +
                                       std::to_string(limits_.fewestCategoryWords) + " to " +
                                       std::to_string(limits_.mostCategoryWords) + ", or with fewer, " +
                                       std::to_string(limits_.wordsPerLevel) +
                                       " per level (widen its words, or ship fewer levels)");
    }

    // A category's levels in order: words come back seldom, each level brings new ones, the first ones
    // use common words.
    void CheckCategoryLevels(const Category& category) {
        // Holds the words of earlier levels only; the current level is added after its counts are
        // done.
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
                // Testing for exactly one more than the limit reports the word once, at the level
                // that goes over it, and stays quiet at later ones.
                if (++levelsWith[word] == limits_.mostLevelsPerWord + 1)
                    Problem(level->id, Quoted(word) + " comes back in a " +
                                           std::to_string(limits_.mostLevelsPerWord + 1) +
                                           "th level of the category; a word is in at most " +
                                           std::to_string(limits_.mostLevelsPerWord) + " levels");
                // level->index counts from 0, so with commonLevels at 3 the rule covers indexes 0,
                // 1 and 2. Without SCOWL, Common is true and nothing is reported.
                if (lists_ && level->index < limits_.commonLevels && !lists_->Common(word))
                    Problem(level->id, Quoted(word) + " is not among the most common words (SCOWL size " +
                                           std::to_string(ContentLists::kCommonSize) +
                                           " or less, or common_words.txt); the first " +
                                           std::to_string(limits_.commonLevels) +
                                           " levels use words a 7-year-old knows");
            }
            // Doubling avoids rounding half of an odd count down: of 7 words, 3 new ones give 6 <
            // 7 and are reported, while 4 give 8 and pass.
            if (fresh * 2 < level->words.size())
                Problem(level->id,
                        std::to_string(fresh) + " of " + std::to_string(level->words.size()) +
                            " words are new to the category; a level brings at least half new words");
            // Adding the words inside the loop above would make them count as seen within their
            // own level and spoil the fresh count.
            for (const std::u16string& wide : level->words) seen.insert(Utf8(wide));
        }
        // Widen the vocabulary rather than recycle it: few slots bring back a word already found.
        if (slots > 0 && repeated * 100 > size_t(limits_.mostRepeatedPercent) * slots)
            Problem(category.name, std::to_string(repeated) + " of " + std::to_string(slots) +
                                       " word slots repeat a word of an earlier level; at most " +
                                       std::to_string(limits_.mostRepeatedPercent) + " %");
    }

    void CheckGrowth() {
        // Boards grow: within a category, from one category to the next, and later categories start bigger.
        int32_t previousLargest = 0;
        std::string previousName;
        for (size_t c = 0; c < categories_.size(); ++c) {
            const Category& category = categories_[c];
            int32_t side = 0;
            std::map<int32_t, size_t> mostWords;  // per side, the most words a level of it has so far
            // The smallest side this category may start with, which depends on its place in the
            // catalogue counted from 0.
            const int32_t least = ContentRules::StartSide(limits_, int32_t(c));
            for (const SceneCatalogue::Level* level : category.levels) {
                const int32_t n = WordBoard::SideFor(Letters(*level));
                const std::string nn = std::to_string(n) + " x " + std::to_string(n);
                // The very first level must have exactly the starting size, while later categories
                // may start larger than theirs.
                if (level->index == 0 && c == 0 && n != least)
                    Problem(level->id, "the first level of the catalogue is a " + std::to_string(least) +
                                           " x " + std::to_string(least) + " board, not " + nn);
                else if (level->index == 0 && n < least)
                    Problem(level->id, "category " + std::to_string(c + 1) + " of the catalogue starts at " +
                                           std::to_string(least) + " x " + std::to_string(least) +
                                           " or larger, not " + nn);
                if (n > ContentRules::kLargestSide)
                    Problem(level->id, std::to_string(Letters(*level)) + " letters need a " + nn +
                                           " board; the largest is " +
                                           std::to_string(ContentRules::kLargestSide) + " x " +
                                           std::to_string(ContentRules::kLargestSide));
                // side is the largest board so far, not the one just before. After sides 4, 6 and
                // 5, another 5 is reported as well, because it is still below 6.
                if (n < side)
                    Problem(level->id, "a " + nn + " board after a " + std::to_string(side) + " x " +
                                           std::to_string(side) + " one; boards grow within a category");
                // Compares with smaller boards only, so levels of equal size may differ in their
                // number of words. If a 4 x 4 board has 5 words, a later 5 x 5 board with 4 is
                // reported. The map runs from small to large, and the first hit ends the search,
                // so a level gets one such problem.
                for (const auto& [smaller, count] : mostWords)
                    if (smaller < n && level->words.size() < count) {
                        Problem(level->id, std::to_string(level->words.size()) + " words on a " + nn +
                                               " board, fewer than a smaller board of the category has (" +
                                               std::to_string(count) + ")");
                        break;
                    }
                // Updated after the comparison. A side seen for the first time starts at 0, so max
                // takes this level's count.
                size_t& most = mostWords[n];
                most = std::max(most, level->words.size());
                side = std::max(side, n);
            }
            if (side < previousLargest)
                Problem(category.name,
                        "its largest board is " + std::to_string(side) + " x " + std::to_string(side) +
                            ", smaller than the " + std::to_string(previousLargest) + " x " +
                            std::to_string(previousLargest) + " of " + previousName + " before it");
            // A category that falls short does not lower the bar: with largest sides 6, 5 and 5,
            // both later ones are measured against 6. On a tie the name moves on, so messages name
            // the nearest category with that size.
            if (side >= previousLargest) {
                previousLargest = side;
                previousName = category.name;
            }
        }
    }

    // The daily pool: large boards, a clue for a theme, each puzzle its own.
    void CheckDailyPool() {
        std::map<std::string, std::string> seenThemes;
        std::map<std::string, std::string> labelTexts;  // a category's name and shown name, normalised
        for (const SceneCatalogue::Category& info : catalogue_.Categories()) {
            labelTexts[Normal(info.name)] = info.name;
            // An empty shown name would be stored as an empty label and match a puzzle with an
            // empty theme.
            if (!info.displayName.empty()) labelTexts[Normal(info.displayName)] = info.name;
        }
        // The two maps are shared by the whole loop: seenThemes grows with each puzzle, while
        // labelTexts is complete before the first.
        for (size_t i = 0; i < daily_.size(); ++i) {
            CheckDailySize(*daily_[i]);
            CheckTheme(*daily_[i], seenThemes, labelTexts);
            CheckDailyShared(i);
        }
    }

    void CheckDailySize(const SceneCatalogue::Level& level) {
        const int64_t letters = Letters(level);
        if (int32_t(level.words.size()) < limits_.dailyFewestWords)
            Problem(level.id, std::to_string(level.words.size()) + " words; a daily puzzle has " +
                                  std::to_string(limits_.dailyFewestWords) + " or more");
        if (letters < limits_.dailyFewestLetters)
            Problem(level.id, std::to_string(letters) + " letters; a daily puzzle has " +
                                  std::to_string(limits_.dailyFewestLetters) +
                                  " or more (a 6 x 6 or 7 x 7 board)");
        // SideFor gives the side the letters call for, even past the largest one allowed, so the
        // limit has to be tested here.
        if (WordBoard::SideFor(letters) > ContentRules::kLargestSide)
            Problem(level.id, std::to_string(letters) + " letters need a board larger than " +
                                  std::to_string(ContentRules::kLargestSide) + " x " +
                                  std::to_string(ContentRules::kLargestSide));
    }

    // A clue, not a label, its own, and never naming an answer; no answer a form of another.
    void CheckTheme(const SceneCatalogue::Level& level, std::map<std::string, std::string>& seenThemes,
                    const std::map<std::string, std::string>& labelTexts) {
        const std::vector<std::string> themeWords = ContentRules::TextWords(level.theme);
        if (int32_t(themeWords.size()) < limits_.themeFewestWords)
            Problem(level.id, "the theme \"" + level.theme + "\" is a label; a theme is a clue of " +
                                  std::to_string(limits_.themeFewestWords) + " words or more");
        if (const auto at = labelTexts.find(Normal(level.theme)); at != labelTexts.end())
            Problem(level.id, "the theme \"" + level.theme + "\" is the label of the category " + at->second);
        // Empty themes are kept out of the map, or two of them would be reported as copies of each
        // other.
        if (!level.theme.empty()) {
            // When the theme is already there, emplace changes nothing and sameTheme points to the
            // earlier puzzle, whose id goes into the problem.
            const auto [sameTheme, newTheme] = seenThemes.emplace(Normal(level.theme), level.id);
            if (!newTheme)
                Problem(level.id, "the theme \"" + level.theme + "\" is also " + sameTheme->second);
        }
        for (const std::u16string& wide : level.words) {
            const std::string word = Utf8(wide);
            for (const std::string& t : themeWords) {
                // A theme word gives an answer away if it is the answer, a form of it either way
                // round, or begins or ends with it. SUNFLOWER names both SUN and FLOWER, and
                // CARPET names CAR, but SCARF does not, as CAR is only in its middle.
                const bool names = t == word || ContentRules::IsDerivedForm(word, t) ||
                                   ContentRules::IsDerivedForm(t, word) || t.starts_with(word) ||
                                   t.ends_with(word);
                if (names) {
                    Problem(level.id, "the theme \"" + level.theme + "\" names its answer " + Quoted(word) +
                                          " (in \"" + t + "\")");
                    // One theme word that names the answer is enough; the search goes on with the
                    // next answer.
                    break;
                }
            }
            // The outer loop takes each word as the base in turn, so a pair is tried both ways and
            // the order of the words does not matter.
            for (const std::u16string& other : level.words)
                if (ContentRules::IsDerivedForm(word, Utf8(other)))
                    Problem(level.id, Quoted(Utf8(other)) + " is a form of " + Quoted(word));
        }
    }

    // Two puzzles share few words.
    void CheckDailyShared(size_t i) {
        const SceneCatalogue::Level* level = daily_[i];
        const std::set<std::u16string> mine(level->words.begin(), level->words.end());
        // Only earlier puzzles are compared, so a pair is reported once, on the later of the two.
        for (size_t j = 0; j < i; ++j) {
            std::vector<std::string> shared;
            for (const std::u16string& wide : daily_[j]->words)
                if (mine.count(wide)) shared.push_back(Utf8(wide));
            // dailyShared is the first count that is too many: if it is 3, two shared words pass
            // and three are reported, which is why the message says one less.
            if (int32_t(shared.size()) >= limits_.dailyShared) {
                std::string list;
                for (const std::string& s : shared) list += (list.empty() ? "" : ", ") + s;
                Problem(level->id, "shares " + std::to_string(shared.size()) + " words with " +
                                       daily_[j]->id + " (" + list + "); two puzzles share at most " +
                                       std::to_string(limits_.dailyShared - 1));
            }
        }
    }

    const SceneCatalogue& catalogue_;
    // This and lists_ may be null; the rules that need the missing one are then skipped and the
    // others still run.
    const WordList* words_;
    const ContentLists* lists_;
    // Held by reference, so the caller's limits must last as long as the Checker.
    const Limits& limits_;
    std::vector<std::string> problems_;
    std::vector<Category> categories_;
    std::vector<const SceneCatalogue::Level*> daily_;
    // By category name; pointers into the catalogue, and absent for a name that appears only on
    // levels.
    std::map<std::string, const SceneCatalogue::Category*> infos_;
    std::set<std::string> used_;  // every answer of the catalogue
};

}  // namespace

std::vector<std::string> ContentRules::Check(const SceneCatalogue& catalogue, const WordList* words,
                                             const ContentLists* lists, const Limits& limits) {
    // The Checker is a temporary that lasts until Run has handed over its list, so nothing is
    // carried from one check to the next.
    return Checker(catalogue, words, lists, limits).Run();
}

}  // namespace QuillmoorGames::WordGame
