#pragma once
// StatsRecorder: keeps the player's stats (PlayerStats) up to date while the game is played and
// writes their file (stats.json in the game manager's data folder) after every change: words found
// and "ANOTHER PATH" refusals come from the letter board, hints, fresh boards and completions from
// the game manager, and the play time of a level is counted while the game screen is in front and
// the player is at it: a board left alone stops counting `idleSeconds` after the last touch of a
// tile, word or hint, and starts again with the next one. The time is written with the next
// change, when the player leaves the screen and when the game closes. The
// completion overlay, the stats panel and SHARE read it. One per scene, reached through Instance().
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "services/SingletonComponent.h"

namespace QuillmoorGames::WordGame {

class LetterBoard;
class UIScreen;

class StatsRecorder : public SingletonComponent<StatsRecorder> {
  public:
    // What a completion that is worth showing achieved: a daily puzzle, or a category finished.
    struct Achievement {
        bool daily = false;
        std::string category;  // the category's name (a daily: "DailyPuzzle")
        double seconds = 0;    // the daily's time, or the category's levels added up
        int32_t hints = 0;
        int32_t levels = 0;  // a category's levels
        int32_t streak = 0;  // a daily's streak
    };

    // --- set by the scene builder (not owned) ---
    LetterBoard* letterBoard = nullptr;
    UIScreen* overlay = nullptr;  // the completion overlay: no play time while it is in view
    float idleSeconds = 60;

    const PlayerStats& Stats() const { return stats_; }
    // The completion just made, when it was a daily puzzle or finished a category; none otherwise.
    const std::optional<Achievement>& LastAchievement() const { return lastAchievement_; }
    // The file, "<data folder>/stats.json".
    const std::string& FilePath() const { return path_; }

    void Awake() override;  // reads the file
    void Start() override;  // subscribes to the game manager and the letter board
    void Update() override;
    void OnDestroy() override;

  private:
    void OnWordFound(const std::u16string& word);
    void OnTraceRefused(const std::u16string& word);
    void OnHintSpent();
    void OnLevelCompleted(const GameManager::LevelCompletion& completion);
    // The attempt of the board being played, with one mark per word; none without a board.
    PlayerStats::Attempt* ActiveAttempt();
    bool CountingPlayTime() const;
    void Save();

    PlayerStats stats_;
    std::string path_;
    std::optional<Achievement> lastAchievement_;
    bool counting_ = false;
    double lastActivity_ = 0;  // game time of the last touch of the board, word or hint
    bool unsaved_ = false;     // play time counted since the last write
    int wordToken_ = 0, refusedToken_ = 0, hintToken_ = 0, completedToken_ = 0, createdToken_ = 0,
        selectionToken_ = 0;
    int64_t setups_ = -1;  // the game manager's board set-ups seen: a new board is activity too
};

}  // namespace QuillmoorGames::WordGame
