#include "ui/UIScreenCompleteOverlay.h"

#include "core/GameManager.h"
#include "ui/ConfettiBurst.h"

namespace QuillmoorGames::WordGame {

void UIScreenCompleteOverlay::OnShowing(const std::any& data) {
    UIScreen::OnShowing(data);
    GameManager* gm = GameManager::Instance();
    const CategoryInfo* c = gm->GetCategoryInfo(gm->ActiveCategory());
    if (categoryIconImage) {
        categoryIconImage->picture = c ? c->cat_icon : std::string();
        categoryIconImage->SetEnabled(!categoryIconImage->picture.empty());
    }
    if (categoryNameText) categoryNameText->text = c ? c->displayName : std::string();
    if (categoryLevelText) {
        const bool daily = gm->ActiveCategory() == GameManager::dailyPuzzleId;
        categoryLevelText->GetNode()->SetActive(!daily);
        if (!daily) categoryLevelText->text = "Level " + std::to_string(gm->ActiveLevelIndex() + 1);
    }
    const bool* rewarded = std::any_cast<bool>(&data);
    if (plusOneHintText) plusOneHintText->SetActive(rewarded && *rewarded);
    if (confetti) confetti->Burst();
}

}  // namespace QuillmoorGames::WordGame
