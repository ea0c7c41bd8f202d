/*
 * Fills one level row and answers taps on it. Setup stores the category name, index and type that
 * OnClick later reads, so it must run before the row can be tapped usefully. OnClick then either
 * explains the lock or starts the level and moves on to the game screen.
 */
#include "ui/LevelListItem.h"

#include "core/GameManager.h"
#include "services/SoundManager.h"
#include "ui/ComfortSettings.h"
#include "ui/MessageBanner.h"
#include "ui/ScreenActions.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {
namespace {

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

// Gives null for a missing or childless node, which SetActive above accepts.
engine::Node* FirstChild(engine::Node* node) {
    return node && node->ChildCount() > 0 ? node->Child(0) : nullptr;
}

}  // namespace

void LevelListItem::Setup(const CategoryInfo& categoryInfo, int32_t index, Type rowType) {
    // Ends any shake still running from the row's previous content.
    if (shake) shake->Stop();
    categoryName = categoryInfo.name;
    levelIndex = index;
    type = rowType;
    if (levelText)
        levelText->text =
            UIFormat::ToUpper(categoryInfo.displayName) + " - LEVEL " + std::to_string(index + 1);
    if (iconImage) {
        iconImage->picture = categoryInfo.icon;
        iconImage->SetEnabled(!iconImage->picture.empty());
    }
    const bool completed = type == Type::Completed;
    SetActive(completedImage, completed);
    SetActive(FirstChild(completedImage), completed);
    SetActive(lockedImage, type == Type::Locked);
    // The lines above have just hidden the frame, since the row is not completed; this shows it
    // again with its mark off.
    if (type == Type::Normal) {
        SetActive(lockedImage, false);
        SetActive(completedImage, true);
        SetActive(FirstChild(completedImage), false);
    }
}

std::string LevelListItem::LockedNotice(const CategoryInfo& categoryInfo) {
    // If levels 0 and 1 are completed and 2 is not, first stops at 2 and the notice names level 3.
    int32_t first = 0;
    while (first < int32_t(categoryInfo.levelInfos.size()) &&
           GameManager::Instance()->IsLevelCompleted(categoryInfo, first))
        ++first;
    return "Finish level " + std::to_string(first + 1) + " first";
}

void LevelListItem::OnClick() {
    if (type == Type::Locked) {
        if (shake && !ComfortSettings::IsOn(ComfortSettings::Option::ReduceMotion)) shake->Play();
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->Lock, true, 1.0f);
        if (const CategoryInfo* c = GameManager::Instance()->GetCategoryInfo(categoryName))
            MessageBanner::Post(LockedNotice(*c));
        return;
    }
    // The result is kept until after the click sound, so a failed start clicks too before its
    // notice appears.
    const bool started = GameManager::Instance()->StartLevel(categoryName, levelIndex);
    ScreenActions::PlayClickSound();
    if (!started) return MessageBanner::Post(MessageBanner::LevelNotLoaded);
    ScreenActions::ShowInterstitialThen(
        [] {
            UIScreenController::Instance()->Show(UIScreenController::GameScreenId, false, true, false,
                                                 TweenStyle::EaseOut, nullptr, std::any());
        },
        true);
}

}  // namespace QuillmoorGames::WordGame
