/*
 * Turns the live scene into JSON text and writes it out when it differs from the text last
 * written. AfterFrame is the per-frame entry: it limits how often Describe runs, compares the
 * result and saves it. Describe gathers the controls, overlay, notices and board through the
 * GameScene's pointers, converting node centres to window coordinates on the way.
 */
#include "app/UiDump.h"

#include <nlohmann/json.hpp>

#include "ads/HouseAdNetwork.h"
#include "app/GameScene.h"
#include "app/ScriptDriver.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "engine/Text.h"
#include "ui/DailyPuzzleButton.h"
#include "ui/MessageBanner.h"
#include "ui/StorageNotice.h"
#include "ui/UIFormat.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenGame.h"

namespace QuillmoorGames::WordGame {
namespace {

// Takes the rectangle's centre, not the node's origin, since a pivot away from the middle sets the
// two apart. The result is in screen pixels with y up.
engine::Vec2 ScreenCentre(const engine::Node* node) {
    const engine::Vec2 c = node->GetLocalRect().Center();
    const engine::Vec3 p = engine::LocalToScreen(*node).TransformPoint({c.x, c.y, 0});
    return {p.x, p.y};
}

}  // namespace

std::string UiDump::Describe(const engine::Scene& scene) const {
    const float w = float(scene.ScreenWidth()), h = float(scene.ScreenHeight());
    auto window = [&](engine::Vec2 p) {
        // Flips y and rounds by adding a half before the cast: with a height of 960 and scale 1, y
        // 900.2 becomes 59.8 and is written as 60.
        return nlohmann::json::array({int(p.x * windowScale_ + 0.5f), int((h - p.y) * windowScale_ + 0.5f)});
    };
    nlohmann::json out;
    UIScreen* current = game_.controller ? game_.controller->CurrentUIScreen() : nullptr;
    out["screen"] = current ? current->id : "";
    out["size"] = nlohmann::json::array({int(w * windowScale_ + 0.5f), int(h * windowScale_ + 0.5f)});
    // A word's animation counts as well as a screen change, so a reader waiting for false waits
    // for both.
    const bool flying = game_.gameManager && game_.gameManager->AnimatingWord();
    out["animating"] = (game_.controller && game_.controller->IsAnimating()) || flying;

    nlohmann::json buttons = nlohmann::json::object();
    for (const auto& [name, button] : game_.buttons) {
        if (!button || !button->GetNode()->ActiveInHierarchy()) continue;
        const engine::Vec2 p = ScreenCentre(button->GetNode());
        if (p.x < 0 || p.y < 0 || p.x > w || p.y > h) continue;  // parked off screen
        buttons[name] = window(p);
    }
    out["buttons"] = buttons;
    // The completion overlay in view, and a full-screen advert up (the advert end-to-end case).
    bool overlay = false;
    if (game_.completeScreen && game_.completeScreen->GetNode()->ActiveInHierarchy()) {
        // Being active is not enough: the centre must lie strictly between the side edges, so an
        // overlay parked to one side reads false.
        const engine::Vec2 c = ScreenCentre(game_.completeScreen->GetNode());
        overlay = c.x > 0 && c.x < w;
    }
    out["overlay"] = overlay;
    out["advert"] = game_.houseAds && game_.houseAds->FullScreenShowing();
    // The daily puzzle's countdown while it is on screen.
    const engine::Text* countdown = game_.dailyButton ? game_.dailyButton->timeText : nullptr;
    if (countdown && countdown->GetNode()->ActiveInHierarchy()) out["countdown"] = countdown->text;
    // The notices over the screens while they show: a passing message, the lasting storage notice.
    if (game_.messageBanner && game_.messageBanner->IsShowing())
        out["notice"] = game_.messageBanner->Message();
    if (game_.storageNotice && game_.storageNotice->IsShowing() && game_.storageNotice->text)
        out["storage"] = game_.storageNotice->text->text;

    nlohmann::json solution = nlohmann::json::array();
    const LetterBoard* board = game_.board.letterBoard;
    // On other screens the board isn't solved, and the key is written with an empty array.
    if (current == game_.gameScreen && board) {
        for (const std::vector<int>& cells : ScriptDriver::SolveBoard(game_)) {
            std::u16string word;
            nlohmann::json points = nlohmann::json::array();
            for (int cell : cells) {
                // Cell numbers index LetterTiles directly, so the solver must return only cells in
                // range that hold a tile.
                const LetterTile* tile = board->LetterTiles()[size_t(cell)];
                word.push_back(tile->Letter());
                points.push_back(window(ScreenCentre(tile->GetNode())));
            }
            solution.push_back({{"word", UIFormat::FromUtf16(word)}, {"points", points}});
        }
    }
    out["solution"] = solution;
    return out.dump();
}

void UiDump::AfterFrame(const engine::Scene& scene) {
    // lastLook_ starts hugely negative, so the first call gets past this check.
    if (scene.Time() - lastLook_ < everySeconds) return;
    lastLook_ = scene.Time();
    std::string text = Describe(scene);
    if (text == last_) return;
    std::string error;
    if (!engine::WriteTextFileAtomic(path_, text, &error)) {
        engine::Log::Warning("Cannot write the UI dump " + path_ + ": " + error);
        return;
    }
    // Stored only after a successful write: after a failure the text still differs from last_, so
    // the next look tries again.
    last_ = std::move(text);
}

}  // namespace QuillmoorGames::WordGame
