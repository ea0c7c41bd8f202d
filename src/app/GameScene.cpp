/*
 * Assembles the whole game scene in stages and collects pointers to its parts in one GameScene.
 * Sound and adverts come first, then the canvas, the screens, the notices, the game flow and the
 * player aids. Each stage reads what earlier ones stored in that record, so the order of the calls
 * is part of the wiring. The button helpers also file each control by name, and the back key later
 * finds its targets through those names.
 */
#include "app/GameScene.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/AdmobManger.h"
#include "ads/AdsController.h"
#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"
#include "ads/GetDataFromAPI.h"
#include "ads/HouseAdNetwork.h"
#include "app/ArtPaths.h"
#include "app/BackKey.h"
#include "app/CoverFit.h"
#include "app/KeyboardPlay.h"
#include "app/PortraitFit.h"
#include "app/ScreenLayouts.h"
#include "app/ScreenParking.h"
#include "app/StorageKeeper.h"
#include "app/UiKit.h"
#include "board/LetterBoard.h"
#include "board/WordGrid.h"
#include "core/GameManager.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/SafeArea.h"
#include "engine/Scene.h"
#include "services/SoundManager.h"
#include "ui/ComfortSettings.h"
#include "ui/MessageBanner.h"
#include "ui/StatsPanel.h"
#include "ui/StatsRecorder.h"
#include "ui/StorageNotice.h"
#include "ui/UIScreenCategories.h"
#include "ui/UIScreenCategoryLevels.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenGame.h"
#include "ui/UIScreenMain.h"

namespace QuillmoorGames::WordGame {

// Looks a control up by the name it was built with. An unknown name gives null, which the back key
// treats as nothing to press.
engine::Button* GameScene::ButtonNamed(const std::string& name) const {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : it->second;
}

// --- shared pieces of the layouts ---

engine::Node* MakeColumn(engine::Node* panel) {
    // The column keeps a fixed width of 1080, the canvas's reference width, and is centred in its
    // panel. Layouts inside it can use fixed offsets while the panel around it grows wider. The
    // anchors span the full height, so a sizeDelta.y of 0 means as tall as the panel.
    engine::Node* column = panel->CreateChild("column", true);
    column->SetAnchors({0.5f, 0}, {0.5f, 1});
    column->SetPivot({0.5f, 0.5f});
    column->Rect().sizeDelta = {1080, 0};
    column->SetAnchoredPosition({0, 0});
    return column;
}

void AddShadow(engine::Node* parent, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
               float radius) {
    // The shadow has the size of the shape it belongs to and lies 10 units lower. Siblings are
    // drawn in order of creation, so call this before creating the shape, or bring the shape to
    // the front afterwards as the advert card does.
    engine::Node* shadow = UiKit::Place(parent, "shadow", anchor, {offset.x, offset.y - 10}, size);
    UiKit::Fill(shadow, {0.02f, 0.06f, 0.1f, 0.28f}, engine::Shape::RoundedRect, radius);
}

// `name` is both the node's name and the key in `ctx.out.buttons`. A second button with the same
// name replaces the first one there, so names must be unique across the whole scene. The glyph
// takes 56 percent of the diameter: 56 units in a button of 100.
engine::Button* MakeRoundButton(LayoutContext& ctx, const std::string& name, engine::Node* parent,
                                engine::Vec2 anchor, engine::Vec2 offset, float diameter, engine::Color fill,
                                const std::string& glyph, engine::Color glyphTint,
                                std::function<void()> onClick) {
    engine::Node* node = UiKit::Place(parent, name, anchor, offset, {diameter, diameter});
    engine::Image* face = UiKit::Fill(node, fill, engine::Shape::Ellipse);
    engine::Node* icon =
        UiKit::Place(node, "glyph", UiKit::Center, {0, 0}, {diameter * 0.56f, diameter * 0.56f});
    UiKit::Picture(icon, glyph, glyphTint);
    engine::Button* button = UiKit::MakeButton(node, std::move(onClick), face);
    ctx.out.buttons[name] = button;
    return button;
}

engine::Button* MakePillButton(LayoutContext& ctx, const std::string& name, engine::Node* parent,
                               engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                               engine::Color fill, const std::string& caption, float fontSize,
                               engine::Color captionColour, std::function<void()> onClick) {
    // The shadow goes in before the button so that it lies beneath it. Half the height as radius
    // gives round ends: a pill of 560 x 150 has a radius of 75, and its caption, inset by 40 on
    // each side, has 480 units of width.
    AddShadow(parent, anchor, offset, size, size.y * 0.5f);
    engine::Node* node = UiKit::Place(parent, name, anchor, offset, size);
    engine::Image* face = UiKit::Fill(node, fill, engine::Shape::RoundedRect, size.y * 0.5f);
    engine::Node* label = UiKit::Stretch(node, "caption", 40, 40, 0, 0);
    UiKit::Label(label, caption, fontSize, captionColour);
    engine::Button* button = UiKit::MakeButton(node, std::move(onClick), face);
    ctx.out.buttons[name] = button;
    return button;
}

namespace {

// The music and effects, with the two audio sources the sound manager plays them on.
SoundManager* BuildSoundManager(engine::Scene& scene, const UISettings& ui) {
    engine::Node* node = scene.CreateNode("SoundManager");
    node->AddComponent<engine::AudioSource>();  // music
    node->AddComponent<engine::AudioSource>();  // effects and the clock sound
    auto* sound = node->AddComponent<SoundManager>();
    sound->maxSimultaneousSounds = ui.maxSimultaneousSounds;
    // Copies nothing for a name the settings do not list, so that sound keeps its default clip
    // instead of failing the build.
    auto load = [&](const char* name, SoundManager::Sound& target) {
        auto it = ui.clips.find(name);
        if (it != ui.clips.end()) target.clip = scene.Audio().LoadClip(it->second);
    };
    load("PlayingMusic", sound->PlayingMusic);
    load("button", sound->button);
    load("Hintuse", sound->Hintuse);
    load("AddHint", sound->AddHint);
    load("SelectLetter", sound->SelectLetter);
    load("DeSelectLetter", sound->DeSelectLetter);
    load("WordDone", sound->WordDone);
    load("LvlDone", sound->LvlDone);
    load("Lock", sound->Lock);
    return sound;
}

// The advert object (inactive until the configuration arrives) with the controller and the three
// managers, each on its own node; the house network that serves them; the configuration fetcher.
void BuildAdverts(engine::Scene& scene, const SceneData& data, const AdsControllerFactory& makeAdsController,
                  GameScene& out) {
    const AdsSettings& ads = data.ads;
    // The house network sits on a node of its own, outside the advert object that is switched off
    // below, so it does not depend on that object being active.
    engine::Node* houseNode = scene.CreateNode("HouseAdNetwork");
    out.houseAds = houseNode->AddComponent<HouseAdNetwork>();
    out.houseAds->server = ads.advertServer;
    out.houseAds->limits = ads.http;
    // These are shared pointers to the services of this scene's network, set before any manager
    // that may use them is created. They own nothing, and building another scene points them at
    // that scene's network.
    AdNetworks::google = &out.houseAds->Google();
    AdNetworks::audience = &out.houseAds->Audience();
    AdNetworks::video = out.houseAds;

    out.adObject = scene.CreateNode("Adverts");
    // Switched off before it gets children, so that everything added below joins an inactive
    // branch and waits for the object to be activated.
    out.adObject->SetActive(false);
    engine::Node* controllerNode = out.adObject->CreateChild("AdsController");
    // An empty factory means the plain controller. A factory receives the node and must return the
    // controller it made, since the settings are written to it straight away.
    out.adsController =
        makeAdsController ? makeAdsController(controllerNode) : controllerNode->AddComponent<AdsController>();
    out.adsController->enableAdMobBannerAds = ads.enableAdMobBannerAds;
    out.adsController->androidBannerAdUnitID = ads.androidBannerAdUnitID;
    out.adsController->iosBannerAdUnitID = ads.iosBannerAdUnitID;
    out.adsController->enableInterstitialAds = ads.enableInterstitialAds;
    // The setting is converted by value, so its numbers must be those of the InterstitialType
    // enumeration.
    out.adsController->interstitialType = InterstitialType(ads.interstitialType);
    out.adsController->androidInterstitialAdUnitID = ads.androidInterstitialAdUnitID;
    out.adsController->iosInterstitialAdUnitID = ads.iosInterstitialAdUnitID;
    out.adsController->zoneId = ads.zoneId;
    out.adsController->developerTestDeviceId = ads.developerTestDeviceId;

    // Looks the game manager up at the moment of the reward, because the manager is built only in
    // a later stage. A reward that arrives while there is none is dropped. Both network managers
    // share this one function.
    auto reward = [] {
        if (GameManager::Exists()) GameManager::Instance()->DoneVideoAds();
    };
    // The network managers start before the dispatcher, whose start requests the banner from them.
    out.admob = out.adObject->CreateChild("AdmobManger")->AddComponent<AdmobManger>();
    out.admob->grantReward = reward;
    out.facebookAds = out.adObject->CreateChild("FacebookAdsManager")->AddComponent<FacebookAdsManager>();
    out.facebookAds->controller = out.adsController;
    out.facebookAds->grantReward = reward;
    out.adManager = out.adObject->CreateChild("AdManager")->AddComponent<AdManager>();

    out.getData = scene.CreateNode("GetDataFromAPI")->AddComponent<GetDataFromAPI>();
    // The fetcher stays outside the advert object and only holds a reference to it, so it can run
    // while that object is still inactive.
    out.getData->ADObject = out.adObject;
    out.getData->limits = ads.http;
}

template <class Screen>
Screen* MakePanel(engine::Node* screensRoot, const std::string& name, const char* id) {
    // Every screen fills the same area, so the panels lie on top of each other in the order they
    // are made. The id must match the controller's constant, as the back key looks up a screen's
    // control by it.
    engine::Node* panel = UiKit::Stretch(screensRoot, name);
    auto* screen = panel->AddComponent<Screen>();
    screen->id = id;
    return screen;
}

// The canvas: background, the safe area, the screens' area and the banner strip; returns the canvas.
engine::Node* BuildCanvas(engine::Scene& scene, const UISettings& ui, GameScene& out) {
    engine::Node* canvasNode = scene.CreateUINode("Canvas", nullptr);
    out.canvas = canvasNode->AddComponent<engine::Canvas>();
    // The same 1080 x 1920 that the fixed column width and the backdrop's default aspect are based
    // on; a change here has to be carried over to both.
    out.canvas->referenceResolution = {1080, 1920};
    canvasNode->AddComponent<PortraitFit>();
    engine::Node* background = UiKit::Stretch(canvasNode, "background");
    // Gradients and faint discs only: made at a quarter of the screen's pixels, it looks the same
    // and costs a sixteenth (the full size is 14 MB of pixels on a 3x phone).
    UiKit::Picture(background, Art::Background, {1, 1, 1, 1}, false)->rasterScale = 0.25f;
    background->AddComponent<CoverFit>();
    // Everything but the backdrop stays clear of the system's bars, notches and rounded corners.
    engine::Node* safe = UiKit::Stretch(canvasNode, "safe_area");
    safe->AddComponent<engine::SafeArea>();
    out.safeArea = safe;

    // The third inset is the bottom one: on a safe area 1920 high with a banner height of 150, the
    // screens get the upper 1770 and the strip the rest. Both read the same setting, so they meet
    // without a gap or an overlap.
    out.screensRoot = UiKit::Stretch(safe, "screens", 0, 0, ui.bannerHeight, 0);
    out.bannerStrip = UiKit::Place(safe, "banner_strip", {0.5f, 0}, {0.5f, 0}, {0, 0}, {0, ui.bannerHeight});
    // The strip is re-anchored to both bottom corners, which turns its width of 0 into the full
    // width of the safe area.
    out.bannerStrip->SetAnchors({0, 0}, {1, 0});
    out.bannerStrip->Rect().sizeDelta = {0, ui.bannerHeight};
    // The strip only reserves the room the bottom banner will take; it catches no input.
    UiKit::Fill(out.bannerStrip, ui.colours.banner);
    engine::Node* hairline = UiKit::Place(out.bannerStrip, "edge", {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 2});
    hairline->SetAnchors({0, 1}, {1, 1});
    hairline->Rect().sizeDelta = {0, 2};
    UiKit::Fill(hairline, {1, 1, 1, 0.08f});
    return canvasNode;
}

// The five screens, the update panel and the advert views over them.
void BuildScreens(LayoutContext& ctx, GameScene& out) {
    // All five panels are made before any is filled, so each builder can rely on the others being
    // there. The complete screen comes last and is therefore drawn over the other four.
    out.mainScreen = MakePanel<UIScreenMain>(out.screensRoot, "MainScreen", UIScreenController::MainScreenId);
    out.categoriesScreen = MakePanel<UIScreenCategories>(out.screensRoot, "CategoriesScreen",
                                                         UIScreenController::CategoriesScreenId);
    out.levelsScreen = MakePanel<UIScreenCategoryLevels>(out.screensRoot, "CategoryLevelsScreen",
                                                         UIScreenController::CategoryLevelsScreenId);
    out.gameScreen = MakePanel<UIScreenGame>(out.screensRoot, "GameScreen", UIScreenController::GameScreenId);
    out.completeScreen = MakePanel<UIScreenCompleteOverlay>(out.screensRoot, "CompleteScreen",
                                                            UIScreenController::CompleteScreenId);
    BuildMainScreen(ctx, out.mainScreen->GetNode(), out.mainScreen);
    BuildCategoriesScreen(ctx, out.categoriesScreen->GetNode(), out.categoriesScreen);
    BuildLevelsScreen(ctx, out.levelsScreen->GetNode(), out.levelsScreen);
    BuildGameScreen(ctx, out.gameScreen->GetNode(), out.gameScreen);
    BuildCompleteScreen(ctx, out.completeScreen->GetNode(), out.completeScreen);
    // Needs the fetcher from the adverts stage and hangs the notice on the main screen, so it is
    // drawn after that screen's own content and moves with it.
    BuildUpdatePanel(ctx, out.mainScreen->GetNode(), out.getData);
    // Last on the canvas: a full-screen advert covers everything, the overlay screen included.
    out.houseAds->views = BuildAdViews(ctx, out.safeArea, out.bannerStrip);
}

void BuildNotices(const UISettings& ui, GameScene& out) {
    // Notices over every screen; it catches no input, so the screen below stays usable.
    engine::Node* bannerRoot = UiKit::Stretch(out.safeArea, "message_banner");
    // The banner and the storage notice below are components on full-size roots, and the visible
    // panel is a child they are given. The component's own node can then stay active while the
    // panel is hidden.
    out.messageBanner = bannerRoot->AddComponent<MessageBanner>();
    engine::Node* notice = UiKit::Place(bannerRoot, "panel", UiKit::Center, {0, 260}, {900, 190});
    out.messageBanner->panel = notice;
    out.messageBanner->background =
        UiKit::Fill(notice, {0.07f, 0.09f, 0.15f, 0.94f}, engine::Shape::RoundedRect, 48);
    engine::Node* noticeText = UiKit::Stretch(notice, "text", 56, 56, 24, 24);
    out.messageBanner->text = UiKit::Label(noticeText, "", ui.fontSizes.row, {1, 1, 1, 1});

    // While saves fail: a lasting strip over the bottom of every screen (and its banner); no input.
    engine::Node* storageRoot = UiKit::Stretch(out.safeArea, "storage_notice");
    out.storageNotice = storageRoot->AddComponent<StorageNotice>();
    // Never lower than 120, so the message has room even with a thin banner: a banner height of 90
    // gives 120, one of 160 gives 160.
    const float stripHeight = std::max(ui.bannerHeight, 120.0f);
    engine::Node* strip =
        UiKit::Place(storageRoot, "panel", UiKit::Bottom, UiKit::Bottom, {0, 0}, {0, stripHeight});
    strip->SetAnchors({0, 0}, {1, 0});
    strip->Rect().sizeDelta = {0, stripHeight};
    UiKit::Fill(strip, {0.62f, 0.16f, 0.14f, 0.96f});
    out.storageNotice->panel = strip;
    out.storageNotice->text = UiKit::Label(UiKit::Stretch(strip, "text", 40, 40, 12, 12), "",
                                           ui.fontSizes.row * 0.8f, {1, 1, 1, 1});
}

// The game manager and the screen controller, wired to each other and to the board, and the back key.
void BuildGameFlow(engine::Scene& scene, const SceneData& data, GameScene& out) {
    const UISettings& ui = data.ui;
    // The game manager, with the catalogue and the board it drives.
    engine::Node* managerNode = scene.CreateNode("GameManager");
    out.gameManager = managerNode->AddComponent<GameManager>();
    // The settings are applied before the references are filled in. The board pointers used next
    // must already be in `out`, so this stage has to follow the one that builds the screens.
    data.core.ApplyTo(*out.gameManager);
    out.gameManager->letterBoard = out.board.letterBoard;
    out.gameManager->wordGrid = out.board.wordGrid;
    out.gameManager->letterTilePrefab = out.board.letterTilePrefab;

    engine::Node* controllerNode = scene.CreateNode("UIScreenController");
    out.controller = controllerNode->AddComponent<UIScreenController>();
    out.controller->animationSpeed = ui.animationSpeed;
    out.controller->uiScreens = {out.mainScreen, out.categoriesScreen, out.levelsScreen, out.gameScreen,
                                 out.completeScreen};
    // What the game manager asks of the layers above it, through its own interfaces.
    out.gameManager->screens = out.controller;
    out.gameManager->messageBanner = out.messageBanner;
    out.gameManager->adsController = out.adsController;
    // Takes over the controller's list of screens, so the list has to be filled before this line.
    out.screensRoot->AddComponent<ScreenParking>()->screens = out.controller->uiScreens;
    controllerNode->AddComponent<StorageKeeper>();
    auto* backKey = controllerNode->AddComponent<BackKey>();
    out.backKey = backKey;
    backKey->controller = out.controller;
    backKey->popup = out.popup;
    backKey->settingsPanel = out.mainScreen->SettingPanel;
    backKey->overlay = out.completeScreen;
    // The popup, settings and stats controls are found by the names their layouts gave them.
    // Renaming one there without changing it here leaves a null pointer, and the key then does
    // nothing while that panel is open.
    backKey->popupClose = out.ButtonNamed("popup.close");
    backKey->settingsClose = out.ButtonNamed("settings.close");
    // Read from the advert views, which are filled at the end of the screens stage; taken any
    // earlier, both pointers would still be unset.
    backKey->advertOverlay = out.houseAds->views.overlay;
    backKey->advertClose = out.houseAds->views.close;
    backKey->statsPanel = out.statsPanel ? out.statsPanel->panel : nullptr;
    backKey->statsClose = out.ButtonNamed("stats.close");
    backKey->letterBoard = out.board.letterBoard;
    // The main and complete screens have no entry, so the key finds no control for them.
    backKey->backControls = {{UIScreenController::CategoriesScreenId, out.ButtonNamed("categories.back")},
                             {UIScreenController::CategoryLevelsScreenId, out.ButtonNamed("levels.back")},
                             {UIScreenController::GameScreenId, out.ButtonNamed("game.back")}};
}

// The player's stats, the comfort settings and keyboard play.
void BuildPlayerAids(engine::Scene& scene, engine::Node* canvasNode, const UISettings& ui, GameScene& out) {
    // The player's stats: after the game manager, whose data folder it shares and whose
    // notifications it follows.
    out.stats = scene.CreateNode("StatsRecorder")->AddComponent<StatsRecorder>();
    out.stats->letterBoard = out.board.letterBoard;
    out.stats->overlay = out.completeScreen;
    // The comfort settings are optional: without them the scene is built all the same. They get
    // the canvas rather than the safe area as text root, so they reach the texts of the notices
    // and adverts as well as those of the screens.
    if (out.comfort) {
        out.comfort->textRoot = canvasNode;
        out.comfort->letterBoard = out.board.letterBoard;
        out.comfort->wordGrid = out.board.wordGrid;
        out.comfort->controller = out.controller;
        // The same value the controller slides its screens with, in milliseconds.
        out.comfort->slideMilliseconds = ui.animationSpeed;
    }
    out.keyboard = out.controller->GetNode()->AddComponent<KeyboardPlay>();
    // Bound last, when the buttons, the board and the controller it may need are all in `out`.
    out.keyboard->Bind(out, canvasNode);
}

}  // namespace

// Builds everything into `scene` and returns plain pointers to the parts. The nodes belong to the
// scene, so the result is of use only while the scene lives.
GameScene BuildGameScene(engine::Scene& scene, const SceneData& data,
                         const AdsControllerFactory& makeAdsController) {
    GameScene out;
    const UISettings& ui = data.ui;
    scene.clearColor = ui.colours.backgroundBottom;
    GameInfo::ApplyDefaults(data.ads.googleBannerId, data.ads.googleInterstitialId, data.ads.googleRewardId,
                            data.ads.storeLink);
    // Defaults go in first and only a non-empty setting replaces one, so a blank entry keeps the
    // built-in value.
    if (!ui.moreGames.empty()) GameInfo::MoreGame = ui.moreGames;
    if (!ui.configUrl.empty()) GameInfo::DataUrl = ui.configUrl;

    // Services first: their creation hooks run before the game manager's, which plays sounds and
    // asks for adverts.
    out.soundManager = BuildSoundManager(scene, ui);
    BuildAdverts(scene, data, makeAdsController, out);
    engine::Node* canvasNode = BuildCanvas(scene, ui, out);
    // The context refers to `out` itself, so buttons filed by the layouts land in the record that
    // is returned.
    LayoutContext ctx{scene, data, out};
    BuildScreens(ctx, out);
    BuildNotices(ui, out);
    BuildGameFlow(scene, data, out);
    BuildPlayerAids(scene, canvasNode, ui, out);
    // Flushed only now, with all references in place, so that a creation hook still waiting finds
    // a fully wired scene.
    scene.FlushAwake();
    return out;
}

}  // namespace QuillmoorGames::WordGame
