#pragma once
// ScreenActions: the two steps every screen control shares — the click sound, and the interstitial
// offered before a forward navigation ("IsCanShow" gate, then the advert controller, navigating at
// once whenever no advert is shown).
#include <functional>

namespace QuillmoorGames::WordGame {

class ScreenActions {
  public:
    // The button sound, through the sound manager (nothing when there is none).
    static void PlayClickSound();
    // Reads "IsCanShow" (text, "true" when absent). When it is "true" — and, with requireReady, an
    // interstitial is loaded on either network — asks the advert controller to show one with
    // `navigate` as its close action; when nothing is shown, navigates at once.
    static void ShowInterstitialThen(std::function<void()> navigate, bool requireReady);
};

}  // namespace QuillmoorGames::WordGame
