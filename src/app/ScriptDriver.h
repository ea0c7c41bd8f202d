#pragma once
// ScriptDriver: plays a short scripted sequence of player actions through the real pointer input,
// so screenshots of every screen can be made without a display (and demo runs repeated exactly).
// A script is a list of steps separated by ";":
//
//   wait:S        wait S seconds of game time (decimals allowed)
//   click:NAME    press and release the control named NAME (see GameScene::buttons: main.play,
//                 main.categories, main.daily, game.back, game.moreHints, settings.sound, ...)
//   row:I         press and release row I (from 0) of the list screen shown now
//   word:I        trace the I-th still unfound word of the board (in board order) and release
//   touch:I       trace it but keep the finger down (the selection and its line stay visible)
//   trace:A,B,..  trace exactly these cells (row x N + column) and release, whatever they spell
//   solve         trace and release every unfound word, one step each
//   tap:I         press and release on the tile of cell I without dragging (a tap)
//   key:NAME      press a key: up, down, left, right, space, enter, backspace, escape, tab,
//                 shift-tab
//   size:WxH      resize the screen to W x H pixels, as a resized window does
//
// Words are traced along a path that leaves the rest of the board solvable. Steps run one per
// frame, a wait holds the steps after it.
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace QuillmoorGames::WordGame {

struct GameScene;

class ScriptDriver {
  public:
    struct Step {
        std::string op;   // wait, click, row, word, touch, trace, solve, tap, key, size
        std::string arg;  // name, or the number as written
        double seconds = 0;
        int index = 0;
        int width = 0, height = 0;            // size
        std::vector<int> cells;               // trace
        engine::Key key = engine::Key::Back;  // key
    };

    // The key a script names ("up", "shift-tab", ...), or none.
    static std::optional<engine::Key> KeyNamed(const std::string& name);
    // Parses a script; false with a message naming the bad step.
    static bool Parse(const std::string& script, std::vector<Step>& steps, std::string& error);

    ScriptDriver(std::vector<Step> steps, const GameScene& game) : steps_(std::move(steps)), game_(game) {}

    // Runs due steps before a frame; call once per frame with the scene about to run it.
    void BeforeFrame(engine::Scene& scene);
    bool Finished() const { return next_ >= steps_.size(); }
    // Problems met while playing (a control that does not exist, no such row or word), one per line.
    const std::vector<std::string>& Problems() const { return problems_; }

    // The path (cell indexes) of every unfound word, in board order, that together use each tile
    // once; empty when the board has no such cover. Exposed for tests.
    static std::vector<std::vector<int>> SolveBoard(const GameScene& game);

  private:
    void Run(const Step& step, engine::Scene& scene);
    void Press(engine::Scene& scene, const engine::Node* node);
    void Trace(engine::Scene& scene, const std::vector<int>& cells, bool release);

    std::vector<Step> steps_;
    const GameScene& game_;
    size_t next_ = 0;
    double waitUntil_ = -1;
    std::vector<std::string> problems_;
};

}  // namespace QuillmoorGames::WordGame
