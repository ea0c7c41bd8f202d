// letterloom-boards check: board files, against the catalogue, and with --rules the content and board rules.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "BoardChecker.h"
#include "Commands.h"
#include "ContentRules.h"
#include "ContentSource.h"
#include "WordList.h"
#include "core/WordBoard.h"
#include "engine/Files.h"

namespace QuillmoorGames::WordGame::tool {

namespace fs = std::filesystem;

namespace {

// The content rules over the whole catalogue (with the word lists) and the board rules over its
// boards, one problem a line.
void CheckRules(const CheckArgs& args, const SceneCatalogue& catalogue, const std::vector<ReadBoard>& boards,
                const ProblemSink& problem) {
    WordList words;
    const std::vector<std::string>& dictionaries =
        args.dictionaries.empty() ? WordList::DefaultDictionaries() : args.dictionaries;
    // A dictionary that fails to load is reported and the rest are still tried, so the rules below
    // may run on a smaller word list; the reported problem fails the command in the end.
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
    // Splits a "where: what" message at its first ": " and puts the source line in front when the
    // location is known. With "Level3" located at "a.txt:12", "Level3: too short" is reported as
    // "a.txt:12 (Level3)" and "too short"; without a location the id stands alone. Messages passed
    // in must hold the separator, because the text after it is cut by position.
    auto located = [&](const std::string& p) {
        const size_t colon = p.find(": ");
        const std::string where = p.substr(0, colon);
        const auto at = locations.find(where);
        problem(at == locations.end() ? where : at->second + " (" + where + ")", p.substr(colon + 2));
    };
    for (const std::string& p : ContentRules::Check(catalogue, &words, &lists)) located(p);

    // MeasureAll keeps the order of its input, which is what lets measures[i] be paired with
    // boards[i] below.
    const std::vector<BoardRules::Measure> measures = MeasureAll(boards, lists);
    std::map<std::string, double> scores;
    for (size_t i = 0; i < boards.size(); ++i) {
        const SceneCatalogue::Level& level = *boards[i].level;
        scores[level.id] = measures[i].Score();
        // The level id is put in front in the "where: what" form so that `located` can split it
        // off and look it up.
        for (const std::string& miss : BoardRules::Misses(measures[i], BoardRules::TargetsFor(level)))
            located(level.id + ": " + miss);
    }
    // The ramp compares levels with each other, so it waits until every measured board has its
    // score. A board that was left out of `boards` has no entry in `scores`.
    for (const std::string& p : BoardRules::RampProblems(catalogue, scores)) located(p);
}

// The files the paths name: folders stand for every file in them, except hidden ones (temporaries of an
// interrupted build).
std::vector<fs::path> ListFiles(const std::vector<std::string>& paths, const ProblemSink& problem) {
    // Looks one level deep in a folder and does not check that its entries are regular files;
    // reading them later settles that. A file named directly is taken even when its name starts
    // with a dot.
    std::vector<fs::path> files;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<fs::path> inFolder;
            for (const fs::directory_entry& entry : fs::directory_iterator(p, ec))
                if (!entry.path().filename().string().starts_with(".")) inFolder.push_back(entry.path());
            // Directory iteration has no defined order, so each folder's files are sorted to give
            // the same report on every run. The paths themselves keep the order they were given
            // in.
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else if (fs::exists(p, ec)) {
            files.emplace_back(p);
        } else {
            problem(p, "no such file or folder");
        }
    }
    return files;
}

}  // namespace

// Collects problems rather than stopping at the first: only usage errors and a catalogue that does
// not load end the run early. Without a scene, files are checked on their own, with no level words
// to compare and no search for missing boards.
int RunCheck(const CheckArgs& args) {
    std::vector<std::string> paths = args.paths;
    if (args.rules && args.scene.empty()) return UsageError("--rules needs --scene");
    if (paths.empty()) {
        if (args.scene.empty()) return UsageError("check needs board files, a folder of them, or --scene");
        paths.push_back(DefaultBoardDir(args.scene));
    }
    std::optional<SceneCatalogue> catalogue;
    size_t problems = 0;
    // Every problem goes through this sink, which also counts it; the count alone decides the exit
    // code, so a problem printed any other way would not fail the command.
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

    const std::vector<fs::path> files = ListFiles(paths, problem);

    std::set<std::string> seenIds;
    std::vector<ReadBoard> boards;  // valid boards of the catalogue, for the board rules
    for (const fs::path& file : files) {
        const std::string where = file.string();
        // The whole file name is the level id, with nothing stripped: a file called "Level3.txt"
        // would be looked up as "Level3.txt", not "Level3".
        const std::string id = file.filename().string();
        // Never more than a board file may hold, and never a FIFO or a device.
        const engine::FileText text = engine::ReadFileText(where, WordBoard::kMaxFileBytes);
        if (text.status == engine::FileText::Status::TooLarge) {
            problem(where, "the file is larger than the " + std::to_string(WordBoard::kMaxFileBytes) +
                               " bytes a board file may have");
            // Leaves before the id is recorded in `seenIds`, so with a catalogue the level is also
            // listed as having no board file, unless another file supplies it. The same holds for
            // an unreadable file.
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
            // The same id can turn up twice when two folders are given or one path is repeated.
            // The second file is reported and still checked.
            if (!seenIds.insert(id).second) problem(where, "a second file for the id \"" + id + "\"");
        }
        const std::vector<std::string> found =
            BoardChecker::Check(text.text, id, level ? &level->words : nullptr);
        for (const std::string& p : found) problem(where, p);
        // Only boards without problems that belong to a known level are measured. ReadBoard keeps
        // the level pointer, so `catalogue` must stay unchanged while `boards` is in use.
        if (level && found.empty() && args.rules)
            if (std::optional<ReadBoard> board = ReadForMeasure(text.text, level))
                boards.push_back(std::move(*board));
    }
    // This runs for explicitly named files too: one good file checked against a scene of 200
    // levels reports the other 199 as missing.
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

}  // namespace QuillmoorGames::WordGame::tool
