#pragma once
// BuildGameScene: builds the whole game from the scene data — the portrait canvas (reference
// 1080 x 1920) with the shared background, the five screens side by side with their panels, rows,
// buttons and texts, the board area, the banner strip reserved at the bottom, and the components
// that run the game (game manager, sound manager, screen controller, advert pieces) — then runs
// the creation hooks. The first frame starts the screen controller, which shows "main".
//
// The game executable and the headless tests use this same builder, so tests press the real
// buttons of the real screens.
#include <functional>
#include <map>
#include <string>

#include "app/SceneData.h"
#include "board/BoardView.h"

namespace engine {
class Button;
class Canvas;
class Node;
class Scene;
}  // namespace engine

class AdManager;
class AdmobManger;
class FacebookAdsManager;
class GetDataFromAPI;
class HouseAdNetwork;

namespace QuillmoorGames {
class SoundManager;
}

namespace QuillmoorGames::WordGame {

class AdsController;
class BackKey;
class ComfortSettings;
class DailyPuzzleButton;
class GameTip;
class KeyboardPlay;
class RestartUndo;
class RewardedVideoOffer;
class StatsPanel;
class StatsRecorder;
class TapLetters;
class GameManager;
class MessageBanner;
class StorageNotice;
class Popup;
class ProgressRing;
class SettingUI;
class StuckBoardPanel;
class TutorialHand;
class UIScreenCategories;
class UIScreenCategoryLevels;
class UIScreenCompleteOverlay;
class UIScreenController;
class UIScreenGame;
class UIScreenMain;

// What the builder made; every pointer belongs to the scene.
struct GameScene {
    engine::Canvas* canvas = nullptr;
    engine::Node* safeArea = nullptr;     // the canvas less the screen's safe insets: all but the backdrop
    engine::Node* screensRoot = nullptr;  // the panels' parent (the canvas area above the banner)
    engine::Node* bannerStrip = nullptr;
    UIScreenController* controller = nullptr;
    BackKey* backKey = nullptr;  // what the Back key (and a browser's back button) presses
    GameManager* gameManager = nullptr;
    SoundManager* soundManager = nullptr;
    // The advert object: inactive until the remote configuration has arrived (GetDataFromAPI).
    engine::Node* adObject = nullptr;
    AdsController* adsController = nullptr;
    AdManager* adManager = nullptr;
    AdmobManger* admob = nullptr;
    FacebookAdsManager* facebookAds = nullptr;
    GetDataFromAPI* getData = nullptr;
    HouseAdNetwork* houseAds = nullptr;

    UIScreenMain* mainScreen = nullptr;
    UIScreenCategories* categoriesScreen = nullptr;
    UIScreenCategoryLevels* levelsScreen = nullptr;
    UIScreenGame* gameScreen = nullptr;
    UIScreenCompleteOverlay* completeScreen = nullptr;
    ProgressRing* progressRing = nullptr;
    DailyPuzzleButton* dailyButton = nullptr;
    SettingUI* settings = nullptr;
    Popup* popup = nullptr;
    StuckBoardPanel* stuckPanel = nullptr;   // the restart offer for a board that cannot be finished
    TutorialHand* tutorial = nullptr;        // the first-run lesson
    MessageBanner* messageBanner = nullptr;  // notices over every screen
    StorageNotice* storageNotice = nullptr;  // while saves fail
    StatsRecorder* stats = nullptr;          // the player's stats and their file
    StatsPanel* statsPanel = nullptr;        // the main screen's stats panel
    ComfortSettings* comfort = nullptr;      // the comfort switches of the settings panel
    TapLetters* tapLetters = nullptr;        // "Tap letters" on the board
    RestartUndo* restartUndo = nullptr;      // restart, and UNDO for a moment after it
    GameTip* tip = nullptr;                  // the one-off explanations of the game screen
    RewardedVideoOffer* videoOffer = nullptr;
    KeyboardPlay* keyboard = nullptr;   // arrows, Space, Enter, Backspace, Tab on a desktop
    engine::Button* tapAway = nullptr;  // the game screen's backdrop: a tap off the board (not a control)
    BoardView board;

    // Every control by a stable name ("main.play", "game.back", ...; see GameScene.cpp), for the
    // script driver and the tests.
    std::map<std::string, engine::Button*> buttons;
    engine::Button* ButtonNamed(const std::string& name) const;
};

// Makes the interstitial controller on the given node (an AdsController or a class derived from it);
// the node sits under the advert object.
using AdsControllerFactory = std::function<AdsController*(engine::Node* advertsNode)>;

// Builds everything under `scene` (which must be empty) from `data`, then flushes the creation hooks.
// The game manager reads its save file from GameManager::DataFolder() during that flush.
// `makeAdsController` replaces the built-in controller (a network-backed one, a test double).
GameScene BuildGameScene(engine::Scene& scene, const SceneData& data,
                         const AdsControllerFactory& makeAdsController = nullptr);

}  // namespace QuillmoorGames::WordGame
