// letterloom-boards: makes one board, builds the catalogue's boards, or checks board files. This file
// defines the command line; each subcommand lives in a file of its own (Commands.h).
// Exit codes: 0 success, 1 failure (no board, timed out, problems found), 2 usage errors.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

#include "Commands.h"
#include "engine/Log.h"

using namespace QuillmoorGames::WordGame;
using namespace QuillmoorGames::WordGame::tool;

namespace {

// make WORD...: one board.
CLI::App* AddMake(CLI::App& app, MakeArgs& args) {
    // The options keep references to the fields of `args` and fill them during parsing, so `args`
    // must outlive the parse. The other Add functions work the same way.
    CLI::App* make =
        app.add_subcommand("make", "Generate one board from WORD... and print its board-file line");
    // capture_default_str puts the value that `args` holds at this moment into the help text, so
    // defaults have to be set before the option is added.
    make->add_option("--id", args.id, "Board id written into the line")->capture_default_str();
    make->add_option("--seed", args.seed,
                     "The job's seed (32-bit); with --restart-ms it seeds the source of fresh seeds")
        ->check(CLI::Range(int64_t(INT32_MIN), int64_t(INT32_MAX)));
    make->add_option(
            "--restart-ms", args.restartMs,
            "Time-based restarts instead of the step budget: a fresh seed after this much search time")
        ->check(CLI::Range(int64_t(1), INT64_MAX));
    // Unlike --restart-ms, this accepts 0, which turns the step budget off.
    make->add_option("--restart-steps", args.restartSteps,
                     "Placement steps per attempt before the next seed of the sequence drawn from --seed; "
                     "0 = no step budget")
        ->check(CLI::Range(int64_t(0), INT64_MAX))
        ->capture_default_str();
    make->add_option("--timeout-ms", args.timeoutMs, "Give up after this much wall time")
        ->check(CLI::Range(int64_t(1), INT64_MAX));
    // At least one word is needed and -1 sets no upper limit, so the remaining plain arguments all
    // become words, in the order typed.
    make->add_option("words", args.words, "The words, in order")->required()->expected(1, -1);
    return make;
}

// build: the catalogue's boards.
CLI::App* AddBuild(CLI::App& app, BuildArgs& args) {
    CLI::App* build = app.add_subcommand("build", "Make every missing or stale board of the catalogue");
    build->add_option("--scene", args.scene, "Scene file with the catalogue")->capture_default_str();
    build->add_option("--out", args.out,
                      "Board folder (default: resources/WordGameBoardFiles beside the scene)");
    build->add_option("--seeds", args.seeds, "Seed record (default: board_seeds.json beside the scene)");
    // A value outside 1 to 1024 is a usage error. Without the option, the field keeps the value
    // BuildArgs gave it.
    build->add_option("--jobs", args.jobs, "Boards generated at once (default: one per core)")
        ->check(CLI::Range(1, 1024));
    build
        ->add_option("--restart-ms", args.restartMs,
                     "Time-based restarts instead of the step budget: search time per fresh seed")
        ->check(CLI::Range(int64_t(1), INT64_MAX));
    build
        ->add_option("--restart-steps", args.restartSteps,
                     "Placement steps per attempt of a fresh seed (recorded with it); 0 = no step budget")
        ->check(CLI::Range(int64_t(0), INT64_MAX))
        ->capture_default_str();
    build->add_option("--timeout-ms", args.timeoutMs, "Give up on a board after this much wall time")
        ->check(CLI::Range(int64_t(1), INT64_MAX));
    // Wider than the seed range of `make`: it runs from -2147483648 to 4294967295, so a 32-bit
    // value can be written as signed or unsigned.
    build->add_option("--seed", args.seed, "Seeds the source of fresh seeds")
        ->check(CLI::Range(int64_t(INT32_MIN), int64_t(UINT32_MAX)));
    build->add_flag("--force", args.force, "Rebuild boards that are up to date too");
    build->add_option("--lists", args.lists,
                      "Folder of the reviewed lists whose screened words no board line may hold (default: "
                      "content/lists beside the scene's folder, when there)");
    build->add_flag("--fresh", args.fresh, "Ignore recorded seeds: make new boards");
    return build;
}

// check [PATH...]: board files.
CLI::App* AddCheck(CLI::App& app, CheckArgs& args) {
    CLI::App* check =
        app.add_subcommand("check", "Validate board files (and, with --scene, against the catalogue)");
    check->add_option("--scene", args.scene, "Scene file whose catalogue the files must match");
    check->add_flag("--rules", args.rules,
                    "Also check the content rules and every word against the word lists (needs --scene)");
    // An option bound to a list would otherwise go on taking the arguments that follow it. With
    // one value per use, "--dictionary words.txt boards" leaves `boards` to the paths; a second
    // list needs the option again.
    check
        ->add_option("--dictionary", args.dictionaries,
                     "Word list for --rules, one word a line (default: Debian's american and british lists)")
        ->allow_extra_args(false);
    // Limited to one value per use for the same reason as --dictionary.
    check
        ->add_option("--allow", args.allowLists,
                     "Allow-list for --rules: theme words the lists lack, \"WORD reason\" a line")
        ->allow_extra_args(false);
    check->add_option(
        "--lists", args.lists,
        "Folder of the reviewed lists for --rules (default: content/lists beside the scene's folder)");
    check->add_option("--scowl", args.scowl, "SCOWL's word lists for --rules")->capture_default_str();
    check->add_option("--source", args.source,
                      "The designers' source folder: problems of a level name its file and line");
    // Not required, so parsing succeeds without paths and RunCheck can receive an empty list.
    check->add_option("paths", args.paths, "Board files or folders (default with --scene: its board folder)");
    return check;
}

// stats: the catalogue's figures.
CLI::App* AddStats(CLI::App& app, StatsArgs& args) {
    CLI::App* stats = app.add_subcommand(
        "stats",
        "Print the catalogue's figures: screened lines, refused traces, recycled words, ramp, daily pool");
    stats->add_option("--scene", args.scene, "Scene file with the catalogue")->capture_default_str();
    stats->add_option("--boards", args.boards,
                      "Board folder (default: resources/WordGameBoardFiles beside the scene)");
    stats->add_option("--lists", args.lists,
                      "Folder of the reviewed lists (default: content/lists beside the scene's folder)");
    stats->add_option("--scowl", args.scowl, "SCOWL's word lists")->capture_default_str();
    return stats;
}

// content: the scene file from the designers' sources.
CLI::App* AddContent(CLI::App& app, ContentArgs& args) {
    CLI::App* contentCommand = app.add_subcommand(
        "content", "Build the scene file's categories and daily pool from the designers' source files");
    contentCommand->add_option("--source", args.source, "Source folder")->capture_default_str();
    contentCommand->add_option("--scene", args.scene, "Scene file to update")->capture_default_str();
    contentCommand->add_flag("--check", args.check, "Change nothing; exit 1 if the scene is out of date");
    return contentCommand;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes, builds and checks Letterloom board files."};
    // Exactly one subcommand must be given. The dispatch at the end of main depends on this.
    app.require_subcommand(1);
    app.footer("Exit status: 0 done, 1 no board or problems found, 2 usage error.");
    MakeArgs makeArgs;
    CLI::App* make = AddMake(app, makeArgs);
    BuildArgs buildArgs;
    CLI::App* build = AddBuild(app, buildArgs);
    CheckArgs checkArgs;
    // The pointer is not kept: `check` is what remains at the end when none of the other
    // subcommands was parsed.
    AddCheck(app, checkArgs);
    StatsArgs statsArgs;
    CLI::App* stats = AddStats(app, statsArgs);
    ContentArgs contentArgs;
    CLI::App* contentCommand = AddContent(app, contentArgs);

    // The two help exceptions derive from ParseError, so they must be caught before it. Otherwise
    // asking for help would end with the usage code and not with success.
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
            // Reached when the first argument is neither an option nor a known subcommand, as with
            // "biuld". A known subcommand with a bad value, such as "build --jobs 0", falls
            // through to CLI11's own message below.
            UsageError("unknown subcommand \"" + std::string(argv[1]) +
                       "\"; the subcommands are make, build, check, stats and content (--help lists them)");
            return kUsage;
        }
        // exit prints the message, but the code it returns is CLI11's own number for the kind of
        // error. It is dropped so that usage errors keep to kUsage.
        app.exit(e);
        return kUsage;
    }

    engine::Log::SetStderrEnabled(true);
    // count tells an option that was typed from one left at its default, which the value alone
    // cannot show: "--seed" given with the default number still counts as given.
    if (make->parsed())
        return RunMake(makeArgs, make->count("--seed") > 0, make->count("--restart-ms") > 0,
                       make->count("--restart-steps") > 0, make->count("--timeout-ms") > 0);
    // RunBuild is told about three options only; its timeout travels in buildArgs without a flag
    // to say whether it was typed.
    if (build->parsed())
        return RunBuild(buildArgs, build->count("--seed") > 0, build->count("--restart-ms") > 0,
                        build->count("--restart-steps") > 0);
    if (contentCommand->parsed()) return RunContent(contentArgs);
    if (stats->parsed()) return RunStats(statsArgs);
    // With one subcommand required and the other four ruled out above, this can only be `check`.
    return RunCheck(checkArgs);
}
