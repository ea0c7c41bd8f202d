// letterloom-boards build: every missing or stale board of the catalogue, with progress on the terminal.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "Commands.h"
#include "TerminalProgress.h"

namespace QuillmoorGames::WordGame::tool {

namespace fs = std::filesystem;

// Turns the parsed arguments into one catalogue build and its exit code. The catalogue and any
// screening lists load first, and a failure in either ends the command before a board is touched.
// Paths left empty are derived from the scene path. The builder then reports through two callbacks
// into one progress display, and the summary it returns supplies the closing lines and the result.
int RunBuild(const BuildArgs& args, bool seedGiven, bool restartGiven, bool stepsGiven) {
    // Only a positive budget clashes: --restart-ms 500 with --restart-steps 0 passes, since zero
    // steps asks for no budget.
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
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one job.
    options.jobs =
        args.jobs > 0 ? args.jobs : std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
    // An explicit restart time has to clear the step budget, because the builder tests
    // restartSteps first and would ignore restartMs.
    options.restartSteps = restartGiven ? 0 : args.restartSteps;
    // --restart-steps 0 is no step budget, as for make: then restarts are time-based only when asked for.
    options.restartMs = restartGiven || options.restartSteps > 0 ? args.restartMs : 0;
    options.timeoutMs = args.timeoutMs;
    // Left unset otherwise, so that Build does not reseed the general random source.
    if (seedGiven) options.seed = static_cast<uint32_t>(args.seed);
    options.force = args.force;
    options.fresh = args.fresh;
    // The screened words, for the seed choice; a scene without a lists folder beside it builds unscreened.
    ContentLists lists;
    std::vector<std::string> listProblems;
    const std::string listsDir = args.lists.empty() ? DefaultListsDir(args.scene) : args.lists;
    std::error_code ec;
    // A folder named by argument skips the existence test, so failing to load it ends the command
    // instead of building unscreened.
    if (!args.lists.empty() || fs::is_directory(listsDir, ec)) {
        if (!lists.Load(listsDir, listProblems)) {
            for (const std::string& p : listProblems) std::fprintf(stderr, "%s\n", p.c_str());
            return kFailed;
        }
        // Only the pointer is kept, so lists must outlive the Build call below.
        options.lists = &lists;
    }

    TerminalProgress progress(stderr, stdout);
    CatalogueBuilder builder;
    builder.onFinished = [&progress](const CatalogueBuilder::Outcome& o) {
        // snprintf cuts a longer message, such as a long error, to 511 characters.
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
    // A nearest board written despite missing its targets counts as failed. Errors are tested
    // separately because an unsaved seed record or an uncreatable output folder leaves the failed
    // count at 0.
    return summary.failed == 0 && summary.errors.empty() ? kOk : kFailed;
}

}  // namespace QuillmoorGames::WordGame::tool
