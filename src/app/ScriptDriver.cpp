/*
 * Turns script text into a queue of steps and plays them as pointer and key events pushed into the
 * scene. Parse checks syntax and number ranges up front, while names, rows, words and tiles are
 * looked up when a step runs, since they depend on the screen shown then. BeforeFrame takes steps
 * from steps_ through next_ and hands them to Run, which finds the target and calls Press or
 * Trace. A target that cannot be found adds a line to problems_ and the script carries on with the
 * next step.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <cstdlib>

#include "app/GameScene.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "services/ObjectPool.h"
#include "ui/UIScreenCategories.h"
#include "ui/UIScreenCategoryLevels.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {
namespace {

// The whole text has to be consumed, so "12x" fails. With `whole` set, 2.5 fails because it does
// not survive the round trip through long.
bool ParseNumber(const std::string& text, double& out, bool whole) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Writing !(out >= 0) rejects NaN as well as negatives. The 1e6 cap also rejects infinity and
    // keeps the later conversions to long and int in range.
    if (end != text.c_str() + text.size() || !(out >= 0) || out > 1e6) return false;
    return !whole || out == double(long(out));
}

// The centre is taken from the local rectangle, not the node's origin, so the point lands mid-node
// wherever its pivot is.
engine::Vec2 ScreenCentre(const engine::Node* node) {
    const engine::Vec2 c = node->GetLocalRect().Center();
    const engine::Vec3 p = engine::LocalToScreen(*node).TransformPoint({c.x, c.y, 0});
    return {p.x, p.y};
}

// The active rows of the list screen that is current, in order.
std::vector<engine::Node*> CurrentRows(const GameScene& game) {
    // Stays null on a screen that is neither list, which gives no rows and makes the row step
    // report a problem.
    engine::Node* content = nullptr;
    UIScreen* current = game.controller ? game.controller->CurrentUIScreen() : nullptr;
    if (current == game.categoriesScreen) content = game.categoriesScreen->categoriesListContainer;
    if (current == game.levelsScreen) content = game.levelsScreen->levelListContainer;
    std::vector<engine::Node*> rows;
    if (!content) return rows;
    for (engine::Node* child : content->Children())
        if (child->ActiveSelf()) rows.push_back(child);
    return rows;
}

}  // namespace

// On failure `steps` still holds the steps parsed before the bad one.
bool ScriptDriver::Parse(const std::string& script, std::vector<Step>& steps, std::string& error) {
    steps.clear();
    size_t start = 0;
    // The bound includes size() so that an empty tail is handled like any other piece. Empty
    // pieces are skipped, so "wait:1;;solve;" gives two steps and an empty script gives none.
    while (start <= script.size()) {
        size_t end = script.find(';', start);
        if (end == std::string::npos) end = script.size();
        std::string text = script.substr(start, end - start);
        start = end + 1;
        while (!text.empty() && text.front() == ' ') text.erase(text.begin());
        while (!text.empty() && text.back() == ' ') text.pop_back();
        if (text.empty()) continue;
        Step step;
        size_t colon = text.find(':');
        // Splits at the first colon, so later colons stay in the argument. Without a colon,
        // substr(0, npos) takes the whole text as the op.
        step.op = text.substr(0, colon);
        step.arg = colon == std::string::npos ? std::string() : text.substr(colon + 1);
        double number = 0;
        if (step.op == "wait") {
            if (!ParseNumber(step.arg, number, false)) {
                error = "step \"" + text + "\": wait needs a number of seconds";
                return false;
            }
            step.seconds = number;
        } else if (step.op == "key") {
            std::optional<engine::Key> key = KeyNamed(step.arg);
            if (!key) {
                error =
                    "step \"" + text +
                    "\": key needs up, down, left, right, space, enter, backspace, escape, tab or shift-tab";
                return false;
            }
            step.key = *key;
        } else if (step.op == "row" || step.op == "word" || step.op == "touch" || step.op == "tap") {
            if (!ParseNumber(step.arg, number, true)) {
                error = "step \"" + text + "\": " + step.op + " needs an index (0, 1, ...)";
                return false;
            }
            step.index = int(number);
        } else if (step.op == "size") {
            // WxH in pixels, as --size takes it.
            size_t x = step.arg.find('x');
            double w = 0, h = 0;
            // ParseNumber accepts 0, so the lower bound of 1 is checked here.
            if (x == std::string::npos || !ParseNumber(step.arg.substr(0, x), w, true) ||
                !ParseNumber(step.arg.substr(x + 1), h, true) || w < 1 || h < 1 || w > 8192 || h > 8192) {
                error = "step \"" + text + "\": size needs WIDTHxHEIGHT in pixels (1 to 8192)";
                return false;
            }
            step.width = int(w);
            step.height = int(h);
        } else if (step.op == "trace") {
            // Unlike empty steps, empty items are errors: "3,4," leaves an empty last item that
            // ParseNumber refuses, and so does a trace without cells.
            size_t at = 0;
            while (at <= step.arg.size()) {
                size_t comma = step.arg.find(',', at);
                if (comma == std::string::npos) comma = step.arg.size();
                if (!ParseNumber(step.arg.substr(at, comma - at), number, true) || number > 1e5) {
                    error = "step \"" + text + "\": trace needs cell indexes separated by commas";
                    return false;
                }
                step.cells.push_back(int(number));
                at = comma + 1;
            }
        } else if (step.op == "click") {
            if (step.arg.empty()) {
                error = "step \"" + text + "\": click needs a control name";
                return false;
            }
        } else if (step.op != "solve" || !step.arg.empty()) {
            // Reached for an unknown op and also for a solve with an argument, such as "solve:2".
            // A bare "solve" passes and is stored with default fields.
            error = "step \"" + text +
                    "\": unknown step (wait, click, row, word, touch, trace, solve, tap, key, size)";
            return false;
        }
        steps.push_back(step);
        if (end == script.size()) break;
    }
    return true;
}

std::optional<engine::Key> ScriptDriver::KeyNamed(const std::string& name) {
    using engine::Key;
    static const std::pair<const char*, Key> kKeys[] = {
        {"up", Key::Up},       {"down", Key::Down},
        {"left", Key::Left},   {"right", Key::Right},
        {"space", Key::Space}, {"enter", Key::Enter},
        {"escape", Key::Back}, {"backspace", Key::Backspace},
        {"tab", Key::Tab},     {"shift-tab", Key::ShiftTab},
    };
    // The match is exact and case-sensitive, so "Up" gives none and Parse rejects the step.
    for (const auto& [n, key] : kKeys)
        if (name == n) return key;
    return std::nullopt;
}

void ScriptDriver::BeforeFrame(engine::Scene& scene) {
    // Nothing is in place before the first frame (the screens are parked then).
    if (scene.FrameCount() == 0) return;
    // A negative value means no wait is pending. A wait:0.5 taken at time 2.0 holds until 2.5, and
    // the call that sees it expire plays the next step at once.
    if (waitUntil_ >= 0) {
        if (scene.Time() < waitUntil_) return;
        waitUntil_ = -1;
    }
    if (next_ >= steps_.size()) return;
    // next_ moves on before Run, because a solve step inserts its follow-up steps at next_,
    // directly behind itself.
    const Step& step = steps_[next_++];
    if (step.op == "wait") {
        waitUntil_ = scene.Time() + step.seconds;
        return;
    }
    Run(step, scene);
}

void ScriptDriver::Run(const Step& step, engine::Scene& scene) {
    if (step.op == "size") {
        scene.SetScreenSize(step.width, step.height);
    } else if (step.op == "click") {
        engine::Button* button = game_.ButtonNamed(step.arg);
        if (!button) {
            problems_.push_back("no control named \"" + step.arg + "\"");
            return;
        }
        Press(scene, button->GetNode());
    } else if (step.op == "row") {
        std::vector<engine::Node*> rows = CurrentRows(game_);
        // Only the upper bound needs checking, since ParseNumber has refused negative indexes.
        if (step.index >= int(rows.size())) {
            problems_.push_back("no row " + std::to_string(step.index) + " on the screen shown");
            return;
        }
        Press(scene, rows[size_t(step.index)]);
    } else if (step.op == "word" || step.op == "touch") {
        // The board is solved afresh for each step, so indexes count the words unfound now: once
        // word 0 is found, the former word 1 becomes word 0.
        std::vector<std::vector<int>> paths = SolveBoard(game_);
        if (step.index >= int(paths.size())) {
            problems_.push_back("no unfound word " + std::to_string(step.index) + " on the board");
            return;
        }
        Trace(scene, paths[size_t(step.index)], step.op == "word");
    } else if (step.op == "key") {
        scene.PushKey(step.key);
    } else if (step.op == "tap") {
        const LetterBoard* board = game_.board.letterBoard;
        if (!board || step.index >= int(board->LetterTiles().size()) ||
            !board->LetterTiles()[size_t(step.index)]) {
            problems_.push_back("no tile on cell " + std::to_string(step.index));
            return;
        }
        Press(scene, board->LetterTiles()[size_t(step.index)]->GetNode());
    } else if (step.op == "trace") {
        const LetterBoard* board = game_.board.letterBoard;
        // All cells are checked before any event is pushed, so a bad cell leaves no half-drawn
        // trace, and Trace can index the tiles without checks.
        for (int cell : step.cells) {
            if (!board || cell >= int(board->LetterTiles().size()) || !board->LetterTiles()[size_t(cell)]) {
                problems_.push_back("no tile on cell " + std::to_string(cell));
                return;
            }
        }
        Trace(scene, step.cells, true);
    } else if (step.op == "solve") {
        std::vector<std::vector<int>> paths = SolveBoard(game_);
        if (paths.empty()) return;
        // One word now, the rest on the following frames (each waits for its tiles to be gone).
        Trace(scene, paths.front(), true);
        // With three words, each accepted when traced, this plays solve, wait, solve, wait, solve;
        // the last one finds a single path and inserts nothing.
        if (paths.size() > 1) {
            Step pause;
            pause.op = "wait";
            pause.seconds = 0.05;
            // Copied before the insertion because `step` refers to an element of steps_, which the
            // insertion may reallocate.
            const Step again = step;
            steps_.insert(steps_.begin() + long(next_), {pause, again});
        }
    }
}

// Both events share one point with no move between them, so no drag starts.
void ScriptDriver::Press(engine::Scene& scene, const engine::Node* node) {
    const engine::Vec2 p = ScreenCentre(node);
    scene.PushPointer({engine::PointerEvent::Type::Down, p});
    scene.PushPointer({engine::PointerEvent::Type::Up, p});
}

// `cells` must name existing tiles, as they are dereferenced unchecked. Without `release` no Up is
// pushed and the pointer stays down.
void ScriptDriver::Trace(engine::Scene& scene, const std::vector<int>& cells, bool release) {
    const LetterBoard* board = game_.board.letterBoard;
    if (!board || cells.empty()) return;
    std::vector<engine::Vec2> points;
    for (int cell : cells) points.push_back(ScreenCentre(board->LetterTiles()[size_t(cell)]->GetNode()));
    scene.PushPointer({engine::PointerEvent::Type::Down, points.front()});
    // A first small move past the drag threshold starts the drag on the first tile.
    scene.PushPointer({engine::PointerEvent::Type::Move, points.front() + engine::Vec2{14, 0}});
    // Midpoints keep the pointer from jumping from tile to tile. For centres at x 100 and 200 the
    // events are Down 100, Move 114, 100, 150, 200, then Up 200.
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) scene.PushPointer({engine::PointerEvent::Type::Move, (points[i - 1] + points[i]) * 0.5f});
        scene.PushPointer({engine::PointerEvent::Type::Move, points[i]});
    }
    if (release) scene.PushPointer({engine::PointerEvent::Type::Up, points.back()});
}

// A missing board and a failed solve both give an empty list, which word and touch report as a
// missing word and solve takes as nothing left to do.
std::vector<std::vector<int>> ScriptDriver::SolveBoard(const GameScene& game) {
    const LetterBoard* board = game.board.letterBoard;
    if (!board) return {};
    std::vector<std::u16string> words;
    std::vector<std::vector<int32_t>> paths;
    if (!board->SolveRemaining(words, paths)) return {};
    return paths;
}

}  // namespace QuillmoorGames::WordGame
