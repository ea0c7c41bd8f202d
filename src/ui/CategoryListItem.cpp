/*
 * Fills one category row from its data and, on a click, opens that category's level list by way of
 * an interstitial step. Setup has to run before OnClick, which passes on the name stored there.
 */
#include "ui/CategoryListItem.h"

#include "core/GameManager.h"
#include "ui/ScreenActions.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {

void CategoryListItem::Setup(const CategoryInfo& categoryInfo) {
    categoryName = categoryInfo.name;
    const float total = float(categoryInfo.levelInfos.size());
    const float done = float(GameManager::Instance()->GetCompletedLevelCount(categoryInfo));
    if (categoryText) categoryText->text = UIFormat::ToUpper(categoryInfo.displayName);
    if (infoText)
        infoText->text = "LEVELS: " + std::to_string(static_cast<long long>(done)) + "/" +
                         std::to_string(static_cast<long long>(total));
    // Pictures the catalogue leaves out draw nothing rather than a blank rectangle.
    auto show = [](engine::Image* image, const std::string& picture) {
        if (!image) return;
        image->picture = picture;
        // Set both ways, so a row filled again with a picture shows an image that an earlier
        // category had hidden.
        image->SetEnabled(!picture.empty());
    };
    show(iconImage, categoryInfo.icon);
    show(listImage, categoryInfo.item_bg);
    show(arrowIcon, categoryInfo.icon_arrow);
    // Comparing floats for equality works because both are whole numbers, exact in a float up to
    // 16,777,216.
    if (completedImage) completedImage->SetEnabled(total == done);
}

void CategoryListItem::OnClick() {
    ScreenActions::PlayClickSound();
    // The callback captures a copy of the name rather than the row, so it does not depend on the
    // row when it runs.
    std::string name = categoryName;
    ScreenActions::ShowInterstitialThen(
        [name] {
            UIScreenController::Instance()->Show(UIScreenController::CategoryLevelsScreenId, false, true,
                                                 false, TweenStyle::EaseOut, nullptr, std::any(name));
        },
        true);
}

}  // namespace QuillmoorGames::WordGame
