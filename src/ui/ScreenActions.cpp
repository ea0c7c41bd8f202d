/*
 * Plays the shared click sound and puts an optional interstitial in front of a navigation. The
 * navigate action is either left to the advert controller or run here at once, so a screen can
 * pass it in without knowing which happened.
 */
#include "ui/ScreenActions.h"

#include "ads/AdsController.h"
#include "ads/FacebookAdsManager.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "services/SoundManager.h"

namespace QuillmoorGames::WordGame {

void ScreenActions::PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->button, true, 1.0f);
}

void ScreenActions::ShowInterstitialThen(std::function<void()> navigate, bool requireReady) {
    engine::Scene* scene = engine::Scene::Current();
    const bool canShow = scene && scene->GetPrefs().GetString("IsCanShow", "true") == "true";
    const bool ready = (FacebookAdsManager::Inst && FacebookAdsManager::Inst->Fullscre_isLoaded) ||
                       AdsController::isInterstitialAdLoaded;
    // Without requireReady the controller is asked even when neither network reports a loaded
    // advert; if it returns false, control falls through to navigate().
    if (canShow && (ready || !requireReady) && AdsController::Exists()) {
        // The controller runs `navigate` itself when the advert closes, and only then.
        if (AdsController::Instance()->ShowInterstitialAd(navigate)) return;
    }
    navigate();
}

}  // namespace QuillmoorGames::WordGame
