#pragma once
// ActiveThread: one running generator job as the creator's job list holds it. The worker thread shares
// the board, the job's machinery and the control flags with the main thread; everything else is
// main-thread only.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/WordBoard.h"
#include "generator/GenerationJob.h"

namespace QuillmoorGames::WordGame {

// Called on the main thread once a job ends with a result; board.boardState tells success from failure.
// The handler may keep the board (shared ownership).
using OnBoardFinished = std::function<void(const std::shared_ptr<WordBoard>& board)>;

struct ActiveThread {
    // Flags shared with the worker. `stop` asks the search to unwind; `ended` is the worker's last write,
    // after which joining it cannot block.
    struct Control {
        std::atomic<bool> stop{false};
        std::atomic<bool> ended{false};
    };

    std::string id;
    std::thread thread;
    std::shared_ptr<WordBoard> board;    // kept alive by the worker too, until it ends
    std::shared_ptr<GenerationJob> job;  // its random source, stopwatch, restart time and shared state
    OnBoardFinished callback;
    std::shared_ptr<Control> control;
};

}  // namespace QuillmoorGames::WordGame
