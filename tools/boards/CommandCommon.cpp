// What the board tool's subcommands share: usage errors, default folders, lists, measured boards.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "Commands.h"
#include "core/WordBoard.h"

namespace QuillmoorGames::WordGame::tool {

namespace fs = std::filesystem;

// Writes to stderr, apart from the results on stdout, and returns the exit code so that a caller
// can report and leave in one statement.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "letterloom-boards: %s\n", message.c_str());
    return kUsage;
}

// "assets/scene.json" gives "assets/resources/WordGameBoardFiles".
std::string DefaultBoardDir(const std::string& scene) {
    return (fs::path(scene).parent_path() / "resources" / "WordGameBoardFiles").string();
}

std::string DefaultSeedsPath(const std::string& scene) {
    return (fs::path(scene).parent_path() / "board_seeds.json").string();
}

// Goes up two levels, unlike the other defaults: "game/assets/scene.json" gives
// "game/content/lists".
std::string DefaultListsDir(const std::string& scene) {
    return (fs::path(scene).parent_path().parent_path() / "content" / "lists").string();
}

// Problems do not stop the loading: the caller gets whatever could be read and learns of the gaps
// through `problem`. `scene` matters only when `folder` is empty.
ContentLists LoadLists(const std::string& folder, const std::string& scowl, const std::string& scene,
                       const ProblemSink& problem) {
    ContentLists lists;
    std::vector<std::string> listProblems;
    lists.Load(folder.empty() ? DefaultListsDir(scene) : folder, listProblems);
    for (const std::string& p : listProblems) problem("lists", p);
    std::string error;
    if (!lists.LoadScowl(scowl, error)) problem("word lists", error);
    return lists;
}

std::optional<ReadBoard> ReadForMeasure(const std::string& text, const SceneCatalogue::Level* level) {
    const WordBoard::ParseResult parsed = WordBoard::FromBoardFile(text);
    if (!parsed.board) return std::nullopt;
    ReadBoard b;
    b.level = level;
    b.n = parsed.board->size;
    b.words = parsed.board->words;
    // A tile without a letter is stored as a zero character rather than skipped, so positions in
    // `letters` stay those of the tiles.
    for (const WordBoard::WordTile& tile : parsed.board->wordTiles)
        b.letters.push_back(tile.hasLetter ? tile.letter : u'\0');
    return b;
}

// Every board measured, `jobs` at a time; in the order given.
std::vector<BoardRules::Measure> MeasureAll(const std::vector<ReadBoard>& boards, const ContentLists& lists) {
    std::vector<BoardRules::Measure> out(boards.size());
    // Each thread claims the next index from this counter, so no board is measured twice and slow
    // boards do not hold up a fixed share. `out` has its full size beforehand and each index is
    // written by one thread, so the results need no lock.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < boards.size(); i = next++)
            out[i] = BoardRules::MeasureBoard(boards[i].n, boards[i].letters, boards[i].words, &lists);
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0 when it cannot tell, which becomes 1 thread; 16 cores are
    // capped at 8.
    const unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    return out;
}

}  // namespace QuillmoorGames::WordGame::tool
