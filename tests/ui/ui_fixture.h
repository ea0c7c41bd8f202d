#pragma once
// A headless game built by the real scene builder: 540 x 960 pixels under the 1080 x 1920 canvas, a
// manual clock that moves wall time and game time together, recording audio and platform, the
// preference store in memory, and the save file and board files in temporary folders.
//
// Tests declare the catalogue before Build() (AddCategory / AddDaily, each level a 3 x 3 board whose
// rows are its three words), may write a save file first (WriteSave), then press the real controls
// (Click, ClickRow) and play (Solve, TraceWord).
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdsController.h"
#include "ads/FacebookAdsManager.h"
#include "ads/GameInfo.h"
#include "app/GameScene.h"
#include "app/SceneData.h"
#include "app/ScriptDriver.h"
#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "common/RecordingAds.h"
#include "common/TempFolder.h"
#include "core/GameManager.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ScreenSpace.h"
#include "engine/StorageStatus.h"
#include "ui/DailyPuzzleButton.h"
#include "ui/UIScreenCategories.h"
#include "ui/UIScreenCategoryLevels.h"
#include "ui/UIScreenController.h"
#include "ui/UIScreenGame.h"
#include "ui/UIScreenMain.h"

namespace uitest {

using namespace QuillmoorGames::WordGame;
using engine::Node;
using engine::Vec2;

using testsupport::RecordingAds;
using testsupport::TempFolder;

class UiFixture : public ::testing::Test {
  public:  // the table-driven tests hand the fixture to their steps
    static constexpr double kFrameMs = 1000.0 / 60.0;

    UiFixture() : previousAssets_(engine::Resources::AssetsRoot()) {
        GameManager::SetDataFolder(data_.Path());
        engine::Resources::SetAssetsRoot(assets_.Path());
        engine::StorageStatus::Clear();  // no failed save of an earlier test shows
        GameInfo::ResetToDefaults();
        AdsController::isInterstitialAdLoaded = false;
        // Local time = wall time: 2025-03-10 12:00 by default.
        clock.SetLocal(engine::DateTime::FromParts(2025, 3, 10, 12, 0, 0));
    }
    ~UiFixture() override {
        scene.reset();
        engine::StorageStatus::Clear();
        GameManager::SetDataFolder(".");
        engine::Resources::SetAssetsRoot(previousAssets_);
        GameInfo::ResetToDefaults();
        AdsController::isInterstitialAdLoaded = false;
    }

    // --- the catalogue, before Build ---
    // A category of `levels` levels, each the board "CAT / EMU / DOG".
    void AddCategory(const std::string& name, int levels, const std::string& displayName = "",
                     const std::string& description = "") {
        nlohmann::json c = {{"name", name},
                            {"displayName", displayName.empty() ? name : displayName},
                            {"description", description},
                            {"icon", "art/icons/" + name + ".svg"},
                            {"item_bg", "art/rows/row.svg"},
                            {"icon_arrow", "art/rows/arrow.svg"},
                            {"cat_icon", "art/cats/" + name + ".svg"},
                            {"levelInfos", nlohmann::json::array()}};
        for (int i = 0; i < levels; ++i) {
            c["levelInfos"].push_back({{"words", {"CAT", "EMU", "DOG"}}});
            WriteBoard(name + "_" + std::to_string(i));
        }
        categories_.push_back(c);
    }
    // A category whose levels are given as board rows ('.' an empty cell) and words in board order.
    struct Level {
        std::vector<std::string> rows;
        std::vector<std::string> words;
    };
    void AddCategory(const std::string& name, const std::vector<Level>& levels) {
        nlohmann::json c = {{"name", name},
                            {"displayName", name},
                            {"icon", "art/icons/" + name + ".svg"},
                            {"item_bg", ""},
                            {"icon_arrow", ""},
                            {"cat_icon", ""},
                            {"levelInfos", nlohmann::json::array()}};
        for (size_t i = 0; i < levels.size(); ++i) {
            c["levelInfos"].push_back({{"words", levels[i].words}});
            WriteBoard(name + "_" + std::to_string(i), levels[i]);
        }
        categories_.push_back(c);
    }
    // Daily puzzles with their own boards and one theme.
    void AddDaily(const std::vector<Level>& levels, const std::string& theme) {
        for (const Level& level : levels) {
            WriteBoard("DailyPuzzle_" + std::to_string(daily_.size()), level);
            daily_.push_back({{"words", level.words}, {"theme", theme}});
        }
    }
    void WriteBoard(const std::string& id, const Level& level) {
        std::string text = id + "," + std::to_string(level.rows.size()) + ",";
        for (size_t w = 0; w < level.words.size(); ++w) text += (w ? "_" : "") + level.words[w];
        text += ",";
        for (const std::string& row : level.rows)
            for (char ch : row) text += ch == '.' ? std::string("000") : std::string("11") + ch;
        assets_.Write("resources/WordGameBoardFiles/" + id, text);
    }
    void AddDaily(int levels, const std::string& theme = "") {
        for (int i = 0; i < levels; ++i) {
            daily_.push_back({{"words", {"CAT", "EMU", "DOG"}}, {"theme", theme}});
            WriteBoard("DailyPuzzle_" + std::to_string(i));
        }
    }
    void WriteBoard(const std::string& id) {
        assets_.Write("resources/WordGameBoardFiles/" + id,
                      id + ",3,CAT_EMU_DOG,11C11A11T11E11M11U11D11O11G");
    }
    // Replaces a level's board file with `text`, or removes it when `text` is none.
    void SetBoardFile(const std::string& id, const std::optional<std::string>& text) {
        const std::string name = "resources/WordGameBoardFiles/" + id;
        if (text)
            assets_.Write(name, *text);
        else
            std::filesystem::remove(std::filesystem::path(assets_.Path()) / name);
    }
    // A save file as the game writes it: completed board ids, the active level, the daily schedule.
    void WriteSave(const std::vector<std::string>& completed, const std::string& activeCategory = "",
                   int activeLevel = 0, const std::string& nextDaily = "00010101", int hints = 3) {
        std::string text = "{\"currentHints\":" + std::to_string(hints) + ",\"activeCategory\":\"" +
                           activeCategory + "\",\"activeLevelIndex\":" + std::to_string(activeLevel) +
                           ",\"ActiveDailyPuzzleIndex\":-1,\"NextDailyPuzzleAt\":\"" + nextDaily +
                           "\",\"LevelsToCompleteBeforeAd\":3,\"savedBoardStates\":[],\"completedLevels\":[";
        for (size_t i = 0; i < completed.size(); ++i) text += (i ? ",\"" : "\"") + completed[i] + "\"";
        text += "]}";
        data_.Write("save.dat", text);
    }

    // The data folder (save.dat, stats.json), and writing a file into it before Build.
    std::string DataPath(const std::string& name) const { return data_ / name; }
    void WriteData(const std::string& name, const std::string& text) { data_.Write(name, text); }

    nlohmann::json SceneJson() const {
        nlohmann::json scene = SceneJsonWithoutAds();
        if (!adsSection.is_null()) scene["ads"] = adsSection;
        return scene;
    }
    nlohmann::json SceneJsonWithoutAds() const {
        return {{"categories", categories_},
                {"dailyPuzzles", daily_},
                {"game",
                 {{"startingHints", 3},
                  {"adLevelCompleteAmount", adLevelCompleteAmount},
                  {"dailyPuzzleDisplayName", "Daily Puzzle"},
                  {"dailyPuzzleIcon", "art/cats/daily.svg"}}},
                {"board", BoardJson()},
                {"wordGrid", GridJson()},
                {"ui", {{"animationSpeed", animationSpeed}}},
                {"sound",
                 {{"clips",
                   {{"button", "sounds/button.wav"},
                    {"LvlDone", "sounds/LvlDone.wav"},
                    {"Lock", "sounds/Lock.wav"},
                    {"DeSelectLetter", "sounds/DeSelectLetter.wav"},
                    {"SelectLetter", "sounds/SelectLetter.wav"}}}}}};
    }
    // The shipped board sections, so the test scene parses like the real one.
    static nlohmann::json BoardJson() {
        return nlohmann::json::parse(
            R"({"width":960,"height":960,"bottom":170,"tileSpacing":16,"tileTouchOffset":0.8,
          "enableLine":true,"tileTemplateSize":200,"tileCornerRadius":38,"letterFontSize":118,"tileShadowOffset":7,
          "lineThickness":46,"lineEndSize":80,"colours":{"tileNormal":"#f6efe1","tileSelected":"#f4a53c",
          "letterNormal":"#33415c","letterSelected":"#3a2410","tileShadow":"#0000002e","line":"#d9822b80"}})");
    }
    static nlohmann::json GridJson() {
        return nlohmann::json::parse(R"({"width":1000,"top":260,"tileSize":84,"spaceBetweenLetters":8,
          "spaceBetweenWords":40,"spaceBetweenRows":14,"slotCornerRadius":16,"colours":{"slot":"#e9e1d0d9"}})");
    }

    // --- the scene ---
    void Build() {
        SceneData sceneData;
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneData::FromJson(SceneJson(), "scene.json", sceneData, errors))
            << (errors.empty() ? "" : errors.front());
        audio.SetClipLength(0.2f);
        scene = std::make_unique<engine::Scene>(
            engine::SceneServices{&clock, &audio, &platform, &prefs, http}, 540, 960);
        AdsControllerFactory recording = [this](Node* node) {
            ads = node->AddComponent<RecordingAds>();
            return ads;
        };
        game = BuildGameScene(*scene, sceneData, realAdsController ? AdsControllerFactory() : recording);
        Step();
    }

    // One frame; wall time (tweens) and game time (timed steps) move together.
    void Step(double ms = kFrameMs) {
        clock.AdvanceMs(ms);
        scene->Frame(float(ms / 1000.0));
    }
    void Wait(double ms) {
        for (double t = 0; t < ms; t += kFrameMs) Step();
    }
    // Long enough for any slide (300 ms) to end.
    void Settle() { Wait(500); }

    // --- reading the screens ---
    UIScreenController* Controller() const { return game.controller; }
    std::string CurrentId() const {
        UIScreen* s = game.controller->CurrentUIScreen();
        return s ? s->id : std::string("(none)");
    }
    UIScreen* ScreenById(const std::string& id) const {
        for (UIScreen* s : game.controller->uiScreens)
            if (s->id == id) return s;
        return nullptr;
    }
    float X(const std::string& id) const { return ScreenById(id)->RectT()->AnchoredPosition().x; }
    float Width() const { return game.screensRoot->Width(); }
    // Active rows of a list content node, in order.
    static std::vector<Node*> Rows(Node* content) {
        std::vector<Node*> rows;
        for (Node* child : content->Children())
            if (child->ActiveSelf()) rows.push_back(child);
        return rows;
    }
    std::vector<Node*> CategoryRows() const { return Rows(game.categoriesScreen->categoriesListContainer); }
    std::vector<Node*> LevelRows() const { return Rows(game.levelsScreen->levelListContainer); }
    size_t ButtonSounds() const { return OneShots("button"); }
    size_t OneShots(const std::string& clip) const {
        size_t n = 0;
        for (const auto& c : audio.calls)
            if (c.op == "PlayOneShot" && c.clip == clip) ++n;
        return n;
    }

    // --- pressing ---
    static Vec2 ScreenCentre(const Node* node) {
        const Vec2 c = node->GetLocalRect().Center();
        return engine::LocalToScreen(*node).TransformPoint({c.x, c.y, 0}).XY();
    }
    // Presses and releases at the control's centre, through the pointer input, then runs a frame.
    void Tap(const Node* node) {
        const Vec2 p = ScreenCentre(node);
        scene->PushPointer({engine::PointerEvent::Type::Down, p});
        scene->PushPointer({engine::PointerEvent::Type::Up, p});
        Step();
    }
    void Click(const std::string& name) {
        engine::Button* button = game.ButtonNamed(name);
        ASSERT_NE(button, nullptr) << name;
        Tap(button->GetNode());
    }
    // From a level back to the main screen through each screen's back control.
    void BackToMain() {
        for (const char* back : {"game.back", "levels.back", "categories.back"}) {
            Click(back);
            Settle();
        }
    }
    void ClickRow(size_t index, bool categories) {
        std::vector<Node*> rows = categories ? CategoryRows() : LevelRows();
        ASSERT_LT(index, rows.size());
        Tap(rows[index]);
    }

    // --- playing, through the script driver's player ---
    void Play(const std::string& script) {
        std::vector<ScriptDriver::Step> steps;
        std::string error;
        ASSERT_TRUE(ScriptDriver::Parse(script, steps, error)) << error;
        ScriptDriver driver(steps, game);
        for (int frame = 0; frame < 2000 && !driver.Finished(); ++frame) {
            driver.BeforeFrame(*scene);
            Step();
        }
        ASSERT_TRUE(driver.Finished());
        ASSERT_TRUE(driver.Problems().empty()) << driver.Problems().front();
    }
    // Traces every word; the last flight ends and the overlay starts to come in.
    void Solve() {
        Play("solve");
        Wait(450);
    }

    int adLevelCompleteAmount = 3;
    int animationSpeed = 300;  // every slide, milliseconds
    // The advert tests: an HTTP client for the scene, the real interstitial controller instead of
    // the recording one, and the scene's "ads" section.
    engine::HttpClient* http = nullptr;
    bool realAdsController = false;
    nlohmann::json adsSection;
    engine::ManualClock clock;
    engine::RecordingAudio audio;
    engine::RecordingPlatform platform;
    engine::Prefs prefs;
    std::unique_ptr<engine::Scene> scene;
    GameScene game;
    RecordingAds* ads = nullptr;

  private:
    TempFolder assets_, data_;
    std::string previousAssets_;
    nlohmann::json categories_ = nlohmann::json::array();
    nlohmann::json daily_ = nlohmann::json::array();
};

}  // namespace uitest
