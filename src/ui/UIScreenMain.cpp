/*
 * Refreshes the main menu each time it is shown and carries out its buttons. OnShowing works out
 * the overall progress and stores the play button's level in continueBtnCategory and
 * continueBtnLevelIndex; OnContinueButtonClicked starts exactly that level, so it relies on an
 * earlier OnShowing. Leaving for the categories or the game goes through an interstitial step that
 * takes the screen change as a callback. Progress and the search for an unfinished level both pass
 * over the daily category.
 */
#include "ui/UIScreenMain.h"

#include "ads/AdManager.h"
#include "ads/GameInfo.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "ui/MessageBanner.h"
#include "ui/ScreenActions.h"
#include "ui/ShareMessage.h"
#include "ui/StatsRecorder.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {

void UIScreenMain::OnShowing(const std::any& data) {
    UIScreen::OnShowing(data);
    UpdateProgress();
    UpdateContinueTarget();
    // A link shorter than six characters counts as none, and the button is hidden.
    if (MoreGameBtn) MoreGameBtn->SetActive(GameInfo::MoreGame.size() >= 6);
    if (ShareBtn) {
        const PlayerStats* stats = StatsRecorder::Exists() ? &StatsRecorder::Instance()->Stats() : nullptr;
        // The stored day is compared with the clock's local date, so a result from yesterday does
        // not bring the button up today.
        ShareBtn->SetActive(stats && stats->lastDaily &&
                            stats->lastDaily->day == GetScene().GetClock().LocalNow().Date().ToYmd());
    }
    if (sparkleTurn) sparkleTurn->Play();
}

void UIScreenMain::ShareDaily() {
    ScreenActions::PlayClickSound();
    if (!StatsRecorder::Exists()) return;
    const PlayerStats& stats = StatsRecorder::Instance()->Stats();
    if (stats.lastDaily) ShareMessage::Send(ShareMessage::ForDaily(*stats.lastDaily));
}

// Levels count equally, whatever their category: with 20 of 20 done in one and 10 of 60 in
// another, the ring gets 30 / 80 = 0.375.
void UIScreenMain::UpdateProgress() {
    GameManager* gm = GameManager::Instance();
    int32_t total = 0, done = 0;
    for (const auto& c : gm->CategoryInfos()) {
        if (c->name == GameManager::dailyPuzzleId) continue;
        total += int32_t(c->levelInfos.size());
        done += gm->GetCompletedLevelCount(*c);
    }
    // A catalogue without levels has nothing to show progress on: the ring reads 0%.
    float progress = total > 0 ? float(done) / float(total) : 0.0f;
    if (progressRing) progressRing->SetProgress(progress);
}

void UIScreenMain::UpdateContinueTarget() {
    GameManager* gm = GameManager::Instance();
    const std::string& active = gm->ActiveCategory();
    // With no category active, or the daily one, there is no ordinary level to resume, so the
    // first unfinished one in list order is taken. If the first category is finished and the
    // second has indexes 0 to 2 done, the target is the second category at index 3.
    if (active.empty() || active == GameManager::dailyPuzzleId) {
        bool found = false;
        for (const auto& c : gm->CategoryInfos()) {
            if (c->name == GameManager::dailyPuzzleId) continue;
            for (int32_t i = 0; i < int32_t(c->levelInfos.size()) && !found; ++i) {
                if (!gm->IsLevelCompleted(*c, i)) {
                    continueBtnCategory = c->name;
                    continueBtnLevelIndex = i;
                    found = true;
                }
            }
            if (found) break;
        }
        // When no unfinished level is left, the button points at index 0 of the first listed
        // category. An empty catalogue leaves the name empty.
        if (!found) {
            const auto& all = gm->CategoryInfos();
            continueBtnCategory = all.empty() ? std::string() : all.front()->name;
            continueBtnLevelIndex = 0;
        }
        if (continueBtnTopText) continueBtnTopText->text = "PLAY";
    } else {
        continueBtnCategory = active;
        continueBtnLevelIndex = gm->ActiveLevelIndex();
        if (continueBtnTopText) continueBtnTopText->text = "CONTINUE";
    }
    if (continueBtnImage) {
        const CategoryInfo* target = gm->GetCategoryInfo(continueBtnCategory);
        continueBtnImage->picture = target ? target->cat_icon : std::string();
        continueBtnImage->SetEnabled(!continueBtnImage->picture.empty());
    }
}

void UIScreenMain::OnCategoryButtonClicked() {
    ScreenActions::PlayClickSound();
    // The callback captures nothing and looks the controller up when it runs, so it holds no
    // pointer to this screen.
    ScreenActions::ShowInterstitialThen(
        [] {
            UIScreenController::Instance()->Show(UIScreenController::CategoriesScreenId, false, true, false,
                                                 TweenStyle::EaseOut, nullptr, std::any());
        },
        true);
}

void UIScreenMain::OnContinueButtonClicked() {
    ScreenActions::PlayClickSound();
    // The level is started before the interstitial and the slide, because the game screen reads
    // the active level when it is shown. If it cannot be started, the menu stays and a message is
    // posted.
    if (!GameManager::Instance()->StartLevel(continueBtnCategory, continueBtnLevelIndex))
        return MessageBanner::Post(MessageBanner::LevelNotLoaded);
    ScreenActions::ShowInterstitialThen(
        [] {
            UIScreenController::Instance()->Show(UIScreenController::GameScreenId, false, true, false,
                                                 TweenStyle::EaseOut, nullptr, std::any());
        },
        true);
}

void UIScreenMain::Rategame() {
    ScreenActions::PlayClickSound();
    engine::Platform& platform = GetScene().GetPlatform();
    const std::string appId = platform.AppId();
    // The app id ends the link except on iPhone, where a query follows it. A platform not listed
    // here opens nothing.
    switch (platform.Running()) {
        case engine::RuntimePlatform::IPhone:
            platform.OpenURL(iosReviewLinkPrefix + appId + "?action=write-review");
            break;
        case engine::RuntimePlatform::Android:
            platform.OpenURL(androidDetailsLinkPrefix + appId);
            break;
        case engine::RuntimePlatform::DesktopDevelopment:
            platform.OpenURL(webDetailsLinkPrefix + appId);
            break;
        default:
            break;
    }
}

void UIScreenMain::Moregame() {
    ScreenActions::PlayClickSound();
    engine::Platform& platform = GetScene().GetPlatform();
    const auto running = platform.Running();
    // On iPhone this control opens no link, even when one is set.
    if (running == engine::RuntimePlatform::Android || running == engine::RuntimePlatform::DesktopDevelopment)
        platform.OpenURL(GameInfo::MoreGame);
}

void UIScreenMain::SettingBtn() {
    // The panel opens whether or not an ad manager exists.
    if (AdManager::inst) AdManager::inst->ShowInterstitialAd();
    ScreenActions::PlayClickSound();
    if (SettingPanel) SettingPanel->SetActive(true);
}

void UIScreenMain::HideSetting() {
    ScreenActions::PlayClickSound();
    if (SettingPanel) SettingPanel->SetActive(false);
}

}  // namespace QuillmoorGames::WordGame
