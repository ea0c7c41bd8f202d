// letterloom-boards stats: the figures an editor reads the catalogue by.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

#include "Commands.h"
#include "core/WordBoard.h"
#include "engine/Files.h"

namespace QuillmoorGames::WordGame::tool {

namespace fs = std::filesystem;

namespace {

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the middle two:
// 4, 1, 3, 2 sorts to 1, 2, 3, 4, m is 2, and the result is (2 + 3) / 2 = 2.5. No values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2.0;
}

// Refused first-move chains over a set of boards.
struct Pool {
    // `chains` and `refused` are sums over boards, while `boards` and `trapped` count boards. A
    // board with five refused chains adds 5 to `refused` but 1 to `trapped`.
    int64_t chains = 0, refused = 0, boards = 0, trapped = 0;
    void Add(const BoardRules::Measure& m) {
        chains += m.chains;
        refused += m.refused;
        ++boards;
        trapped += m.refused > 0 ? 1 : 0;
    }
    std::string Text() const {
        char line[160];
        // 3 refused of 200 chains print as 1.5 %. A pool without chains prints 0.0, as the
        // division would otherwise be 0 by 0. The casts match %lld whatever type int64_t is on the
        // platform.
        std::snprintf(line, sizeof line, "%.1f %% of %lld chains, %lld of %lld boards with a refusal",
                      chains ? 100.0 * double(refused) / double(chains) : 0.0, static_cast<long long>(chains),
                      static_cast<long long>(trapped), static_cast<long long>(boards));
        return line;
    }
};

// What the measured boards add up to.
struct BoardFigures {
    // A board goes into `all` and into either `categories` or `daily`; `firstThree` holds again
    // some of those in `categories`.
    Pool all, categories, daily, firstThree;
    std::map<std::string, std::pair<int64_t, int64_t>> straight;  // side band -> (refused, words)
    size_t hitBoards = 0, hits = 0;
    std::map<std::string, std::vector<std::pair<double, double>>> ramp;  // category -> (score, refused)
    // Level id -> score, for category levels only; the daily pool has no ramp.
    std::map<std::string, double> scores;
    std::vector<double> dailyLetters, dailyWords;
};

// Adds up the measures; each screened line is printed as it is met.
BoardFigures Tally(const std::vector<ReadBoard>& boards, const std::vector<BoardRules::Measure>& measures) {
    BoardFigures f;
    for (size_t i = 0; i < boards.size(); ++i) {
        // The two vectors run in parallel: measures[i] must be the measure of boards[i], and the
        // board's level pointer must still be valid.
        const BoardRules::Measure& m = measures[i];
        const SceneCatalogue::Level& level = *boards[i].level;
        f.all.Add(m);
        const bool isDaily = level.category == SceneCatalogue::kDailyPuzzleName;
        (isDaily ? f.daily : f.categories).Add(m);
        // The index counts from 0, so these are the levels the report calls 1-3.
        if (!isDaily && level.index < 3) f.firstThree.Add(m);
        // Sides 4 and 5 share a band and larger sides get their own, so 6 becomes "6x6". The map
        // sorts the bands as text, which is also the order they are printed in.
        const std::string band = m.side == 3   ? "3x3"
                                 : m.side <= 5 ? "4x4-5x5"
                                               : std::to_string(m.side) + "x" + std::to_string(m.side);
        f.straight[band].first += m.straightRefused;
        f.straight[band].second += m.words;
        if (!m.screened.empty()) {
            // A board with three screened lines adds 1 to hitBoards and 3 to hits.
            ++f.hitBoards;
            f.hits += m.screened.size();
            for (const std::string& s : m.screened)
                std::printf("screened: %s: the %s\n", level.id.c_str(), s.c_str());
        }
        if (isDaily) {
            f.dailyLetters.push_back(double(m.letters));
            f.dailyWords.push_back(double(m.words));
        } else {
            // Appended in the order of `boards`, which RunStats fills in catalogue order.
            // PrintRamp relies on this, as it takes the position in the vector for the level's
            // place in the ramp.
            f.ramp[level.category].push_back({m.Score(), m.RefusedShare()});
            f.scores[level.id] = m.Score();
        }
    }
    return f;
}

// Recycled words, from the catalogue itself.
struct Recycled {
    // `slots` counts word places and `repeated` those whose word an earlier level of the category
    // had; `noNew` counts levels made up of such words alone, out of `levels`.
    size_t slots = 0, repeated = 0, noNew = 0, levels = 0;
};

// Compares each category level with the earlier levels of its own category. For the levels CAT
// DOG, then CAT SUN, then DOG SUN, it finds 6 slots, 3 repeated (CAT, DOG, SUN) and 1 level with
// no new word, the third.
Recycled CountRecycled(const SceneCatalogue& catalogue) {
    Recycled r;
    std::map<std::string, std::set<std::u16string>> seen;
    for (const SceneCatalogue::Level& level : catalogue.Levels()) {
        if (level.category == SceneCatalogue::kDailyPuzzleName) continue;
        ++r.levels;
        // The first level of a category creates an empty set here, so its words all count as
        // fresh.
        std::set<std::u16string>& before = seen[level.category];
        size_t fresh = 0;
        for (const std::u16string& w : level.words) {
            ++r.slots;
            if (before.count(w))
                ++r.repeated;
            else
                ++fresh;
        }
        if (fresh == 0) ++r.noNew;
        // Added only after the level has been counted, so a level is never compared with its own
        // words.
        before.insert(level.words.begin(), level.words.end());
    }
    return r;
}

// Each category's ramp, then the catalogue's.
void PrintRamp(const SceneCatalogue& catalogue, const BoardFigures& f) {
    std::vector<double> rhoScore, rhoRefused;
    for (const SceneCatalogue::Category& category : catalogue.Categories()) {
        const auto at = f.ramp.find(category.name);
        // A category with no measured board has no ramp and stays out of the lowest and median
        // figures too.
        if (at == f.ramp.end()) continue;
        std::vector<double> index, score, refused;
        for (size_t i = 0; i < at->second.size(); ++i) {
            // This is the place among the measured boards, not the level's own index. A rank
            // correlation looks at order only, so gaps left by unmeasured levels do not change it.
            index.push_back(double(i));
            score.push_back(at->second[i].first);
            refused.push_back(at->second[i].second);
        }
        rhoScore.push_back(BoardRules::Spearman(index, score));
        rhoRefused.push_back(BoardRules::Spearman(index, refused));
        std::printf("ramp %s: rank correlation of level and score %.2f, of level and refused share %.2f\n",
                    category.name.c_str(), rhoScore.back(), rhoRefused.back());
    }
    // Guards the dereference of min_element, which has no element to point at when no category was
    // measured. The last figure takes the categories below kLeastCorrelation off the count of ramp
    // problems, leaving the levels: 7 problems with 2 such categories print as 5.
    if (!rhoScore.empty())
        std::printf(
            "ramp: score correlation lowest %.2f, median %.2f; refused-share correlation median %.2f; "
            "levels easier than the one two before: %zu\n",
            *std::min_element(rhoScore.begin(), rhoScore.end()), Median(rhoScore), Median(rhoRefused),
            BoardRules::RampProblems(catalogue, f.scores).size() -
                size_t(std::count_if(rhoScore.begin(), rhoScore.end(),
                                     [](double r) { return r < BoardRules::kLeastCorrelation; })));
}

}  // namespace

// The figures an editor reads the catalogue by: screened lines, refused traces, recycled words, the
// ramp and the daily pool. Reported, never judged: `check --rules` judges.
int RunStats(const StatsArgs& args) {
    std::vector<std::string> errors;
    const std::optional<SceneCatalogue> catalogue = SceneCatalogue::Load(args.scene, errors);
    if (!catalogue) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return kFailed;
    }
    // A problem in the lists is printed and counted but does not stop the run: the figures still
    // come out, and the count decides the exit code at the end.
    size_t listProblems = 0;
    const ContentLists lists = LoadLists(args.lists, args.scowl, args.scene,
                                         [&listProblems](const std::string& where, const std::string& what) {
                                             std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
                                             ++listProblems;
                                         });
    const fs::path dir = args.boards.empty() ? fs::path(DefaultBoardDir(args.scene)) : fs::path(args.boards);
    std::vector<ReadBoard> boards;
    // Each ReadBoard is given the address of a level inside `catalogue`, so the catalogue has to
    // stay alive and unchanged until the boards are tallied.
    for (const SceneCatalogue::Level& level : catalogue->Levels()) {
        const std::optional<std::string> text =
            engine::ReadTextFile((dir / level.id).string(), WordBoard::kMaxFileBytes);
        // A level whose board file cannot be read, or whose text gives no ReadBoard, is left out
        // without a message. The "boards measured" line shows how many of the levels remain.
        if (!text) continue;
        if (std::optional<ReadBoard> board = ReadForMeasure(*text, &level))
            boards.push_back(std::move(*board));
    }
    // Tally prints the screened lines as it goes, so they come before the summary below.
    const BoardFigures f = Tally(boards, MeasureAll(boards, lists));
    const Recycled r = CountRecycled(*catalogue);

    std::printf("boards measured: %zu of %zu levels\n", boards.size(), catalogue->Levels().size());
    std::printf("screened lines: %zu on %zu boards (%zu screened words)\n", f.hits, f.hitBoards,
                lists.ScreenedCount());
    std::printf("refused first-move chains: all %s\n", f.all.Text().c_str());
    std::printf("  categories %s\n", f.categories.Text().c_str());
    std::printf("  levels 1-3 %s\n", f.firstThree.Text().c_str());
    std::printf("  daily %s\n", f.daily.Text().c_str());
    std::printf("straightest drawing refused:");
    // counts holds (refused, words), so 2 refused of 40 words print as 5.0 %.
    for (const auto& [band, counts] : f.straight)
        std::printf(" %s %.1f %%", band.c_str(),
                    counts.second ? 100.0 * double(counts.first) / double(counts.second) : 0.0);
    std::printf("\n");
    std::printf(
        "category word slots: %zu, repeating a word of the category: %zu (%.1f %%); levels with no new word: "
        "%zu of %zu\n",
        r.slots, r.repeated, r.slots ? 100.0 * double(r.repeated) / double(r.slots) : 0.0, r.noNew, r.levels);
    PrintRamp(*catalogue, f);
    const std::vector<double>& dailyWords = f.dailyWords;
    // The mean needs its own guard against an empty pool, whereas Median handles that itself.
    // Starting the sum at 0.0 keeps it in floating point.
    const double meanWords = dailyWords.empty() ? 0.0
                                                : std::accumulate(dailyWords.begin(), dailyWords.end(), 0.0) /
                                                      double(dailyWords.size());
    std::printf("daily puzzles: %zu, median %.1f letters and %.1f words (mean %.1f words)\n",
                f.dailyLetters.size(), Median(f.dailyLetters), Median(dailyWords), meanWords);
    // Screened lines and a weak ramp do not affect the exit code here; problems met in loading the
    // lists do.
    return listProblems == 0 ? kOk : kFailed;
}

}  // namespace QuillmoorGames::WordGame::tool
