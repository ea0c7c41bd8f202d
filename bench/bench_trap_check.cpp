// The check a release runs before it takes a word: can the tiles left still be split into the words
// left? Measured on every first trace of every word (right and wrong chains alike) of 7 x 7 boards made
// by the generator with fixed seeds, and of the shipped 6 x 6 boards; plus a whole solution (what the
// UI dump, the scripted player and a hint's tile need) and the stuck check of a resumed level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "core/BoardSolver.h"
#include "core/WordBoard.h"
#include "engine/Random.h"
#include "generator/BoardSearch.h"

namespace {

using namespace QuillmoorGames::WordGame;
using Clock = std::chrono::steady_clock;

struct Board {
    int32_t n = 0;
    std::vector<char16_t> letters;  // u'\0' for an empty cell
    std::vector<std::u16string> words;
};

// One release to check: the board with the traced chain taken away, and the other words.
struct Check {
    const Board* board;
    std::vector<char16_t> letters;
    std::vector<std::u16string> rest;
};

std::vector<std::u16string> Words(std::initializer_list<const char*> words) {
    std::vector<std::u16string> out;
    for (const char* w : words) out.push_back(WordBoard::WordFromUtf8(w).value());
    return out;
}

Board FromWordBoard(const WordBoard& board) {
    Board b;
    b.n = board.size;
    b.words = board.words;
    for (const WordBoard::WordTile& tile : board.wordTiles)
        b.letters.push_back(tile.hasLetter ? tile.letter : 0);
    return b;
}

// 49-letter word lists, each made into a 7 x 7 board with the first seeds that give one.
const std::vector<Board>& SevenBySeven() {
    static const std::vector<Board> boards = [] {
        const std::vector<std::vector<std::u16string>> lists = {
            Words({"ELEPHANT", "KANGAROO", "HEDGEHOG", "FLAMINGO", "GORILLA", "CHEETAH", "JAGUAR"}),
            Words({"SANDWICH", "PANCAKE", "SAUSAGE", "PUDDING", "BISCUIT", "MUFFIN", "CHEESE"}),
            Words({"BASEBALL", "FOOTBALL", "MARATHON", "CRICKET", "ARCHERY", "TENNIS", "HOCKEY"}),
            Words({"CAT", "DOG", "EMU", "OWL", "APE", "YAK", "HEN", "RAM", "BEE", "ANT", "ELK", "COW", "PIG",
                   "BAT", "FOX", "EEL"}),
        };
        std::vector<Board> out;
        engine::SeededRandom seeds(4242);
        for (const auto& words : lists) {
            for (int attempt = 0; attempt < 200; ++attempt) {
                WordBoard job;
                job.words = words;
                job.randSeed = int32_t(seeds.Below(2147483647));
                BoardSearch search;
                search.SetTimeLimit(2000);
                if (search.Run(job) == WordBoard::BoardState::DoneSuccess) {
                    out.push_back(FromWordBoard(job));
                    break;
                }
            }
        }
        return out;
    }();
    return boards;
}

const std::vector<Board>& ShippedOfSide(int32_t n) {
    static std::map<int32_t, std::vector<Board>> cache;
    auto it = cache.find(n);
    if (it != cache.end()) return it->second;
    std::vector<Board>& out = cache[n];
    const std::filesystem::path dir =
        std::filesystem::path(LETTERLOOM_ASSETS_DIR) / "resources/WordGameBoardFiles";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        WordBoard::ParseResult parsed = WordBoard::FromBoardFile(text.str());
        if (parsed.board && parsed.board->size == n) out.push_back(FromWordBoard(*parsed.board));
    }
    return out;
}

// Every first trace a player could release on each board.
std::vector<Check> FirstTraces(const std::vector<Board>& boards) {
    std::vector<Check> checks;
    for (const Board& b : boards) {
        for (const std::u16string& word : b.words) {
            for (const std::vector<int32_t>& chain : BoardSolver::Chains(b.n, b.letters, word)) {
                Check c{&b, b.letters, {}};
                for (int32_t cell : chain) c.letters[size_t(cell)] = 0;
                for (const std::u16string& w : b.words)
                    if (w != word) c.rest.push_back(w);
                checks.push_back(std::move(c));
            }
        }
    }
    return checks;
}

void Report(benchmark::State& state, std::vector<double>& micros, int64_t trapped) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double p) {
        return micros[std::min(micros.size() - 1, size_t(p * double(micros.size())))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["trapped_share"] = double(trapped) / double(micros.size());
}

// One trap check per iteration, cycling through every first trace. Argument: board side.
void BM_TrapCheckFirstTrace(benchmark::State& state) {
    const int32_t n = int32_t(state.range(0));
    const std::vector<Board>& boards = n == 7 ? SevenBySeven() : ShippedOfSide(n);
    const std::vector<Check> checks = FirstTraces(boards);
    if (checks.empty()) {
        state.SkipWithError("no boards of that side");
        return;
    }
    BoardSolver solver;
    std::vector<double> micros;
    int64_t trapped = 0, maxSteps = 0;
    size_t next = 0;
    for (auto _ : state) {
        const Check& c = checks[next++ % checks.size()];
        const Clock::time_point start = Clock::now();
        const BoardSolver::Result r = solver.Solve(c.board->n, c.letters, c.rest);
        micros.push_back(
            double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count()) /
            1000.0);
        trapped += r == BoardSolver::Result::Impossible;
        // Steps do not depend on the machine's load: the hardest trace, whatever the timer says.
        maxSteps = std::max(maxSteps, solver.StepsUsed());
        benchmark::DoNotOptimize(r);
    }
    state.counters["max_steps"] = double(maxSteps);
    state.counters["boards"] = double(boards.size());
    state.counters["traces"] = double(checks.size());
    Report(state, micros, trapped);
}
BENCHMARK(BM_TrapCheckFirstTrace)->ArgName("side")->Arg(7)->Arg(6)->Unit(benchmark::kMicrosecond);

// A whole solution with its paths, from the full board. Argument: board side.
void BM_SolveWholeBoard(benchmark::State& state) {
    const int32_t n = int32_t(state.range(0));
    const std::vector<Board>& boards = n == 7 ? SevenBySeven() : ShippedOfSide(n);
    if (boards.empty()) {
        state.SkipWithError("no boards of that side");
        return;
    }
    BoardSolver solver;
    std::vector<std::vector<int32_t>> paths;
    std::vector<double> micros;
    size_t next = 0;
    for (auto _ : state) {
        const Board& b = boards[next++ % boards.size()];
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(solver.Solve(b.n, b.letters, b.words, &paths));
        micros.push_back(
            double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count()) /
            1000.0);
    }
    state.counters["boards"] = double(boards.size());
    Report(state, micros, 0);
}
BENCHMARK(BM_SolveWholeBoard)->ArgName("side")->Arg(7)->Arg(6)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
