// Generator benchmarks: time to a finished board for fixed word lists and seeds (median, p95,
// success rate, allocations per board), and the board tool's wall time for the whole catalogue.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

// The board tool's default restart time.
constexpr int64_t kToolRestartMs = 100;
// A board still unfinished after this much time counts as a failure.
constexpr int64_t kGiveUpMs = 20000;

std::vector<std::u16string> Words(std::initializer_list<const char*> words) {
    std::vector<std::u16string> out;
    for (const char* w : words) out.push_back(WordBoard::WordFromUtf8(w).value());
    return out;
}

const std::vector<std::vector<std::u16string>>& ListsFor(int64_t total) {
    static const std::map<int64_t, std::vector<std::vector<std::u16string>>> lists = {
        {9, {Words({"CAT", "EMU", "DOG"}), Words({"OWL", "BEE", "ANT"}), Words({"SUN", "SKY", "FOG"})}},
        {16,
         {Words({"LION", "BEAR", "WOLF", "DEER"}), Words({"PEAR", "PLUM", "LIME", "KIWI"}),
          Words({"RAIN", "SNOW", "HAIL", "MIST"})}},
        {25,
         {Words({"TIGER", "ZEBRA", "HORSE", "CAMEL", "MOUSE"}),
          Words({"PIANO", "GUITAR", "DRUM", "FLUTE", "HARP"}),
          Words({"COMET", "ORBIT", "PLANET", "MOON", "STAR"})}},
        {36,
         {Words({"GIRAFFE", "DOLPHIN", "PENGUIN", "OTTER", "RABBIT", "LLAMA"}),
          Words({"TOMATO", "CARROT", "POTATO", "ONION", "PEPPER", "CELERY"}),
          Words({"THUNDER", "RAINBOW", "DRIZZLE", "FROST", "CLOUD", "WIND"})}},
        {49,
         {Words({"ELEPHANT", "KANGAROO", "HEDGEHOG", "FLAMINGO", "GORILLA", "CHEETAH", "JAGUAR"}),
          Words({"SANDWICH", "PANCAKE", "SAUSAGE", "PUDDING", "BISCUIT", "MUFFIN", "CHEESE"}),
          Words({"BASEBALL", "FOOTBALL", "MARATHON", "CRICKET", "ARCHERY", "TENNIS", "HOCKEY"})}},
    };
    return lists.at(total);
}

int64_t MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// One board as a restarting job makes it: a seed, at most `restart` ms of search, then the next seed.
// Arguments: letter total, restart time in ms.
void BM_BoardToFinish(benchmark::State& state) {
    const int64_t total = state.range(0);
    const int64_t restartMs = state.range(1);
    const auto& lists = ListsFor(total);
    engine::SeededRandom seeds(uint32_t(1000 + total));
    std::vector<double> micros;
    uint64_t allocations = 0;
    int64_t attempts = 0;
    int64_t successes = 0;
    size_t board = 0;
    for (auto _ : state) {
        const auto& words = lists[board++ % lists.size()];
        const uint64_t allocationsBefore = AllocationCounter::Count();
        const Clock::time_point start = Clock::now();
        bool done = false;
        while (!done && MsSince(start) < kGiveUpMs) {
            WordBoard job;
            job.words = words;
            job.randSeed = seeds.Below(2147483647);
            job.restartTime = std::numeric_limits<int64_t>::max();
            BoardSearch search;
            search.SetTimeLimit(std::min(restartMs, kGiveUpMs - MsSince(start)));
            done = search.Run(job) == WordBoard::BoardState::DoneSuccess;
            ++attempts;
            if (!done && !search.WasStopped()) break;  // no board exists for these words
            benchmark::DoNotOptimize(job.wordTiles.data());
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
    state.counters["max_us"] = micros.back();
    state.counters["success_rate"] = double(successes) / boards;
    state.counters["attempts_per_board"] = double(attempts) / boards;
    state.counters["allocs_per_board"] = double(allocations) / boards;
}
BENCHMARK(BM_BoardToFinish)
    ->ArgNames({"letters", "restart_ms"})
    ->Args({9, kToolRestartMs})
    ->Args({16, kToolRestartMs})
    ->Args({25, kToolRestartMs})
    ->Args({36, kToolRestartMs})
    ->Args({49, kToolRestartMs})
    ->Args({49, 20})
    ->Args({49, 1000})
    ->Args({49, 20000})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The whole shipped catalogue, fresh seeds, with 1, 2 and all cores.
void BM_BuildCatalogue(benchmark::State& state) {
    std::vector<std::string> errors;
    const auto catalogue = SceneCatalogue::Load(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json", errors);
    if (!catalogue) {
        state.SkipWithError(("scene: " + (errors.empty() ? std::string("?") : errors[0])).c_str());
        return;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "letterloom_bench_build";
    CatalogueBuilder::Summary summary;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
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
