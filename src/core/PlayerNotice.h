#pragma once
// PlayerNotice: a short notice the game manager must put in front of the player at once (a level
// whose board cannot be loaded). The screens layer implements it (MessageBanner).
#include <string>

namespace QuillmoorGames::WordGame {

class PlayerNotice {
  public:
    // The text shown when a level's board file is missing or refused.
    static constexpr const char* LevelNotLoaded = "Sorry, this level\ncould not be loaded.";

    // Shows `message`, replacing any notice showing.
    virtual void Show(const std::string& message) = 0;

  protected:
    ~PlayerNotice() = default;
};

}  // namespace QuillmoorGames::WordGame
