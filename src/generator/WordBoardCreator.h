#pragma once
// WordBoardCreator: builds boards from word lists, one worker thread per job, and hands each finished
// board to its job's handler on the main thread. Its per-frame Update collects finished jobs and
// replaces jobs that asked for a restart with a fresh seed. Every member is main-thread only.
//
// Stopping a job (abort, restart, destruction) never waits for the search: the job leaves the list at
// once, its worker sees the stop flag at its next step and ends on its own; ended workers are joined
// in Update and in the destructor, so no worker outlives the creator.
//
// A plain object, so the board tool needs no scene: it calls Update itself. A scene drives it through
// WordBoardCreatorComponent (generator/scene).
#include <cstdint>
#include <string>
#include <vector>

#include "generator/ActiveThread.h"

namespace QuillmoorGames::WordGame {

class WordBoardCreator {
  public:
    WordBoardCreator() = default;
    // Aborts every running job (last to first) and joins the workers once they have seen the stop.
    ~WordBoardCreator();
    WordBoardCreator(const WordBoardCreator&) = delete;
    WordBoardCreator& operator=(const WordBoardCreator&) = delete;

    // Each returns false, and logs an error, when a job with `id` is running (or no callback was given,
    // or no thread could be started). Random seeds come from the general-purpose source. Without a
    // restart timer a job never restarts.
    bool StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                            OnBoardFinished callback);
    bool StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                            OnBoardFinished callback, int64_t restartTimer);
    bool StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                            int32_t randomNumberSeed, OnBoardFinished callback);
    // The deterministic restart: each attempt gets at most `restartSteps` (positive) placement steps,
    // then the worker goes on with the next seed of BoardSearch::AttemptSeeds(randomNumberSeed). The
    // board is then fixed by (seed, words, restartSteps) on every machine and under any load; the
    // finished board's `randSeed` is the seed of its last attempt. No time-based restart.
    bool StartCreatingBoardWithRestartSteps(const std::string& id, std::vector<std::u16string> words,
                                            int32_t randomNumberSeed, int64_t restartSteps,
                                            OnBoardFinished callback);

    bool IsCreatingBoard(const std::string& id) const;
    // Stops the job with `id` without calling its handler; logs a warning when there is none.
    void AbortBoardCreation(const std::string& id);
    void AbortAll();
    // Ids of the running jobs in list order (start order; restarted jobs move to the end).
    std::vector<std::string> CurrentlyCreatingBoards() const;

    // Per frame: visits the jobs from the last to the first; a finished job leaves the list before its
    // handler runs, so the handler may start a job with the same id.
    void Update();
    // Aborts every job, last to first: what destroying the creator's component does.
    void OnDestroy();

    // Workers that were stopped or finished and have not been joined yet.
    size_t UnreapedWorkers() const { return retired_.size(); }

  private:
    bool StartCreatingBoard(const std::string& id, std::vector<std::u16string> words,
                            OnBoardFinished callback, int32_t randomNumberSeed, int64_t restartTime,
                            int64_t restartSteps = 0);
    void Retire(ActiveThread&& job, bool stop);
    void ReapEndedWorkers();

    std::vector<ActiveThread> activeThreads;
    std::vector<ActiveThread> retired_;
};

}  // namespace QuillmoorGames::WordGame
