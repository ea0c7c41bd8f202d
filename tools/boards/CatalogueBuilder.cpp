#include "CatalogueBuilder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "BoardChecker.h"
#include "BoardRules.h"
#include "SeedRecord.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "generator/BoardSearch.h"
#include "generator/WordBoardCreator.h"

namespace QuillmoorGames::WordGame {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int64_t MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A board file's measure against its level's targets; nullopt when it does not read.
std::optional<BoardRules::Measure> MeasureText(const std::string& text, const ContentLists* lists) {
    const WordBoard::ParseResult parsed = WordBoard::FromBoardFile(text);
    if (!parsed.board) return std::nullopt;
    std::vector<char16_t> letters;
    for (const WordBoard::WordTile& tile : parsed.board->wordTiles)
        letters.push_back(tile.hasLetter ? tile.letter : u'\0');
    return BoardRules::MeasureBoard(parsed.board->size, letters, parsed.board->words, lists);
}

// A board file as it stands; none when it is missing, not a regular file or larger than any board
// file may be (such a file is stale and gets rebuilt).
std::optional<std::string> ReadFile(const fs::path& path) {
    return engine::ReadTextFile(path.string(), WordBoard::kMaxFileBytes);
}

// A hidden temporary beside the target, renamed over it: a board file is either old or new, never half.
bool WriteAtomically(const fs::path& path, const std::string& text, std::string& error) {
    const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = temporary.string() + ": cannot be written";
            return false;
        }
        out << text;
        out.flush();
        if (!out) {
            error = temporary.string() + ": write failed";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

CatalogueBuilder::Summary CatalogueBuilder::Build(const SceneCatalogue& catalogue, const Options& options) {
    const Clock::time_point buildStart = Clock::now();
    Summary summary;
    summary.levels = catalogue.Levels().size();
    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    if (ec) {
        summary.errors.push_back(options.outDir + ": cannot be created: " + ec.message());
        return summary;
    }
    SeedRecord record;
    std::string error;
    if (!record.Load(options.seedsPath, error)) {
        summary.errors.push_back(error);
        return summary;
    }
    std::set<std::string> ids;
    for (const SceneCatalogue::Level& level : catalogue.Levels()) ids.insert(level.id);
    const size_t recordedBefore = record.Size();
    record.RetainOnly(ids);
    bool recordChanged = record.Size() != recordedBefore;
    if (options.seed) engine::GeneralRandom::Seed(*options.seed);

    // What needs building: a missing file, one that is not a valid board of the current words, or one
    // that misses the level's targets. The scores of the boards kept set the ramp's floors.
    std::vector<const SceneCatalogue::Level*> queue;
    std::map<std::string, double> scores;
    for (const SceneCatalogue::Level& level : catalogue.Levels()) {
        const fs::path path = fs::path(options.outDir) / level.id;
        if (!options.force) {
            const std::optional<std::string> text = ReadFile(path);
            if (text && BoardChecker::Check(*text, level.id, &level.words).empty()) {
                const std::optional<BoardRules::Measure> measure =
                    options.chooseBoards ? MeasureText(*text, options.lists) : std::nullopt;
                if (!options.chooseBoards ||
                    (measure && BoardRules::Distance(*measure, BoardRules::TargetsFor(level)) == 0.0)) {
                    if (measure) scores[level.id] = measure->Score();
                    ++summary.upToDate;
                    continue;
                }
            }
        }
        queue.push_back(&level);
    }
    // A category level's board aims at a score no lower than the two levels before it.
    auto floorFor = [&](const SceneCatalogue::Level& level) -> std::optional<double> {
        if (level.category == SceneCatalogue::kDailyPuzzleName) return std::nullopt;
        std::optional<double> floor;
        for (int32_t back = 1; back <= 2 && level.index - back >= 0; ++back) {
            const auto at = scores.find(CatalogueReader::FormatBoardId(level.category, level.index - back));
            if (at != scores.end()) floor = std::max(floor.value_or(at->second), at->second);
        }
        return floor;
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(options.outDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.starts_with(".") && !ids.count(name))
            summary.notes.push_back("stray board file " + entry.path().string() + " is not in the catalogue");
    }

    struct Running {
        const SceneCatalogue::Level* level;
        Clock::time_point started;  // first attempt: the board's time includes every attempt
        Clock::time_point attemptStarted;
        bool reproducing;
        int32_t firstSeed;     // with a step budget: the seed the record keeps
        int64_t restartSteps;  // 0: a plain seed or time-based restarts
    };
    std::map<std::string, Running> running;
    // Per level being chosen: its seed sequence, how many boards were looked at, and the best so far:
    // the nearest to the targets, and among those that meet them the easiest at or above the ramp's
    // floor and the hardest below it.
    struct Candidate {
        std::string text;
        int32_t seed = 0;
        int64_t steps = 0;
        double distance = 0.0;  // to the targets
        double score = 0.0;
        std::vector<std::string> misses;
    };
    struct Choice {
        std::optional<BoardSearch::AttemptSeeds> sequence;
        int32_t sequenceStart = 0;
        int32_t candidates = 0;
        int32_t meeting = 0;
        std::optional<Candidate> nearest, above, below;
    };
    std::map<std::string, Choice> choices;
    WordBoardCreator creator;
    Progress progress;
    progress.toBuild = queue.size();

    auto report = [&](Outcome outcome) {
        ++progress.done;
        if (outcome.ok) {
            ++summary.built;
        } else {
            ++summary.failed;
            ++progress.failed;
        }
        if (onFinished) onFinished(outcome);
    };

    std::function<void(const SceneCatalogue::Level*, bool, Clock::time_point, std::optional<int32_t>)> start;
    auto finished = [&](const SceneCatalogue::Level* level, const std::shared_ptr<WordBoard>& board) {
        const Running job = running.at(level->id);
        running.erase(level->id);
        Outcome outcome;
        outcome.id = level->id;
        outcome.seed = job.restartSteps > 0 ? job.firstSeed : board->randSeed;
        outcome.reproduced = job.reproducing;
        if (job.restartSteps > 0) {
            BoardSearch::AttemptSeeds seeds(job.firstSeed);
            outcome.attempts = 0;
            while (seeds.Next() != board->randSeed && outcome.attempts < std::numeric_limits<int32_t>::max())
                ++outcome.attempts;
            ++outcome.attempts;
        }
        if (board->boardState != WordBoard::BoardState::DoneSuccess) {
            if (job.reproducing) {
                // The recorded seed no longer gives a board (the generator changed): make a fresh one.
                start(level, false, job.started, std::nullopt);
                return;
            }
            if (options.chooseBoards && choices.count(level->id) && choices[level->id].sequence &&
                choices[level->id].candidates < options.candidates) {
                Choice& choice = choices[level->id];
                ++choice.candidates;
                start(level, false, job.started, choice.sequence->Next());
                return;
            }
            outcome.milliseconds = MillisecondsSince(job.started);
            outcome.error = "the search found no board for these words";
            report(outcome);
            return;
        }
        outcome.milliseconds = MillisecondsSince(job.started);
        std::string why;
        const std::optional<std::string> text = board->ToBoardFile(&why);
        if (!text) {
            outcome.error = "the board cannot be written: " + why;
            report(outcome);
            return;
        }
        const std::vector<std::string> problems = BoardChecker::Check(*text, level->id, &level->words);
        if (!problems.empty()) {
            outcome.error = "the generated board failed its check: " + problems.front();
            report(outcome);
            return;
        }
        Choice& choice = choices[level->id];
        outcome.candidates = ++choice.candidates;
        Candidate chosen{*text, outcome.seed, job.restartSteps, 0.0, {}};
        if (options.chooseBoards) {
            const std::optional<BoardRules::Measure> measure = MeasureText(*text, options.lists);
            const BoardRules::Targets targets = BoardRules::TargetsFor(*level);
            const double distance = measure ? BoardRules::Distance(*measure, targets) : 1e9;
            const std::optional<double> floor = floorFor(*level);
            Candidate here{*text,
                           outcome.seed,
                           job.restartSteps,
                           distance,
                           measure ? measure->Score() : 0.0,
                           measure ? BoardRules::Misses(*measure, targets) : std::vector<std::string>{}};
            if (!choice.nearest || distance < choice.nearest->distance) choice.nearest = here;
            bool done = false;
            if (distance == 0.0) {
                ++choice.meeting;
                if (!floor || here.score >= *floor) {
                    if (!choice.above || here.score < choice.above->score) choice.above = here;
                } else if (!choice.below || here.score > choice.below->score) {
                    choice.below = here;
                }
                // A recorded board that meets its targets is kept; so is one that refuses nothing and
                // reaches the floor, since no board of these words scores lower.
                done = job.reproducing || (measure->refused == 0 && (!floor || here.score >= *floor)) ||
                       choice.meeting >= kRampCandidates;
            }
            if (!done && choice.candidates < options.candidates) {
                // The next board of the level's seed sequence; the sequence starts at this job's seed.
                if (!choice.sequence) {
                    choice.sequenceStart = job.restartSteps > 0 ? job.firstSeed : board->randSeed;
                    choice.sequence.emplace(choice.sequenceStart);
                    choice.sequence->Next();
                }
                start(level, false, job.started, choice.sequence->Next());
                return;
            }
            // Met (the easiest board at the floor, else the hardest below it), or out of candidates:
            // then the nearest board ships, and the miss is a failure to report.
            chosen = job.reproducing && distance == 0.0 ? here
                     : choice.above                     ? *choice.above
                     : choice.below                     ? *choice.below
                                                        : *choice.nearest;
            outcome.seed = chosen.seed;
            outcome.sequenceStart = choice.sequenceStart;
            if (!choice.above && !choice.below)
                outcome.error = "no board of the first " + std::to_string(choice.candidates) +
                                " seeds meets the level's targets; the nearest is written: " +
                                (chosen.misses.empty() ? std::string("?") : chosen.misses.front());
            scores[level->id] = chosen.score;
        }
        outcome.milliseconds = MillisecondsSince(job.started);
        if (!WriteAtomically(fs::path(options.outDir) / level->id, chosen.text, why)) {
            outcome.error = why;
            report(outcome);
            return;
        }
        record.Set(level->id, SeedRecord::Entry{outcome.seed, chosen.steps, level->words});
        recordChanged = true;
        if (!record.Save(options.seedsPath, why))
            summary.errors.push_back(why);
        else
            recordChanged = false;
        choices.erase(level->id);
        outcome.ok = outcome.error.empty();
        report(outcome);
    };

    start = [&](const SceneCatalogue::Level* level, bool allowRecorded, Clock::time_point firstStart,
                std::optional<int32_t> nextSeed) {
        const SeedRecord::Entry* recorded = record.Find(level->id);
        const bool reproduce =
            !nextSeed && allowRecorded && !options.fresh && recorded && recorded->words == level->words;
        auto callback = [&finished, level](const std::shared_ptr<WordBoard>& board) {
            finished(level, board);
        };
        bool started;
        int32_t firstSeed = 0;
        int64_t restartSteps = 0;
        if (reproduce) {
            firstSeed = recorded->seed;
            restartSteps = recorded->restartSteps;
            started = restartSteps > 0
                          ? creator.StartCreatingBoardWithRestartSteps(level->id, level->words, firstSeed,
                                                                       restartSteps, callback)
                          : creator.StartCreatingBoard(level->id, level->words, firstSeed, callback);
        } else if (options.restartSteps > 0) {
            firstSeed = nextSeed ? *nextSeed : engine::GeneralRandom::Source().Below(2147483647);
            restartSteps = options.restartSteps;
            started = creator.StartCreatingBoardWithRestartSteps(level->id, level->words, firstSeed,
                                                                 restartSteps, callback);
        } else if (nextSeed) {
            started = creator.StartCreatingBoard(level->id, level->words, *nextSeed, callback);
        } else if (options.restartMs > 0) {
            started = creator.StartCreatingBoard(level->id, level->words, callback, options.restartMs);
        } else {
            started = creator.StartCreatingBoard(level->id, level->words, callback);
        }
        if (!started) {
            Outcome outcome;
            outcome.id = level->id;
            outcome.error = "the generator did not start a job";
            report(outcome);
            return;
        }
        running[level->id] = Running{level, firstStart, Clock::now(), reproduce, firstSeed, restartSteps};
    };

    Clock::time_point lastTick = Clock::now() - std::chrono::seconds(1);
    const size_t jobs = size_t(std::max(1, options.jobs));
    // A category's levels are built in order, since each aims at the scores of the two before it;
    // categories and daily puzzles run side by side.
    std::vector<const SceneCatalogue::Level*> waiting = queue;
    while (true) {
        std::set<std::string> busy;
        for (const auto& [id, job] : running)
            if (job.level->category != SceneCatalogue::kDailyPuzzleName) busy.insert(job.level->category);
        for (auto it = waiting.begin(); it != waiting.end() && running.size() < jobs;) {
            const SceneCatalogue::Level* level = *it;
            const bool daily = level->category == SceneCatalogue::kDailyPuzzleName;
            if (!daily && !busy.insert(level->category).second) {
                ++it;
                continue;
            }
            it = waiting.erase(it);
            start(level, true, Clock::now(), std::nullopt);
        }
        if (running.empty() && waiting.empty()) break;
        creator.Update();

        // A recorded seed that takes far longer than a fresh attempt may is not the recorded board.
        std::vector<std::string> retry, expired;
        for (const auto& [id, job] : running) {
            if (options.timeoutMs > 0 && MillisecondsSince(job.started) >= options.timeoutMs)
                expired.push_back(id);
            else if (job.reproducing && job.restartSteps == 0 && options.restartMs > 0 &&
                     MillisecondsSince(job.attemptStarted) > 2 * options.restartMs + 1000)
                retry.push_back(id);
        }
        for (const std::string& id : retry) {
            const Running job = running.at(id);
            creator.AbortBoardCreation(id);
            running.erase(id);
            start(job.level, false, job.started, std::nullopt);
        }
        for (const std::string& id : expired) {
            const Running job = running.at(id);
            creator.AbortBoardCreation(id);
            running.erase(id);
            Outcome outcome;
            outcome.id = id;
            outcome.milliseconds = MillisecondsSince(job.started);
            outcome.error = "no board within the time limit";
            report(outcome);
        }

        if (onProgress && Clock::now() - lastTick >= std::chrono::milliseconds(100)) {
            lastTick = Clock::now();
            progress.running = running.size();
            progress.elapsedMs = MillisecondsSince(buildStart);
            onProgress(progress);
        }
        // One frame of the generator's main loop; short, since most boards take well under a millisecond.
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    if (recordChanged && !record.Save(options.seedsPath, error)) summary.errors.push_back(error);
    summary.elapsedMs = MillisecondsSince(buildStart);
    if (onProgress) {
        progress.running = 0;
        progress.elapsedMs = summary.elapsedMs;
        onProgress(progress);
    }
    return summary;
}

}  // namespace QuillmoorGames::WordGame
