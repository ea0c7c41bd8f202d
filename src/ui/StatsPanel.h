#pragma once
// StatsPanel: the stats panel of the main screen. It shows how the player is doing: levels
// completed overall and per category (from the game manager's progress), daily puzzles solved,
// the current and best daily streak, hints spent and words found (from the StatsRecorder), and
// offers SHARE for the last daily puzzle solved. Its texts are filled each time it opens; while
// closed it is inactive and costs nothing.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {

class StatsPanel : public engine::Component {
  public:
    // One category's line (not owned).
    struct CategoryRow {
        std::string category;           // the catalogue name
        engine::Text* count = nullptr;  // "d/n"
        engine::Node* bar = nullptr;    // its width shows d / n (x scale 0..1)
    };

    // --- set by the scene builder (not owned) ---
    engine::Node* panel = nullptr;  // active while open
    engine::Text* levelsText = nullptr;
    engine::Text* dailyText = nullptr;
    engine::Text* streakText = nullptr;
    engine::Text* bestStreakText = nullptr;  // the streak's caption, naming the best one
    engine::Text* hintsText = nullptr;
    engine::Text* wordsText = nullptr;
    engine::Node* shareControl = nullptr;  // shown when there is a daily result to share
    engine::Text* shareCaption = nullptr;  // names the day it shares
    engine::Node* shareHint = nullptr;     // in SHARE's place until there is a result
    engine::Node* listContent = nullptr;   // the categories' scrolling content, put back at its top
    std::vector<CategoryRow> rows;

    // Opens (click sound, texts filled) / closes (click sound).
    void Show();
    void Hide();
    bool IsShowing() const { return panel && panel->ActiveSelf(); }
    // Sends the last daily result (SHARE).
    void ShareDaily();
    // Fills every text from the current progress and stats.
    void Refresh();
};

}  // namespace QuillmoorGames::WordGame
