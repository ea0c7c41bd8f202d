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

// One run of Build: the seed record, the levels to build, the jobs running, the levels whose board
// is being chosen and the counts, with a function per step.
class BuildRun {
  public:
    using Level = SceneCatalogue::Level;
    using Options = CatalogueBuilder::Options;
    using Outcome = CatalogueBuilder::Outcome;
    using Progress = CatalogueBuilder::Progress;
    using Summary = CatalogueBuilder::Summary;

    BuildRun(const SceneCatalogue& catalogue, const Options& options, const CatalogueBuilder& builder)
        : catalogue_(catalogue), options_(options), builder_(builder) {}

    Summary Run() {
        summary_.levels = catalogue_.Levels().size();
        if (!Prepare()) return summary_;
        QueueStaleLevels();
        NoteStrayFiles();
        RunJobs();
        std::string error;
        if (recordChanged_ && !record_.Save(options_.seedsPath, error)) summary_.errors.push_back(error);
        summary_.elapsedMs = MillisecondsSince(buildStart_);
        if (builder_.onProgress) {
            progress_.running = 0;
            progress_.elapsedMs = summary_.elapsedMs;
            builder_.onProgress(progress_);
        }
        return summary_;
    }

  private:
    struct Running {
        const Level* level;
        Clock::time_point started;  // first attempt: the board's time includes every attempt
        Clock::time_point attemptStarted;
        bool reproducing;
        int32_t firstSeed;     // with a step budget: the seed the record keeps
        int64_t restartSteps;  // 0: a plain seed or time-based restarts
    };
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

    // ---- Set-up ----------------------------------------------------------------------------------

    // The out folder and the seed record, which forgets levels the catalogue no longer has.
    bool Prepare() {
        std::error_code ec;
        fs::create_directories(options_.outDir, ec);
        if (ec) {
            summary_.errors.push_back(options_.outDir + ": cannot be created: " + ec.message());
            return false;
        }
        std::string error;
        if (!record_.Load(options_.seedsPath, error)) {
            summary_.errors.push_back(error);
            return false;
        }
        for (const Level& level : catalogue_.Levels()) ids_.insert(level.id);
        const size_t recordedBefore = record_.Size();
        record_.RetainOnly(ids_);
        recordChanged_ = record_.Size() != recordedBefore;
        if (options_.seed) engine::GeneralRandom::Seed(*options_.seed);
        return true;
    }

    // What needs building: a missing file, one that is not a valid board of the current words, or one
    // that misses the level's targets. The scores of the boards kept set the ramp's floors.
    void QueueStaleLevels() {
        for (const Level& level : catalogue_.Levels()) {
            const fs::path path = fs::path(options_.outDir) / level.id;
            if (!options_.force) {
                const std::optional<std::string> text = ReadFile(path);
                if (text && BoardChecker::Check(*text, level.id, &level.words).empty()) {
                    const std::optional<BoardRules::Measure> measure =
                        options_.chooseBoards ? MeasureText(*text, options_.lists) : std::nullopt;
                    if (!options_.chooseBoards ||
                        (measure && BoardRules::Distance(*measure, BoardRules::TargetsFor(level)) == 0.0)) {
                        if (measure) scores_[level.id] = measure->Score();
                        ++summary_.upToDate;
                        continue;
                    }
                }
            }
            queue_.push_back(&level);
        }
        progress_.toBuild = queue_.size();
    }

    void NoteStrayFiles() {
        std::error_code ec;
        for (const fs::directory_entry& entry : fs::directory_iterator(options_.outDir, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && !name.starts_with(".") && !ids_.count(name))
                summary_.notes.push_back("stray board file " + entry.path().string() +
                                         " is not in the catalogue");
        }
    }

    // ---- The jobs --------------------------------------------------------------------------------

    // Keeps up to `jobs` jobs running until every level is done: one frame of the generator's main loop
    // a turn. A category's levels are built in order, since each aims at the scores of the two before
    // it; categories and daily puzzles run side by side.
    void RunJobs() {
        Clock::time_point lastTick = Clock::now() - std::chrono::seconds(1);
        const size_t jobs = size_t(std::max(1, options_.jobs));
        std::vector<const Level*> waiting = queue_;
        while (true) {
            std::set<std::string> busy;
            for (const auto& [id, job] : running_)
                if (job.level->category != SceneCatalogue::kDailyPuzzleName) busy.insert(job.level->category);
            for (auto it = waiting.begin(); it != waiting.end() && running_.size() < jobs;) {
                const Level* level = *it;
                const bool daily = level->category == SceneCatalogue::kDailyPuzzleName;
                if (!daily && !busy.insert(level->category).second) {
                    ++it;
                    continue;
                }
                it = waiting.erase(it);
                Start(level, true, Clock::now(), std::nullopt);
            }
            if (running_.empty() && waiting.empty()) break;
            creator_.Update();
            AbandonSlowJobs();
            if (builder_.onProgress && Clock::now() - lastTick >= std::chrono::milliseconds(100)) {
                lastTick = Clock::now();
                progress_.running = running_.size();
                progress_.elapsedMs = MillisecondsSince(buildStart_);
                builder_.onProgress(progress_);
            }
            // Short, since most boards take well under a millisecond.
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    }

    // A job for `level`: `nextSeed` when the level's seed sequence goes on, else its recorded seed when
    // that still fits its words (and `allowRecorded`), else a fresh seed with the step budget or the
    // restart time of the options.
    void Start(const Level* level, bool allowRecorded, Clock::time_point firstStart,
               std::optional<int32_t> nextSeed) {
        const SeedRecord::Entry* recorded = record_.Find(level->id);
        const bool reproduce =
            !nextSeed && allowRecorded && !options_.fresh && recorded && recorded->words == level->words;
        auto callback = [this, level](const std::shared_ptr<WordBoard>& board) { Finished(level, board); };
        bool started;
        int32_t firstSeed = 0;
        int64_t restartSteps = 0;
        if (reproduce) {
            firstSeed = recorded->seed;
            restartSteps = recorded->restartSteps;
            started = restartSteps > 0
                          ? creator_.StartCreatingBoardWithRestartSteps(level->id, level->words, firstSeed,
                                                                        restartSteps, callback)
                          : creator_.StartCreatingBoard(level->id, level->words, firstSeed, callback);
        } else if (options_.restartSteps > 0) {
            firstSeed = nextSeed ? *nextSeed : engine::GeneralRandom::Source().Below(2147483647);
            restartSteps = options_.restartSteps;
            started = creator_.StartCreatingBoardWithRestartSteps(level->id, level->words, firstSeed,
                                                                  restartSteps, callback);
        } else if (nextSeed) {
            started = creator_.StartCreatingBoard(level->id, level->words, *nextSeed, callback);
        } else if (options_.restartMs > 0) {
            started = creator_.StartCreatingBoard(level->id, level->words, callback, options_.restartMs);
        } else {
            started = creator_.StartCreatingBoard(level->id, level->words, callback);
        }
        if (!started) {
            Outcome outcome;
            outcome.id = level->id;
            outcome.error = "the generator did not start a job";
            Report(outcome);
            return;
        }
        running_[level->id] = Running{level, firstStart, Clock::now(), reproduce, firstSeed, restartSteps};
    }

    // A job past the time limit fails; a recorded plain seed that takes far longer than a fresh attempt
    // may is not the recorded board, and fresh seeds take over.
    void AbandonSlowJobs() {
        std::vector<std::string> retry, expired;
        for (const auto& [id, job] : running_) {
            if (options_.timeoutMs > 0 && MillisecondsSince(job.started) >= options_.timeoutMs)
                expired.push_back(id);
            else if (job.reproducing && job.restartSteps == 0 && options_.restartMs > 0 &&
                     MillisecondsSince(job.attemptStarted) > 2 * options_.restartMs + 1000)
                retry.push_back(id);
        }
        for (const std::string& id : retry) {
            const Running job = running_.at(id);
            creator_.AbortBoardCreation(id);
            running_.erase(id);
            Start(job.level, false, job.started, std::nullopt);
        }
        for (const std::string& id : expired) {
            const Running job = running_.at(id);
            creator_.AbortBoardCreation(id);
            running_.erase(id);
            Outcome outcome;
            outcome.id = id;
            outcome.milliseconds = MillisecondsSince(job.started);
            outcome.error = "no board within the time limit";
            Report(outcome);
        }
    }

    // ---- A finished job --------------------------------------------------------------------------

    // A job's handler: a fresh start when a recorded seed or a seed of the sequence gave nothing; else
    // the board is checked, chosen among the level's candidates, and written with its seed.
    void Finished(const Level* level, const std::shared_ptr<WordBoard>& board) {
        const Running job = running_.at(level->id);
        running_.erase(level->id);
        Outcome outcome;
        outcome.id = level->id;
        outcome.seed = job.restartSteps > 0 ? job.firstSeed : board->randSeed;
        outcome.reproduced = job.reproducing;
        if (job.restartSteps > 0) outcome.attempts = AttemptsUpTo(job.firstSeed, board->randSeed);
        if (board->boardState != WordBoard::BoardState::DoneSuccess) {
            if (job.reproducing) {
                // The recorded seed no longer gives a board (the generator changed): make a fresh one.
                Start(level, false, job.started, std::nullopt);
                return;
            }
            if (options_.chooseBoards && choices_.count(level->id) && choices_[level->id].sequence &&
                choices_[level->id].candidates < options_.candidates) {
                Choice& choice = choices_[level->id];
                ++choice.candidates;
                Start(level, false, job.started, choice.sequence->Next());
                return;
            }
            outcome.milliseconds = MillisecondsSince(job.started);
            outcome.error = "the search found no board for these words";
            Report(outcome);
            return;
        }
        outcome.milliseconds = MillisecondsSince(job.started);
        const std::optional<std::string> text = CheckedText(*level, *board, outcome);
        if (!text) {
            Report(outcome);
            return;
        }
        Choice& choice = choices_[level->id];
        outcome.candidates = ++choice.candidates;
        Candidate chosen{*text, outcome.seed, job.restartSteps, 0.0, 0.0, {}};
        if (options_.chooseBoards) {
            std::optional<Candidate> taken = Choose(*level, *board, job, *text, outcome);
            if (!taken) return;  // the next board of the sequence is on its way
            chosen = std::move(*taken);
        }
        outcome.milliseconds = MillisecondsSince(job.started);
        if (Store(*level, chosen, outcome)) choices_.erase(level->id);
        Report(outcome);
    }

    // The attempt count of a step-budget board: where its last seed stands in the first seed's sequence.
    static int32_t AttemptsUpTo(int32_t firstSeed, int32_t lastSeed) {
        BoardSearch::AttemptSeeds seeds(firstSeed);
        int32_t attempts = 0;
        while (seeds.Next() != lastSeed && attempts < std::numeric_limits<int32_t>::max()) ++attempts;
        return attempts + 1;
    }

    // The board's file text once it passes the board check; nullopt with outcome.error otherwise.
    static std::optional<std::string> CheckedText(const Level& level, const WordBoard& board,
                                                  Outcome& outcome) {
        std::string why;
        const std::optional<std::string> text = board.ToBoardFile(&why);
        if (!text) {
            outcome.error = "the board cannot be written: " + why;
            return std::nullopt;
        }
        const std::vector<std::string> problems = BoardChecker::Check(*text, level.id, &level.words);
        if (!problems.empty()) {
            outcome.error = "the generated board failed its check: " + problems.front();
            return std::nullopt;
        }
        return text;
    }

    // A category level's board aims at a score no lower than the two levels before it.
    std::optional<double> FloorFor(const Level& level) const {
        if (level.category == SceneCatalogue::kDailyPuzzleName) return std::nullopt;
        std::optional<double> floor;
        for (int32_t back = 1; back <= 2 && level.index - back >= 0; ++back) {
            const auto at = scores_.find(CatalogueReader::FormatBoardId(level.category, level.index - back));
            if (at != scores_.end()) floor = std::max(floor.value_or(at->second), at->second);
        }
        return floor;
    }

    // Measures the board against the level's targets and keeps it among the level's candidates. Either
    // starts the next board of the level's seed sequence and returns nullopt, or returns the board to
    // write: the easiest that meets the targets at the floor, else the hardest below it, else (out of
    // candidates) the nearest, with the miss as outcome.error.
    std::optional<Candidate> Choose(const Level& level, const WordBoard& board, const Running& job,
                                    const std::string& text, Outcome& outcome) {
        Choice& choice = choices_[level.id];
        const std::optional<BoardRules::Measure> measure = MeasureText(text, options_.lists);
        const BoardRules::Targets targets = BoardRules::TargetsFor(level);
        const double distance = measure ? BoardRules::Distance(*measure, targets) : 1e9;
        const std::optional<double> floor = FloorFor(level);
        Candidate here{text,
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
                   choice.meeting >= CatalogueBuilder::kRampCandidates;
        }
        if (!done && choice.candidates < options_.candidates) {
            // The next board of the level's seed sequence; the sequence starts at this job's seed.
            if (!choice.sequence) {
                choice.sequenceStart = job.restartSteps > 0 ? job.firstSeed : board.randSeed;
                choice.sequence.emplace(choice.sequenceStart);
                choice.sequence->Next();
            }
            Start(&level, false, job.started, choice.sequence->Next());
            return std::nullopt;
        }
        const Candidate chosen = job.reproducing && distance == 0.0 ? here
                                 : choice.above                     ? *choice.above
                                 : choice.below                     ? *choice.below
                                                                    : *choice.nearest;
        outcome.seed = chosen.seed;
        outcome.sequenceStart = choice.sequenceStart;
        if (!choice.above && !choice.below)
            outcome.error = "no board of the first " + std::to_string(choice.candidates) +
                            " seeds meets the level's targets; the nearest is written: " +
                            (chosen.misses.empty() ? std::string("?") : chosen.misses.front());
        scores_[level.id] = chosen.score;
        return chosen;
    }

    // Writes the chosen board's file and records its seed. False (with outcome.error) when the file
    // cannot be written; a record that cannot be saved is a set-up error of the summary.
    bool Store(const Level& level, const Candidate& chosen, Outcome& outcome) {
        std::string why;
        if (!WriteAtomically(fs::path(options_.outDir) / level.id, chosen.text, why)) {
            outcome.error = why;
            return false;
        }
        record_.Set(level.id, SeedRecord::Entry{outcome.seed, chosen.steps, level.words});
        recordChanged_ = true;
        if (!record_.Save(options_.seedsPath, why))
            summary_.errors.push_back(why);
        else
            recordChanged_ = false;
        outcome.ok = outcome.error.empty();
        return true;
    }

    void Report(const Outcome& outcome) {
        ++progress_.done;
        if (outcome.ok) {
            ++summary_.built;
        } else {
            ++summary_.failed;
            ++progress_.failed;
        }
        if (builder_.onFinished) builder_.onFinished(outcome);
    }

    const SceneCatalogue& catalogue_;
    const Options& options_;
    const CatalogueBuilder& builder_;
    const Clock::time_point buildStart_ = Clock::now();
    Summary summary_;
    SeedRecord record_;
    bool recordChanged_ = false;
    std::set<std::string> ids_;
    std::vector<const Level*> queue_;
    std::map<std::string, double> scores_;
    std::map<std::string, Running> running_;
    std::map<std::string, Choice> choices_;
    Progress progress_;
    // Last, so that it goes first: its destructor stops the workers before the state they report to.
    WordBoardCreator creator_;
};

}  // namespace

CatalogueBuilder::Summary CatalogueBuilder::Build(const SceneCatalogue& catalogue, const Options& options) {
    return BuildRun(catalogue, options, *this).Run();
}

}  // namespace QuillmoorGames::WordGame
