#pragma once
// Splash: the picture the page shows in its first frame, before the scene exists: the game's
// backdrop, covering the screen as the scene's does (so its image is made once for both), and the
// title. Built without a scene, from the screen size alone.
#include "engine/DrawList.h"

namespace QuillmoorGames::WordGame {

// The splash for a screen of that many pixels.
engine::DrawList BuildSplash(int width, int height);

}  // namespace QuillmoorGames::WordGame
