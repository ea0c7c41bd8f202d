// Generator benchmarks: time to a finished board for fixed word lists and seeds, without a restart,
// with the time-based restart and with the step budget (median, p95, p99, max, success rate, restarts
// and allocations per board), and the board tool's wall time for the whole catalogue.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

#include "AllocationCounter.h"
#include "CatalogueBuilder.h"
#include "SceneCatalogue.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "generator/BoardSearch.h"

namespace {

using namespace QuillmoorGames::WordGame;
using letterloom::bench::AllocationCounter;
using Clock = std::chrono::steady_clock;

// The board tool's restart settings: the step budget by default, the time-based restart on request.
constexpr int64_t kToolRestartMs = 100;
constexpr int64_t kToolRestartSteps = CatalogueBuilder::kDefaultRestartSteps;
// A board still unfinished after this much time counts as a failure.
constexpr int64_t kGiveUpMs = 5000;

std::vector<std::u16string> Words(std::initializer_list<const char*> words) {
    std::vector<std::u16string> out;
    for (const char* w : words) out.push_back(WordBoard::WordFromUtf8(w).value());
    return out;
}

// Three lists per size; each list holds exactly the letters of its label, so a size's results are
// boards of that side only (perfect squares: no extra cells to choose).
const std::vector<std::vector<std::u16string>>& ListsFor(int64_t total) {
    static const std::map<int64_t, std::vector<std::vector<std::u16string>>> lists = {
        {9, {Words({"CAT", "EMU", "DOG"}), Words({"OWL", "BEE", "ANT"}), Words({"SUN", "SKY", "FOG"})}},
        {16,
         {Words({"LION", "BEAR", "WOLF", "DEER"}), Words({"PEAR", "PLUM", "LIME", "KIWI"}),
          Words({"RAIN", "SNOW", "HAIL", "MIST"})}},
        {25,
         {Words({"TIGER", "ZEBRA", "HORSE", "CAMEL", "MOUSE"}),
          Words({"PIANO", "GUITAR", "DRUM", "FLUTE", "BANJO"}),
          Words({"COMET", "ORBIT", "PLANET", "MOON", "STARS"})}},
        {36,
         {Words({"GIRAFFE", "DOLPHIN", "PENGUIN", "OTTER", "RABBIT", "MOLE"}),
          Words({"TOMATO", "CARROT", "POTATO", "GARLIC", "PEPPER", "CELERY"}),
          Words({"THUNDER", "RAINBOW", "DRIZZLE", "FROST", "CLOUD", "STORM"})}},
        {49,
         {Words({"ELEPHANT", "KANGAROO", "HEDGEHOG", "FLAMINGO", "GORILLA", "CHEETAH", "EMU"}),
          Words({"SANDWICH", "PANCAKE", "SAUSAGE", "PUDDING", "BISCUIT", "CRUMPET", "CHEESE"}),
          Words({"BASEBALL", "FOOTBALL", "MARATHON", "CRICKET", "ARCHERY", "TENNIS", "RUGBY"})}},
        {64,
         {Words({"ELEPHANT", "KANGAROO", "HEDGEHOG", "FLAMINGO", "GORILLA", "CHEETAH", "JAGUAR", "PANTHER",
                 "BISON"}),
          Words({"SANDWICH", "PANCAKE", "SAUSAGE", "PUDDING", "BISCUIT", "MUFFIN", "CHEESE", "OMELETTE",
                 "DUMPLING"}),
          Words({"BASEBALL", "FOOTBALL", "MARATHON", "CRICKET", "ARCHERY", "TENNIS", "HOCKEY", "SWIMMING",
                 "BOXING"})}},
    };
    return lists.at(total);
}

int64_t MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Boards per configuration: LETTERLOOM_BENCH_BOARDS (default 1000; the goals are stated for 10000).
int64_t BoardsPerRun() {
    if (const char* env = std::getenv("LETTERLOOM_BENCH_BOARDS"))
        return std::max<int64_t>(1, std::atoll(env));
    return 1000;
}

enum Restart : int64_t { kNone = 0, kTime = 1, kSteps = 2 };

// One board as a job of the board tool makes it, from a fresh seed. Arguments: letter total, restart
// kind (0 none, 1 time-based: a fresh seed after `kToolRestartMs`, 2 the step budget). Reports per board:
// median, p95, p99 and max time, success rate, restarts per board, allocations.
void BM_BoardToFinish(benchmark::State& state) {
    const int64_t total = state.range(0);
    const auto restart = static_cast<Restart>(state.range(1));
    const auto& lists = ListsFor(total);
    for (const auto& list : lists) {
        int64_t letters = 0;
        for (const auto& w : list) letters += int64_t(w.size());
        if (letters != total) {
            state.SkipWithError("a word list does not hold the letters of its label");
            return;
        }
    }
    engine::SeededRandom seeds(uint32_t(1000 + total));
    std::vector<double> micros;
    uint64_t allocations = 0;
    int64_t restarts = 0;
    int64_t successes = 0;
    size_t board = 0;
    for (auto _ : state) {
        const auto& words = lists[board++ % lists.size()];
        const uint64_t allocationsBefore = AllocationCounter::Count();
        const Clock::time_point start = Clock::now();
        bool done = false;
        if (restart == kSteps) {
            WordBoard job;
            job.words = words;
            job.randSeed = seeds.Below(2147483647);
            BoardSearch search;
            search.SetTimeLimit(kGiveUpMs);
            int32_t attempts = 1;
            done = search.RunWithRestartSteps(job, kToolRestartSteps, &attempts) ==
                   WordBoard::BoardState::DoneSuccess;
            restarts += attempts - 1;
            benchmark::DoNotOptimize(job.wordTiles.data());
        } else {
            const int64_t perAttempt = restart == kTime ? kToolRestartMs : kGiveUpMs;
            for (int attempt = 0; !done && MsSince(start) < kGiveUpMs; ++attempt) {
                WordBoard job;
                job.words = words;
                job.randSeed = seeds.Below(2147483647);
                BoardSearch search;
                search.SetTimeLimit(std::min(perAttempt, kGiveUpMs - MsSince(start)));
                done = search.Run(job) == WordBoard::BoardState::DoneSuccess;
                restarts += attempt > 0;
                if (!done && !search.WasStopped()) break;  // no board exists for these words
                benchmark::DoNotOptimize(job.wordTiles.data());
            }
        }
        micros.push_back(
            double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count()) /
            1000.0);
        allocations += AllocationCounter::Count() - allocationsBefore;
        successes += done;
    }
    std::sort(micros.begin(), micros.end());
    auto percentile = [&](double p) {
        return micros[std::min(micros.size() - 1, size_t(p * double(micros.size())))];
    };
    const double boards = double(micros.size());
    state.counters["median_us"] = percentile(0.5);
    state.counters["p95_us"] = percentile(0.95);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["success_rate"] = double(successes) / boards;
    state.counters["restarts_per_board"] = double(restarts) / boards;
    state.counters["allocs_per_board"] = double(allocations) / boards;
}
void BoardToFinishArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"letters", "restart"});
    for (int64_t letters : {9, 16, 25}) b->Args({letters, kSteps});
    for (int64_t letters : {36, 49, 64})
        for (int64_t restart : {kNone, kTime, kSteps}) b->Args({letters, restart});
    b->Iterations(BoardsPerRun());
}
BENCHMARK(BM_BoardToFinish)->Apply(BoardToFinishArgs)->Unit(benchmark::kMicrosecond);

// The whole shipped catalogue, fresh seeds, with 1, 2 and all cores.
void BM_BuildCatalogue(benchmark::State& state) {
    std::vector<std::string> errors;
    const auto catalogue = SceneCatalogue::Load(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json", errors);
    if (!catalogue) {
        state.SkipWithError(("scene: " + (errors.empty() ? std::string("?") : errors[0])).c_str());
        return;
    }
    // A folder of this run's own: two runs at once (two checkouts, two engineers) must neither share
    // one nor remove each other's.
    std::string made = (std::filesystem::temp_directory_path() / "letterloom-bench-build-XXXXXX").string();
    if (!mkdtemp(made.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::filesystem::path dir = made;
    CatalogueBuilder::Summary summary;
    for (auto _ : state) {
        std::filesystem::remove_all(dir / "WordGameBoardFiles");
        std::filesystem::remove(dir / "board_seeds.json");
        CatalogueBuilder::Options options;
        options.outDir = (dir / "WordGameBoardFiles").string();
        options.seedsPath = (dir / "board_seeds.json").string();
        options.jobs = int32_t(state.range(0));
        options.restartMs = kToolRestartMs;
        options.seed = 1;
        options.force = true;
        options.fresh = true;
        CatalogueBuilder builder;
        summary = builder.Build(*catalogue, options);
    }
    std::filesystem::remove_all(dir);
    state.counters["boards"] = double(summary.built);
    state.counters["failed"] = double(summary.failed);
}
BENCHMARK(BM_BuildCatalogue)
    ->Arg(1)
    ->Arg(2)
    ->Arg(std::max(1u, std::thread::hardware_concurrency()))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
