#pragma once
// MessageBanner: a short notice over every screen, for what the player must be told at once (a level
// whose board cannot be loaded). It fades in, stays a few seconds of game time and fades out; a new
// message replaces the one showing. One per scene, reached through Instance().
#include <string>

#include "core/PlayerNotice.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "services/SingletonComponent.h"

namespace QuillmoorGames::WordGame {

// The game manager reaches it as its PlayerNotice, where LevelNotLoaded lives too.
class MessageBanner : public SingletonComponent<MessageBanner>, public PlayerNotice {
  public:
    engine::Node* panel = nullptr;        // active while a message shows (not owned)
    engine::Image* background = nullptr;  // faded with the text (not owned)
    engine::Text* text = nullptr;         // not owned
    float displaySeconds = 3.0f;          // fully shown, between the fades
    float fadeSeconds = 0.25f;

    // Shows `message` from the start of its fade-in.
    void Show(const std::string& message) override;
    // Show on the scene's banner, when there is one.
    static void Post(const std::string& message);
    bool IsShowing() const { return panel && panel->ActiveSelf(); }
    const std::string& Message() const { return message_; }

    void Awake() override;
    void Update() override;

  private:
    void SetAlpha(float alpha);

    std::string message_;
    float shownFor_ = 0;  // game seconds since Show
    float backgroundAlpha_ = 1, textAlpha_ = 1;
};

}  // namespace QuillmoorGames::WordGame
