/*
 * Passes a video press on to the advert dispatcher and, if no video was loaded, posts a notice and
 * starts one timed retry loop. Request() goes through the component when one exists; otherwise it
 * calls the dispatcher alone, with no notice and no retries. The retrying_ flag keeps further
 * presses from starting a second loop beside the first.
 */
#include "ui/RewardedVideoOffer.h"

#include "ads/AdManager.h"
#include "ads/AdmobManger.h"
#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"
#include "ui/MessageBanner.h"

namespace QuillmoorGames::WordGame {

bool RewardedVideoOffer::Ready() {
    return (AdmobManger::inst && AdmobManger::inst->IsLoaded()) ||
           (FacebookAdsManager::Inst && FacebookAdsManager::Inst->VideoisLoaded);
}

void RewardedVideoOffer::Request() {
    if (Exists()) return Instance()->Press();
    if (AdManager::inst) AdManager::inst->OnShowRewardAds();
}

void RewardedVideoOffer::Press() {
    // Read before the dispatcher runs, so it describes the moment of the press whatever the
    // dispatcher then does.
    const bool ready = Ready();
    if (AdManager::inst) AdManager::inst->OnShowRewardAds();
    if (ready) return;
    MessageBanner::Post(kNoVideo);
    if (!retrying_) StartRoutine(KeepTrying());
}

engine::Routine RewardedVideoOffer::KeepTrying() {
    retrying_ = true;
    for (int i = 0; i < retries; ++i) {
        // The wait comes first: with the defaults, requests go out 15, 30, 45 and 60 seconds after
        // the press.
        co_await engine::WaitSeconds(retrySeconds);
        if (Ready()) break;
        // The first network's load; its failure handler falls back to the other one as usual.
        if (GameInfo::GoogleFirst()) {
            if (AdmobManger::inst) AdmobManger::inst->RequestRewardBasedVideo();
        } else if (FacebookAdsManager::Inst) {
            FacebookAdsManager::Inst->LoadRewardedVideo();
        }
        ++retriesSent_;
    }
    retrying_ = false;
}

}  // namespace QuillmoorGames::WordGame
