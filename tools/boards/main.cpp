// letterloom-boards: makes one board, builds the catalogue's boards, or checks board files.
// Exit codes: 0 success, 1 failure (no board, timed out, problems found), 2 usage errors.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <thread>

#include "BoardChecker.h"
#include "BoardRules.h"
#include "CatalogueBuilder.h"
#include "ContentLists.h"
#include "ContentRules.h"
#include "ContentSource.h"
#include "SceneCatalogue.h"
#include "TerminalProgress.h"
#include "WordList.h"
#include "core/WordBoard.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "generator/BoardSearch.h"
#include "generator/WordBoardCreator.h"

namespace fs = std::filesystem;
using namespace QuillmoorGames::WordGame;

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "letterloom-boards: %s\n", message.c_str());
    return kUsage;
}

std::string DefaultBoardDir(const std::string& scene) {
    return (fs::path(scene).parent_path() / "resources" / "WordGameBoardFiles").string();
}

std::string DefaultSeedsPath(const std::string& scene) {
    return (fs::path(scene).parent_path() / "board_seeds.json").string();
}

std::string DefaultListsDir(const std::string& scene) {
    return (fs::path(scene).parent_path().parent_path() / "content" / "lists").string();
}

// ----------------------------------------------------------------------------------------------------
// make

struct MakeArgs {
    std::string id = "Board";
    int64_t seed = 0;
    int64_t restartMs = 0;
    int64_t restartSteps = CatalogueBuilder::kDefaultRestartSteps;
    int64_t timeoutMs = 0;
    std::vector<std::string> words;
};

int RunMake(const MakeArgs& args, bool seedGiven, bool restartGiven, bool stepsGiven, bool timeoutGiven) {
    if (restartGiven && stepsGiven && args.restartSteps > 0)
        return UsageError("--restart-ms and --restart-steps exclude each other");
    if (std::optional<std::string> problem = WordBoard::IdProblem(args.id))
        return UsageError("--id " + *problem);
    std::vector<std::u16string> words;
    std::set<std::u16string> seen;
    size_t letters = 0;
    for (const std::string& text : args.words) {
        std::optional<std::u16string> word = WordBoard::WordFromUtf8(text);
        if (!word) return UsageError("the word \"" + text + "\" is not valid UTF-8");
        if (std::optional<std::string> problem = WordBoard::WordProblem(*word))
            return UsageError("the word \"" + text + "\" " + *problem);
        if (!seen.insert(*word).second) return UsageError("the word \"" + text + "\" is given twice");
        letters += word->size();
        words.push_back(std::move(*word));
    }
    constexpr size_t kMaxLetters = size_t(WordBoard::kMaxSize) * size_t(WordBoard::kMaxSize);
    if (letters > kMaxLetters)
        return UsageError("the words have " + std::to_string(letters) + " letters; a board holds at most " +
                          std::to_string(kMaxLetters));

    WordBoardCreator creator;
    std::shared_ptr<WordBoard> result;
    auto callback = [&result](const std::shared_ptr<WordBoard>& board) { result = board; };
    bool started;
    // The step budget unless time-based restarts were asked for; --restart-steps 0 turns it off.
    const bool stepBudget = !restartGiven && args.restartSteps > 0;
    const int32_t firstSeed =
        seedGiven ? static_cast<int32_t>(args.seed) : engine::GeneralRandom::Source().Below(2147483647);
    if (stepBudget) {
        started = creator.StartCreatingBoardWithRestartSteps(args.id, words, firstSeed, args.restartSteps,
                                                             callback);
    } else if (seedGiven && restartGiven) {
        // Restarts need fresh seeds: the given seed then fixes the sequence they are drawn from.
        engine::GeneralRandom::Seed(static_cast<uint32_t>(args.seed));
        started = creator.StartCreatingBoard(args.id, words, callback, args.restartMs);
    } else if (seedGiven) {
        started = creator.StartCreatingBoard(args.id, words, static_cast<int32_t>(args.seed), callback);
    } else if (restartGiven) {
        started = creator.StartCreatingBoard(args.id, words, callback, args.restartMs);
    } else {
        started = creator.StartCreatingBoard(args.id, words, callback);
    }
    if (!started) return kFailed;

    const auto begin = std::chrono::steady_clock::now();
    auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
            .count();
    };
    while (!result) {
        creator.Update();
        if (result) break;
        if (timeoutGiven && elapsedMs() >= args.timeoutMs) {
            creator.AbortBoardCreation(args.id);
            std::fprintf(stderr, "letterloom-boards: no board within %lld ms\n",
                         static_cast<long long>(args.timeoutMs));
            return kFailed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    if (result->boardState != WordBoard::BoardState::DoneSuccess) {
        std::fprintf(stderr, "letterloom-boards: the search found no board for these words (seed %d)\n",
                     result->randSeed);
        return kFailed;
    }
    std::string why;
    const std::optional<std::string> text = result->ToBoardFile(&why);
    if (!text) {
        std::fprintf(stderr, "letterloom-boards: the board cannot be written: %s\n", why.c_str());
        return kFailed;
    }
    const std::vector<std::string> problems = BoardChecker::Check(*text, args.id, &words);
    if (!problems.empty()) {
        std::fprintf(stderr, "letterloom-boards: the generated board failed its check: %s\n",
                     problems.front().c_str());
        return kFailed;
    }
    std::printf("%s\n", text->c_str());
    if (stepBudget) {
        // What reproduces the board: the first seed and the budget; the attempt count is for the reader.
        BoardSearch::AttemptSeeds seeds(firstSeed);
        int64_t attempts = 1;
        while (seeds.Next() != result->randSeed) ++attempts;
        std::fprintf(stderr, "seed %d, restart steps %lld, %lld attempt%s, %lld ms\n", firstSeed,
                     static_cast<long long>(args.restartSteps), static_cast<long long>(attempts),
                     attempts == 1 ? "" : "s", static_cast<long long>(elapsedMs()));
    } else {
        std::fprintf(stderr, "seed %d, %lld ms\n", result->randSeed, static_cast<long long>(elapsedMs()));
    }
    return kOk;
}

// ----------------------------------------------------------------------------------------------------
// build

struct BuildArgs {
    std::string scene = "assets/scene.json";
    std::string out;
    std::string seeds;
    int32_t jobs = 0;
    int64_t restartMs = 100;
    int64_t restartSteps = CatalogueBuilder::kDefaultRestartSteps;
    int64_t timeoutMs = 0;
    int64_t seed = 0;
    bool force = false;
    bool fresh = false;
    std::string lists;  // the reviewed lists; default: content/lists beside the scene's folder, if there
};

int RunBuild(const BuildArgs& args, bool seedGiven, bool restartGiven, bool stepsGiven) {
    if (restartGiven && stepsGiven && args.restartSteps > 0)
        return UsageError("--restart-ms and --restart-steps exclude each other");
    std::vector<std::string> errors;
    const std::optional<SceneCatalogue> catalogue = SceneCatalogue::Load(args.scene, errors);
    if (!catalogue) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return kFailed;
    }
    CatalogueBuilder::Options options;
    options.outDir = args.out.empty() ? DefaultBoardDir(args.scene) : args.out;
    options.seedsPath = args.seeds.empty() ? DefaultSeedsPath(args.scene) : args.seeds;
    options.jobs =
        args.jobs > 0 ? args.jobs : std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
    options.restartSteps = restartGiven ? 0 : args.restartSteps;
    // --restart-steps 0 is no step budget, as for make: then restarts are time-based only when asked for.
    options.restartMs = restartGiven || options.restartSteps > 0 ? args.restartMs : 0;
    options.timeoutMs = args.timeoutMs;
    if (seedGiven) options.seed = static_cast<uint32_t>(args.seed);
    options.force = args.force;
    options.fresh = args.fresh;
    // The screened words, for the seed choice; a scene without a lists folder beside it builds unscreened.
    ContentLists lists;
    std::vector<std::string> listProblems;
    const std::string listsDir = args.lists.empty() ? DefaultListsDir(args.scene) : args.lists;
    std::error_code ec;
    if (!args.lists.empty() || fs::is_directory(listsDir, ec)) {
        if (!lists.Load(listsDir, listProblems)) {
            for (const std::string& p : listProblems) std::fprintf(stderr, "%s\n", p.c_str());
            return kFailed;
        }
        options.lists = &lists;
    }

    TerminalProgress progress(stderr, stdout);
    CatalogueBuilder builder;
    builder.onFinished = [&progress](const CatalogueBuilder::Outcome& o) {
        char line[512];
        if (o.ok)
            std::snprintf(line, sizeof line, "built %s in %lld ms (seed %d%s%s%s)", o.id.c_str(),
                          static_cast<long long>(o.milliseconds), o.seed,
                          o.attempts > 1 ? (", " + std::to_string(o.attempts) + " attempts").c_str() : "",
                          o.candidates > 1 ? (", board " + std::to_string(o.candidates) +
                                              " of the seeds from " + std::to_string(o.sequenceStart))
                                                 .c_str()
                                           : "",
                          o.reproduced ? ", recorded" : "");
        else
            std::snprintf(line, sizeof line, "FAILED %s after %lld ms: %s", o.id.c_str(),
                          static_cast<long long>(o.milliseconds), o.error.c_str());
        progress.Message(line);
    };
    builder.onProgress = [&progress](const CatalogueBuilder::Progress& p) {
        progress.Update(p.done, p.toBuild, p.running, p.failed, p.elapsedMs);
    };
    const CatalogueBuilder::Summary summary = builder.Build(*catalogue, options);
    progress.Finish();
    for (const std::string& note : summary.notes) std::printf("note: %s\n", note.c_str());
    for (const std::string& e : summary.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    std::printf("%zu levels: %zu built, %zu up to date, %zu failed in %.1f s with %d jobs\n", summary.levels,
                summary.built, summary.upToDate, summary.failed, double(summary.elapsedMs) / 1000.0,
                options.jobs);
    return summary.failed == 0 && summary.errors.empty() ? kOk : kFailed;
}

// ----------------------------------------------------------------------------------------------------
// check

struct CheckArgs {
    std::string scene;
    std::vector<std::string> paths;
    bool rules = false;
    std::vector<std::string> dictionaries;
    std::vector<std::string> allowLists;
    std::string lists;  // the reviewed lists; default: content/lists beside the scene's folder
    std::string scowl = ContentLists::kDefaultScowl;
    std::string source;  // the designers' sources, to name file:line in problems
};

// The reviewed lists and SCOWL, as --lists and --scowl name them; each problem goes to `problem`.
ContentLists LoadLists(const std::string& folder, const std::string& scowl, const std::string& scene,
                       const std::function<void(const std::string&, const std::string&)>& problem) {
    ContentLists lists;
    std::vector<std::string> listProblems;
    lists.Load(folder.empty() ? DefaultListsDir(scene) : folder, listProblems);
    for (const std::string& p : listProblems) problem("lists", p);
    std::string error;
    if (!lists.LoadScowl(scowl, error)) problem("word lists", error);
    return lists;
}

// A board file's letters and words, for measuring; nullopt when it does not read.
struct ReadBoard {
    const SceneCatalogue::Level* level = nullptr;
    int32_t n = 0;
    std::vector<char16_t> letters;
    std::vector<std::u16string> words;
};

std::optional<ReadBoard> ReadForMeasure(const std::string& text, const SceneCatalogue::Level* level) {
    const WordBoard::ParseResult parsed = WordBoard::FromBoardFile(text);
    if (!parsed.board) return std::nullopt;
    ReadBoard b;
    b.level = level;
    b.n = parsed.board->size;
    b.words = parsed.board->words;
    for (const WordBoard::WordTile& tile : parsed.board->wordTiles)
        b.letters.push_back(tile.hasLetter ? tile.letter : u'\0');
    return b;
}

// Every board measured, `jobs` at a time; in the order given.
std::vector<BoardRules::Measure> MeasureAll(const std::vector<ReadBoard>& boards, const ContentLists& lists) {
    std::vector<BoardRules::Measure> out(boards.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < boards.size(); i = next++)
            out[i] = BoardRules::MeasureBoard(boards[i].n, boards[i].letters, boards[i].words, &lists);
    };
    std::vector<std::thread> threads;
    const unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    return out;
}

// The content rules over the whole catalogue (with the word lists) and the board rules over its
// boards, one problem a line.
void CheckRules(const CheckArgs& args, const SceneCatalogue& catalogue, const std::vector<ReadBoard>& boards,
                const std::function<void(const std::string&, const std::string&)>& problem) {
    WordList words;
    const std::vector<std::string>& dictionaries =
        args.dictionaries.empty() ? WordList::DefaultDictionaries() : args.dictionaries;
    for (const std::string& path : dictionaries) {
        std::string error;
        if (!words.AddDictionary(path, error)) problem("word lists", error);
    }
    std::vector<std::string> allowProblems;
    for (const std::string& path : args.allowLists) words.AddAllowList(path, allowProblems);
    for (const std::string& p : allowProblems) problem("allow-list", p);
    const ContentLists lists = LoadLists(args.lists, args.scowl, args.scene, problem);
    // A level's problems name the line the designer wrote it on, when the sources are at hand.
    std::map<std::string, std::string> locations;
    if (!args.source.empty()) {
        std::vector<std::string> errors;
        if (const std::optional<ContentSource> content = ContentSource::Load(args.source, errors))
            locations = content->Locations();
        for (const std::string& e : errors) problem("sources", e);
    }
    auto located = [&](const std::string& p) {
        const size_t colon = p.find(": ");
        const std::string where = p.substr(0, colon);
        const auto at = locations.find(where);
        problem(at == locations.end() ? where : at->second + " (" + where + ")", p.substr(colon + 2));
    };
    for (const std::string& p : ContentRules::Check(catalogue, &words, &lists)) located(p);

    const std::vector<BoardRules::Measure> measures = MeasureAll(boards, lists);
    std::map<std::string, double> scores;
    for (size_t i = 0; i < boards.size(); ++i) {
        const SceneCatalogue::Level& level = *boards[i].level;
        scores[level.id] = measures[i].Score();
        for (const std::string& miss : BoardRules::Misses(measures[i], BoardRules::TargetsFor(level)))
            located(level.id + ": " + miss);
    }
    for (const std::string& p : BoardRules::RampProblems(catalogue, scores)) located(p);
}

int RunCheck(const CheckArgs& args) {
    std::vector<std::string> paths = args.paths;
    if (args.rules && args.scene.empty()) return UsageError("--rules needs --scene");
    if (paths.empty()) {
        if (args.scene.empty()) return UsageError("check needs board files, a folder of them, or --scene");
        paths.push_back(DefaultBoardDir(args.scene));
    }
    std::optional<SceneCatalogue> catalogue;
    size_t problems = 0;
    auto problem = [&problems](const std::string& where, const std::string& what) {
        std::printf("%s: %s\n", where.c_str(), what.c_str());
        ++problems;
    };
    if (!args.scene.empty()) {
        std::vector<std::string> errors;
        catalogue = SceneCatalogue::Load(args.scene, errors);
        if (!catalogue) {
            for (const std::string& e : errors) std::printf("%s\n", e.c_str());
            return kFailed;
        }
    }

    // Folders stand for every file in them, except hidden ones (temporaries of an interrupted build).
    std::vector<fs::path> files;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<fs::path> inFolder;
            for (const fs::directory_entry& entry : fs::directory_iterator(p, ec))
                if (!entry.path().filename().string().starts_with(".")) inFolder.push_back(entry.path());
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else if (fs::exists(p, ec)) {
            files.emplace_back(p);
        } else {
            problem(p, "no such file or folder");
        }
    }

    std::set<std::string> seenIds;
    std::vector<ReadBoard> boards;  // valid boards of the catalogue, for the board rules
    for (const fs::path& file : files) {
        const std::string where = file.string();
        const std::string id = file.filename().string();
        // Never more than a board file may hold, and never a FIFO or a device.
        const engine::FileText text = engine::ReadFileText(where, WordBoard::kMaxFileBytes);
        if (text.status == engine::FileText::Status::TooLarge) {
            problem(where, "the file is larger than the " + std::to_string(WordBoard::kMaxFileBytes) +
                               " bytes a board file may have");
            continue;
        }
        if (!text.Ok()) {
            problem(where, "cannot be read as a file (" + text.problem + ")");
            continue;
        }
        const SceneCatalogue::Level* level = nullptr;
        if (catalogue) {
            level = catalogue->Find(id);
            if (!level) problem(where, "the id \"" + id + "\" is not a level of the catalogue");
            if (!seenIds.insert(id).second) problem(where, "a second file for the id \"" + id + "\"");
        }
        const std::vector<std::string> found =
            BoardChecker::Check(text.text, id, level ? &level->words : nullptr);
        for (const std::string& p : found) problem(where, p);
        if (level && found.empty() && args.rules)
            if (std::optional<ReadBoard> board = ReadForMeasure(text.text, level))
                boards.push_back(std::move(*board));
    }
    if (catalogue)
        for (const SceneCatalogue::Level& level : catalogue->Levels())
            if (!seenIds.count(level.id)) problem(level.id, "no board file for this level");
    if (catalogue && args.rules) CheckRules(args, *catalogue, boards, problem);

    const char* fileWord = files.size() == 1 ? "board file" : "board files";
    if (problems == 0)
        std::printf("%zu %s checked, no problems\n", files.size(), fileWord);
    else
        std::printf("%zu problem%s in %zu %s\n", problems, problems == 1 ? "" : "s", files.size(), fileWord);
    return problems == 0 ? kOk : kFailed;
}

// ----------------------------------------------------------------------------------------------------
// stats

struct StatsArgs {
    std::string scene = "assets/scene.json";
    std::string boards;
    std::string lists;
    std::string scowl = ContentLists::kDefaultScowl;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2.0;
}

// The figures an editor reads the catalogue by: screened lines, refused traces, recycled words, the
// ramp and the daily pool. Reported, never judged: `check --rules` judges.
int RunStats(const StatsArgs& args) {
    std::vector<std::string> errors;
    const std::optional<SceneCatalogue> catalogue = SceneCatalogue::Load(args.scene, errors);
    if (!catalogue) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return kFailed;
    }
    size_t listProblems = 0;
    const ContentLists lists = LoadLists(args.lists, args.scowl, args.scene,
                                         [&listProblems](const std::string& where, const std::string& what) {
                                             std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
                                             ++listProblems;
                                         });
    const fs::path dir = args.boards.empty() ? fs::path(DefaultBoardDir(args.scene)) : fs::path(args.boards);
    std::vector<ReadBoard> boards;
    for (const SceneCatalogue::Level& level : catalogue->Levels()) {
        const std::optional<std::string> text =
            engine::ReadTextFile((dir / level.id).string(), WordBoard::kMaxFileBytes);
        if (!text) continue;
        if (std::optional<ReadBoard> board = ReadForMeasure(*text, &level))
            boards.push_back(std::move(*board));
    }
    const std::vector<BoardRules::Measure> measures = MeasureAll(boards, lists);

    struct Pool {
        int64_t chains = 0, refused = 0, boards = 0, trapped = 0;
        void Add(const BoardRules::Measure& m) {
            chains += m.chains;
            refused += m.refused;
            ++boards;
            trapped += m.refused > 0 ? 1 : 0;
        }
        std::string Text() const {
            char line[160];
            std::snprintf(line, sizeof line, "%.1f %% of %lld chains, %lld of %lld boards with a refusal",
                          chains ? 100.0 * double(refused) / double(chains) : 0.0,
                          static_cast<long long>(chains), static_cast<long long>(trapped),
                          static_cast<long long>(boards));
            return line;
        }
    };
    Pool all, categories, daily, firstThree;
    std::map<std::string, std::pair<int64_t, int64_t>> straight;  // side band -> (refused, words)
    size_t hitBoards = 0, hits = 0;
    std::map<std::string, std::vector<std::pair<double, double>>> ramp;  // category -> (score, refused)
    std::map<std::string, double> scores;
    std::vector<double> dailyLetters, dailyWords;
    for (size_t i = 0; i < boards.size(); ++i) {
        const BoardRules::Measure& m = measures[i];
        const SceneCatalogue::Level& level = *boards[i].level;
        all.Add(m);
        const bool isDaily = level.category == SceneCatalogue::kDailyPuzzleName;
        (isDaily ? daily : categories).Add(m);
        if (!isDaily && level.index < 3) firstThree.Add(m);
        const std::string band = m.side == 3   ? "3x3"
                                 : m.side <= 5 ? "4x4-5x5"
                                               : std::to_string(m.side) + "x" + std::to_string(m.side);
        straight[band].first += m.straightRefused;
        straight[band].second += m.words;
        if (!m.screened.empty()) {
            ++hitBoards;
            hits += m.screened.size();
            for (const std::string& s : m.screened)
                std::printf("screened: %s: the %s\n", level.id.c_str(), s.c_str());
        }
        if (isDaily) {
            dailyLetters.push_back(double(m.letters));
            dailyWords.push_back(double(m.words));
        } else {
            ramp[level.category].push_back({m.Score(), m.RefusedShare()});
            scores[level.id] = m.Score();
        }
    }

    // Recycled words, from the catalogue itself.
    size_t slots = 0, repeated = 0, noNew = 0, levels = 0;
    std::map<std::string, std::set<std::u16string>> seen;
    for (const SceneCatalogue::Level& level : catalogue->Levels()) {
        if (level.category == SceneCatalogue::kDailyPuzzleName) continue;
        ++levels;
        std::set<std::u16string>& before = seen[level.category];
        size_t fresh = 0;
        for (const std::u16string& w : level.words) {
            ++slots;
            if (before.count(w))
                ++repeated;
            else
                ++fresh;
        }
        if (fresh == 0) ++noNew;
        before.insert(level.words.begin(), level.words.end());
    }

    std::printf("boards measured: %zu of %zu levels\n", boards.size(), catalogue->Levels().size());
    std::printf("screened lines: %zu on %zu boards (%zu screened words)\n", hits, hitBoards,
                lists.ScreenedCount());
    std::printf("refused first-move chains: all %s\n", all.Text().c_str());
    std::printf("  categories %s\n", categories.Text().c_str());
    std::printf("  levels 1-3 %s\n", firstThree.Text().c_str());
    std::printf("  daily %s\n", daily.Text().c_str());
    std::printf("straightest drawing refused:");
    for (const auto& [band, counts] : straight)
        std::printf(" %s %.1f %%", band.c_str(),
                    counts.second ? 100.0 * double(counts.first) / double(counts.second) : 0.0);
    std::printf("\n");
    std::printf(
        "category word slots: %zu, repeating a word of the category: %zu (%.1f %%); levels with no new word: "
        "%zu of %zu\n",
        slots, repeated, slots ? 100.0 * double(repeated) / double(slots) : 0.0, noNew, levels);
    std::vector<double> rhoScore, rhoRefused;
    for (const SceneCatalogue::Category& category : catalogue->Categories()) {
        const auto at = ramp.find(category.name);
        if (at == ramp.end()) continue;
        std::vector<double> index, score, refused;
        for (size_t i = 0; i < at->second.size(); ++i) {
            index.push_back(double(i));
            score.push_back(at->second[i].first);
            refused.push_back(at->second[i].second);
        }
        rhoScore.push_back(BoardRules::Spearman(index, score));
        rhoRefused.push_back(BoardRules::Spearman(index, refused));
        std::printf("ramp %s: rank correlation of level and score %.2f, of level and refused share %.2f\n",
                    category.name.c_str(), rhoScore.back(), rhoRefused.back());
    }
    if (!rhoScore.empty())
        std::printf(
            "ramp: score correlation lowest %.2f, median %.2f; refused-share correlation median %.2f; "
            "levels easier than the one two before: %zu\n",
            *std::min_element(rhoScore.begin(), rhoScore.end()), Median(rhoScore), Median(rhoRefused),
            BoardRules::RampProblems(*catalogue, scores).size() -
                size_t(std::count_if(rhoScore.begin(), rhoScore.end(),
                                     [](double r) { return r < BoardRules::kLeastCorrelation; })));
    const double meanWords = dailyWords.empty() ? 0.0
                                                : std::accumulate(dailyWords.begin(), dailyWords.end(), 0.0) /
                                                      double(dailyWords.size());
    std::printf("daily puzzles: %zu, median %.1f letters and %.1f words (mean %.1f words)\n",
                dailyLetters.size(), Median(dailyLetters), Median(dailyWords), meanWords);
    return listProblems == 0 ? kOk : kFailed;
}

// ----------------------------------------------------------------------------------------------------
// content

struct ContentArgs {
    std::string source = "content";
    std::string scene = "assets/scene.json";
    bool check = false;
};

int RunContent(const ContentArgs& args) {
    std::vector<std::string> errors;
    const std::optional<ContentSource> content = ContentSource::Load(args.source, errors);
    if (!content) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return kFailed;
    }
    const engine::FileText text = engine::ReadFileText(args.scene, engine::kDefaultMaxReadBytes);
    if (!text.Ok()) {
        std::fprintf(stderr, "%s: cannot be read (%s)\n", args.scene.c_str(), text.problem.c_str());
        return kFailed;
    }
    std::string error;
    const std::optional<std::string> scene = content->ApplyToScene(text.text, error);
    if (!scene) {
        std::fprintf(stderr, "%s: %s\n", args.scene.c_str(), error.c_str());
        return kFailed;
    }
    size_t levels = 0;
    for (const ContentSource::Category& c : content->Categories()) levels += c.levels.size();
    if (*scene == text.text) {
        std::printf("%s is up to date: %zu categories, %zu levels, %zu daily puzzles\n", args.scene.c_str(),
                    content->Categories().size(), levels, content->DailyPuzzles().size());
        return kOk;
    }
    if (args.check) {
        std::printf("%s differs from what %s builds: run make boards\n", args.scene.c_str(),
                    args.source.c_str());
        return kFailed;
    }
    const fs::path target(args.scene);
    const fs::path temporary = target.parent_path() / ("." + target.filename().string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << *scene;
        out.flush();
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", temporary.string().c_str());
            return kFailed;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", args.scene.c_str(), ec.message().c_str());
        fs::remove(temporary, ec);
        return kFailed;
    }
    std::printf("wrote %s: %zu categories, %zu levels, %zu daily puzzles\n", args.scene.c_str(),
                content->Categories().size(), levels, content->DailyPuzzles().size());
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes, builds and checks Letterloom board files."};
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 no board or problems found, 2 usage error.");

    MakeArgs makeArgs;
    CLI::App* make =
        app.add_subcommand("make", "Generate one board from WORD... and print its board-file line");
    make->add_option("--id", makeArgs.id, "Board id written into the line")->capture_default_str();
    make->add_option("--seed", makeArgs.seed,
                     "The job's seed (32-bit); with --restart-ms it seeds the source of fresh seeds")
        ->check(CLI::Range(int64_t(INT32_MIN), int64_t(INT32_MAX)));
    make->add_option(
            "--restart-ms", makeArgs.restartMs,
            "Time-based restarts instead of the step budget: a fresh seed after this much search time")
        ->check(CLI::Range(int64_t(1), INT64_MAX));
    make->add_option("--restart-steps", makeArgs.restartSteps,
                     "Placement steps per attempt before the next seed of the sequence drawn from --seed; "
                     "0 = no step budget")
        ->check(CLI::Range(int64_t(0), INT64_MAX))
        ->capture_default_str();
    make->add_option("--timeout-ms", makeArgs.timeoutMs, "Give up after this much wall time")
        ->check(CLI::Range(int64_t(1), INT64_MAX));
    make->add_option("words", makeArgs.words, "The words, in order")->required()->expected(1, -1);

    BuildArgs buildArgs;
    CLI::App* build = app.add_subcommand("build", "Make every missing or stale board of the catalogue");
    build->add_option("--scene", buildArgs.scene, "Scene file with the catalogue")->capture_default_str();
    build->add_option("--out", buildArgs.out,
                      "Board folder (default: resources/WordGameBoardFiles beside the scene)");
    build->add_option("--seeds", buildArgs.seeds, "Seed record (default: board_seeds.json beside the scene)");
    build->add_option("--jobs", buildArgs.jobs, "Boards generated at once (default: one per core)")
        ->check(CLI::Range(1, 1024));
    build
        ->add_option("--restart-ms", buildArgs.restartMs,
                     "Time-based restarts instead of the step budget: search time per fresh seed")
        ->check(CLI::Range(int64_t(1), INT64_MAX));
    build
        ->add_option("--restart-steps", buildArgs.restartSteps,
                     "Placement steps per attempt of a fresh seed (recorded with it); 0 = no step budget")
        ->check(CLI::Range(int64_t(0), INT64_MAX))
        ->capture_default_str();
    build->add_option("--timeout-ms", buildArgs.timeoutMs, "Give up on a board after this much wall time")
        ->check(CLI::Range(int64_t(1), INT64_MAX));
    build->add_option("--seed", buildArgs.seed, "Seeds the source of fresh seeds")
        ->check(CLI::Range(int64_t(INT32_MIN), int64_t(UINT32_MAX)));
    build->add_flag("--force", buildArgs.force, "Rebuild boards that are up to date too");
    build->add_option("--lists", buildArgs.lists,
                      "Folder of the reviewed lists whose screened words no board line may hold (default: "
                      "content/lists beside the scene's folder, when there)");
    build->add_flag("--fresh", buildArgs.fresh, "Ignore recorded seeds: make new boards");

    CheckArgs checkArgs;
    CLI::App* check =
        app.add_subcommand("check", "Validate board files (and, with --scene, against the catalogue)");
    check->add_option("--scene", checkArgs.scene, "Scene file whose catalogue the files must match");
    check->add_flag("--rules", checkArgs.rules,
                    "Also check the content rules and every word against the word lists (needs --scene)");
    check
        ->add_option("--dictionary", checkArgs.dictionaries,
                     "Word list for --rules, one word a line (default: Debian's american and british lists)")
        ->allow_extra_args(false);
    check
        ->add_option("--allow", checkArgs.allowLists,
                     "Allow-list for --rules: theme words the lists lack, \"WORD reason\" a line")
        ->allow_extra_args(false);
    check->add_option(
        "--lists", checkArgs.lists,
        "Folder of the reviewed lists for --rules (default: content/lists beside the scene's folder)");
    check->add_option("--scowl", checkArgs.scowl, "SCOWL's word lists for --rules")->capture_default_str();
    check->add_option("--source", checkArgs.source,
                      "The designers' source folder: problems of a level name its file and line");
    check->add_option("paths", checkArgs.paths,
                      "Board files or folders (default with --scene: its board folder)");

    StatsArgs statsArgs;
    CLI::App* stats = app.add_subcommand(
        "stats",
        "Print the catalogue's figures: screened lines, refused traces, recycled words, ramp, daily pool");
    stats->add_option("--scene", statsArgs.scene, "Scene file with the catalogue")->capture_default_str();
    stats->add_option("--boards", statsArgs.boards,
                      "Board folder (default: resources/WordGameBoardFiles beside the scene)");
    stats->add_option("--lists", statsArgs.lists,
                      "Folder of the reviewed lists (default: content/lists beside the scene's folder)");
    stats->add_option("--scowl", statsArgs.scowl, "SCOWL's word lists")->capture_default_str();

    ContentArgs contentArgs;
    CLI::App* contentCommand = app.add_subcommand(
        "content", "Build the scene file's categories and daily pool from the designers' source files");
    contentCommand->add_option("--source", contentArgs.source, "Source folder")->capture_default_str();
    contentCommand->add_option("--scene", contentArgs.scene, "Scene file to update")->capture_default_str();
    contentCommand->add_flag("--check", contentArgs.check,
                             "Change nothing; exit 1 if the scene is out of date");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // CLI11 would say only that a subcommand is required: name the word it did not know.
        if (argc > 1 && argv[1][0] != '-' &&
            app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == argv[1]; }).empty()) {
            UsageError("unknown subcommand \"" + std::string(argv[1]) +
                       "\"; the subcommands are make, build, check and content (--help lists them)");
            return kUsage;
        }
        app.exit(e);
        return kUsage;
    }

    engine::Log::SetStderrEnabled(true);
    if (make->parsed())
        return RunMake(makeArgs, make->count("--seed") > 0, make->count("--restart-ms") > 0,
                       make->count("--restart-steps") > 0, make->count("--timeout-ms") > 0);
    if (build->parsed())
        return RunBuild(buildArgs, build->count("--seed") > 0, build->count("--restart-ms") > 0,
                        build->count("--restart-steps") > 0);
    if (contentCommand->parsed()) return RunContent(contentArgs);
    if (stats->parsed()) return RunStats(statsArgs);
    return RunCheck(checkArgs);
}
