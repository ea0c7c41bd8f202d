#pragma once
// WordBoardCreatorComponent: the generator as a scene component, for a game that makes boards while it
// runs. The scene's frame loop drives the creator's Update, and destroying the component aborts its
// jobs (last to first). The creator itself is a plain object, so the generator and the board tool link
// no scene; only this wrapper does.
#include "engine/Component.h"
#include "generator/WordBoardCreator.h"

namespace QuillmoorGames::WordGame {

class WordBoardCreatorComponent : public engine::Component {
  public:
    WordBoardCreator& Creator() { return creator_; }

    void Update() override { creator_.Update(); }
    void OnDestroy() override { creator_.OnDestroy(); }

  private:
    WordBoardCreator creator_;
};

}  // namespace QuillmoorGames::WordGame
