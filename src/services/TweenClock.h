#pragma once
// TweenClock: the wall clock tweens run on, in milliseconds since 1970-01-01 00:00 UTC. It reads the
// live scene's clock, so tests that drive a ManualClock drive every tween; core's
// Utilities::SystemTimeInMilliseconds forwards here so that both always agree.

namespace QuillmoorGames::WordGame {

class TweenClock {
  public:
    // The current scene's wall clock; the system clock when no scene is alive. Never fails.
    static double NowMilliseconds();
};

}  // namespace QuillmoorGames::WordGame
