/*
 * Runs one worker thread per board request and brings each result back to the thread that calls
 * Update. A start builds the shared board, job state and control, launches RunJob and lists the
 * job. The worker publishes its outcome through an atomic state that Update polls, and Update then
 * calls the handler or starts the job afresh. Entries that leave activeThreads go through Retire
 * into retired_, which holds their thread handles until ReapEndedWorkers or the destructor joins
 * them.
 */
#include "generator/WordBoardCreator.h"

#include <limits>
#include <system_error>

#include "engine/Log.h"
#include "engine/Random.h"
#include "generator/BoardSearch.h"

namespace QuillmoorGames::WordGame {
namespace {

constexpr int64_t kNoRestart = GenerationJob::kNoRestart;

int32_t FreshSeed() {
    return engine::GeneralRandom::Source().Below(2147483647);
}

void RunJob(const std::shared_ptr<WordBoard>& board, const std::shared_ptr<GenerationJob>& job,
            const std::shared_ptr<ActiveThread::Control>& control, int64_t restartSteps) {
    WordBoard::BoardState result = WordBoard::BoardState::DoneFailed;
    try {
        BoardSearch search(&control->stop);
        // Zero, the default of the private StartCreatingBoard, means no step budget and selects
        // the plain Run.
        result = restartSteps > 0 ? search.RunWithRestartSteps(*board, *job, restartSteps)
                                  : search.Run(*board, *job);
    } catch (...) {
        // Out of memory inside the search: report failure rather than end the process.
        job->stopwatch.Stop();
        result = WordBoard::BoardState::DoneFailed;
    }
    // The stopwatch is stopped before the result is published, so a reader that sees the result may
    // read the stopwatch too.
    job->boardState.store(result, std::memory_order_release);
    // Set last, because ReapEndedWorkers joins once it reads this, and the join then waits only
    // for the thread to return from here.
    control->ended.store(true, std::memory_order_release);
}

}  // namespace

void WordBoardCreator::OnDestroy() {
    for (size_t k = activeThreads.size(); k-- > 0;) AbortBoardCreation(activeThreads[k].id);
}

WordBoardCreator::~WordBoardCreator() {
    // Raises every stop flag before the first join, so the workers wind down side by side rather
    // than one after another.
    OnDestroy();
    for (ActiveThread& job : retired_)
        if (job.thread.joinable()) job.thread.join();
    retired_.clear();
}

bool WordBoardCreator::StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                                          OnBoardFinished callback) {
    // Five arguments reach the private overload; the public ones take three or four.
    return StartCreatingBoard(id, std::move(words), std::move(callback), FreshSeed(), kNoRestart);
}

bool WordBoardCreator::StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                                          OnBoardFinished callback, int64_t restartTimer) {
    return StartCreatingBoard(id, std::move(words), std::move(callback), FreshSeed(), restartTimer);
}

bool WordBoardCreator::StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                                          int32_t randomNumberSeed, OnBoardFinished callback) {
    return StartCreatingBoard(id, std::move(words), std::move(callback), randomNumberSeed, kNoRestart);
}

bool WordBoardCreator::StartCreatingBoardWithRestartSteps(const std::string& id,
                                                          std::vector<std::u16string> words,
                                                          int32_t randomNumberSeed, int64_t restartSteps,
                                                          OnBoardFinished callback) {
    // RunJob treats zero or less as no budget, so such a value would silently run without one.
    if (restartSteps <= 0) {
        engine::Log::Error("Could not start board creation for the id \"" + id +
                           "\": the step budget must be positive.");
        return false;
    }
    return StartCreatingBoard(id, std::move(words), std::move(callback), randomNumberSeed, kNoRestart,
                              restartSteps);
}

bool WordBoardCreator::StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                                          OnBoardFinished callback, int32_t randomNumberSeed,
                                          int64_t restartTime, int64_t restartSteps) {
    // Both refusals come before anything is built, so a rejected call leaves the list and the
    // running job untouched.
    if (IsCreatingBoard(id)) {
        engine::Log::Error("Could not start board creation because the id \"" + id + "\" already exist.");
        return false;
    }
    if (!callback) {
        engine::Log::Error("Could not start board creation because no callback was given for the id \"" + id +
                           "\".");
        return false;
    }
    auto board = std::make_shared<WordBoard>();
    board->id = id;
    board->words = std::move(words);
    board->randSeed = randomNumberSeed;
    auto machinery = std::make_shared<GenerationJob>(randomNumberSeed, restartTime);

    ActiveThread job;
    job.id = id;
    job.board = board;
    job.job = machinery;
    job.callback = std::move(callback);
    job.control = std::make_shared<ActiveThread::Control>();
    try {
        // The worker holds its own references: a stopped job's board outlives the list entry.
        job.thread = std::thread([board, machinery, control = job.control, restartSteps] {
            RunJob(board, machinery, control, restartSteps);
        });
    } catch (const std::system_error& e) {
        engine::Log::Error("Could not start board creation for the id \"" + id + "\": " + e.what());
        return false;
    }
    // Listed only once the thread exists, so a failed launch leaves no entry. A worker that ends
    // before this line loses nothing: its result waits in the job state until Update reads it.
    activeThreads.push_back(std::move(job));
    return true;
}

bool WordBoardCreator::IsCreatingBoard(const std::string& id) const {
    for (const ActiveThread& job : activeThreads)
        if (job.id == id) return true;
    return false;
}

void WordBoardCreator::AbortBoardCreation(const std::string& id) {
    for (size_t k = 0; k < activeThreads.size(); ++k) {
        if (activeThreads[k].id != id) continue;
        // The id may refer to the very entry moved from here, as when OnDestroy or AbortAll passes
        // activeThreads[k].id, so it must not be read from this line on.
        ActiveThread job = std::move(activeThreads[k]);
        activeThreads.erase(activeThreads.begin() + std::ptrdiff_t(k));
        Retire(std::move(job), true);
        return;
    }
    engine::Log::Warning("Could not abort board creation because the id \"" + id + "\" does not exist.");
}

void WordBoardCreator::AbortAll() {
    for (size_t k = activeThreads.size(); k-- > 0;) AbortBoardCreation(activeThreads[k].id);
}

std::vector<std::string> WordBoardCreator::CurrentlyCreatingBoards() const {
    std::vector<std::string> ids;
    ids.reserve(activeThreads.size());
    for (const ActiveThread& job : activeThreads) ids.push_back(job.id);
    return ids;
}

void WordBoardCreator::Update() {
    ReapEndedWorkers();
    const size_t count = activeThreads.size();
    // Walking down keeps the remaining indexes valid when entry k is erased and a restarted job is
    // appended: with A, B, C and B restarting at k = 1, the list becomes A, C, B and the next
    // visit is A at 0.
    for (size_t k = count; k-- > 0;) {
        // A handler may have aborted jobs, so the list can be shorter than when the pass began.
        if (k >= activeThreads.size()) continue;
        const WordBoard::BoardState state = activeThreads[k].job->boardState.load(std::memory_order_acquire);
        if (state == WordBoard::BoardState::DoneSuccess || state == WordBoard::BoardState::DoneFailed) {
            ActiveThread job = std::move(activeThreads[k]);
            activeThreads.erase(activeThreads.begin() + std::ptrdiff_t(k));
            // Copied out first, because Retire drops the entry's board and callback.
            std::shared_ptr<WordBoard> board = job.board;
            OnBoardFinished callback = job.callback;
            Retire(std::move(job), false);
            // The worker wrote its last board field before the state the acquire above read.
            board->boardState = state;
            callback(board);
        } else if (state == WordBoard::BoardState::Restart) {
            const ActiveThread& job = activeThreads[k];
            // The job reference dangles once AbortBoardCreation erases the entry, so what the new
            // start needs is copied before. The abort must come first, or the start would be
            // refused as a duplicate id.
            const std::string id = job.id;
            std::vector<std::u16string> words = job.board->words;
            const int64_t restartTime = job.job->restartTime;
            OnBoardFinished callback = job.callback;
            AbortBoardCreation(id);
            StartCreatingBoard(id, std::move(words), std::move(callback), FreshSeed(), restartTime);
        }
    }
}

void WordBoardCreator::Retire(ActiveThread&& job, bool stop) {
    if (stop) job.control->stop.store(true, std::memory_order_relaxed);
    // Only the creator's references go; the worker captured its own. The thread handle and control
    // stay, since destroying a joinable std::thread would terminate the process.
    job.board.reset();
    job.job.reset();
    job.callback = nullptr;
    retired_.push_back(std::move(job));
}

void WordBoardCreator::ReapEndedWorkers() {
    for (size_t k = retired_.size(); k-- > 0;) {
        // A worker still winding down is skipped and looked at again on the next Update, so this
        // pass does not wait for a search.
        if (!retired_[k].control->ended.load(std::memory_order_acquire)) continue;
        if (retired_[k].thread.joinable()) retired_[k].thread.join();
        retired_.erase(retired_.begin() + std::ptrdiff_t(k));
    }
}

}  // namespace QuillmoorGames::WordGame
