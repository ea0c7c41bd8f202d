// letterloom-boards: makes one board, builds the catalogue's boards, or checks board files.
// Exit codes: 0 success, 1 failure (no board, timed out, problems found), 2 usage errors.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "BoardChecker.h"
#include "CatalogueBuilder.h"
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

    if (result->boardState.load(std::memory_order_acquire) != WordBoard::BoardState::DoneSuccess) {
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

    TerminalProgress progress(stderr, stdout);
    CatalogueBuilder builder;
    builder.onFinished = [&progress](const CatalogueBuilder::Outcome& o) {
        char line[512];
        if (o.ok)
            std::snprintf(line, sizeof line, "built %s in %lld ms (seed %d%s%s)", o.id.c_str(),
                          static_cast<long long>(o.milliseconds), o.seed,
                          o.attempts > 1 ? (", " + std::to_string(o.attempts) + " attempts").c_str() : "",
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
};

// The content rules over the whole catalogue (with the word lists), one problem a line.
void CheckRules(const CheckArgs& args, const SceneCatalogue& catalogue,
                const std::function<void(const std::string&, const std::string&)>& problem) {
    WordList words;
    const std::vector<std::string>& lists =
        args.dictionaries.empty() ? WordList::DefaultDictionaries() : args.dictionaries;
    for (const std::string& path : lists) {
        std::string error;
        if (!words.AddDictionary(path, error)) problem("word lists", error);
    }
    std::vector<std::string> allowProblems;
    for (const std::string& path : args.allowLists) words.AddAllowList(path, allowProblems);
    for (const std::string& p : allowProblems) problem("allow-list", p);
    for (const std::string& p : ContentRules::Check(catalogue, &words)) {
        const size_t colon = p.find(": ");
        problem(p.substr(0, colon), p.substr(colon + 2));
    }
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
        for (const std::string& p : BoardChecker::Check(text.text, id, level ? &level->words : nullptr))
            problem(where, p);
    }
    if (catalogue)
        for (const SceneCatalogue::Level& level : catalogue->Levels())
            if (!seenIds.count(level.id)) problem(level.id, "no board file for this level");
    if (catalogue && args.rules) CheckRules(args, *catalogue, problem);

    const char* fileWord = files.size() == 1 ? "board file" : "board files";
    if (problems == 0)
        std::printf("%zu %s checked, no problems\n", files.size(), fileWord);
    else
        std::printf("%zu problem%s in %zu %s\n", problems, problems == 1 ? "" : "s", files.size(), fileWord);
    return problems == 0 ? kOk : kFailed;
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
    check->add_option("paths", checkArgs.paths,
                      "Board files or folders (default with --scene: its board folder)");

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
    return RunCheck(checkArgs);
}
