#pragma once
// UiDump: writes where things are on screen to a JSON file while the game runs, for the end-to-end
// test that drives the real window with simulated mouse input (--ui-dump FILE). Window coordinates
// with y down, as window tools use them:
//
//   {"screen": "game", "animating": false,
//    "buttons": {"game.back": [47, 50], ...},          // controls on screen now, their centres
//    "countdown": "07:12:09",                           // the daily puzzle's, while it shows
//    "notice": "...",                                   // a passing message, while it shows
//    "storage": "Progress can't be saved: ...",         // the storage notice, while saves fail
//    "solution": [{"word": "CAT", "points": [[x, y], ...]}, ...]}  // unfound words, tile centres
//
// The file is replaced atomically, and only when its text changes (checked every tenth of a second
// of game time, so an idle loop that runs few frames keeps it as current as a busy one).
#include <string>

namespace engine {
class Scene;
}

namespace QuillmoorGames::WordGame {

struct GameScene;

class UiDump {
  public:
    // `windowScale`: window coordinates per screen pixel (1 unless the display is high-density).
    UiDump(std::string path, const GameScene& game, float windowScale)
        : path_(std::move(path)), game_(game), windowScale_(windowScale) {}

    // Call once per frame; looks at most every `everySeconds` of the scene's game time.
    void AfterFrame(const engine::Scene& scene);
    // The dump's text for the scene as it is now.
    std::string Describe(const engine::Scene& scene) const;

    double everySeconds = 0.1;

  private:
    std::string path_;
    const GameScene& game_;
    float windowScale_;
    std::string last_;
    double lastLook_ = -1e300;
};

}  // namespace QuillmoorGames::WordGame
