#pragma once
// The board tool's subcommands (make, build, check, stats, content), each in a file of its own, and
// what several of them share; main.cpp defines the command line that reaches them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardRules.h"
#include "CatalogueBuilder.h"
#include "ContentLists.h"
#include "SceneCatalogue.h"

namespace QuillmoorGames::WordGame::tool {

// Exit codes: 0 success, 1 failure (no board, timed out, problems found), 2 usage errors.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Prints the message as the tool's and returns kUsage.
int UsageError(const std::string& message);

// The folders and files beside a scene file that the options default to.
std::string DefaultBoardDir(const std::string& scene);
std::string DefaultSeedsPath(const std::string& scene);
std::string DefaultListsDir(const std::string& scene);

// One problem: where (a file, a level, a list) and what.
using ProblemSink = std::function<void(const std::string&, const std::string&)>;

// The reviewed lists and SCOWL, as --lists and --scowl name them; each problem goes to `problem`.
ContentLists LoadLists(const std::string& folder, const std::string& scowl, const std::string& scene,
                       const ProblemSink& problem);

// A board file's letters and words, for measuring; nullopt when it does not read.
struct ReadBoard {
    const SceneCatalogue::Level* level = nullptr;
    int32_t n = 0;
    std::vector<char16_t> letters;
    std::vector<std::u16string> words;
};
std::optional<ReadBoard> ReadForMeasure(const std::string& text, const SceneCatalogue::Level* level);

// Every board measured, several at a time; in the order given.
std::vector<BoardRules::Measure> MeasureAll(const std::vector<ReadBoard>& boards, const ContentLists& lists);

// make: one board from the words given, printed as its board-file line.
struct MakeArgs {
    std::string id = "Board";
    int64_t seed = 0;
    int64_t restartMs = 0;
    int64_t restartSteps = CatalogueBuilder::kDefaultRestartSteps;
    int64_t timeoutMs = 0;
    std::vector<std::string> words;
};
int RunMake(const MakeArgs& args, bool seedGiven, bool restartGiven, bool stepsGiven, bool timeoutGiven);

// build: every missing or stale board of the catalogue.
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
int RunBuild(const BuildArgs& args, bool seedGiven, bool restartGiven, bool stepsGiven);

// check: board files, against the catalogue and (with --rules) the content and board rules.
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
int RunCheck(const CheckArgs& args);

// stats: the catalogue's figures.
struct StatsArgs {
    std::string scene = "assets/scene.json";
    std::string boards;
    std::string lists;
    std::string scowl = ContentLists::kDefaultScowl;
};
int RunStats(const StatsArgs& args);

// content: the scene file's categories and daily pool from the designers' sources.
struct ContentArgs {
    std::string source = "content";
    std::string scene = "assets/scene.json";
    bool check = false;
};
int RunContent(const ContentArgs& args);

}  // namespace QuillmoorGames::WordGame::tool
