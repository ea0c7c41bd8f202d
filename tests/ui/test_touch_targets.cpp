// Sizes for thumbs on the smallest screen the game is made for (360 x 640), measured from the real
// layout as the player sees it: every control (named controls and list rows) of every screen, panel
// and popup is at least 44 x 44 pixels and its touch area overlaps no other control shown with it,
// and on the largest level a designer may ship the capital letters in the answer slots stand at
// least 12 pixels tall as the renderer draws them (their font size times the font's cap height).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ads/GetDataFromAPI.h"
#include "ads/HouseAdNetwork.h"
#include "app/PlayAreaFit.h"
#include "board/WordGrid.h"
#include "engine/Text.h"
#include "ui/ComfortSettings.h"
#include "ui/Popup.h"
#include "ui/StatsPanel.h"
#include "ui/StuckBoardPanel.h"
#include "ui/UIScreenCompleteOverlay.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

constexpr float kMinPixels = 44;
constexpr float kMinLetterPixels = 12;

// The cap height of the game's bold font as a share of its em, from the font file's OS/2 table.
float CapHeightShare() {
    const std::string font =
        testsupport::ReadAll(std::string(LETTERLOOM_ASSETS_DIR) + "/fonts/Quicksand-Bold.ttf");
    auto u16 = [&](size_t at) {
        return at + 2 <= font.size() ? (uint8_t(font[at]) << 8) | uint8_t(font[at + 1]) : 0;
    };
    auto u32 = [&](size_t at) { return (uint32_t(u16(at)) << 16) | uint32_t(u16(at + 2)); };
    size_t head = 0, os2 = 0;
    for (size_t i = 0, n = size_t(u16(4)); i < n; ++i) {
        const std::string tag = font.substr(12 + 16 * i, 4);
        if (tag == "head") head = u32(12 + 16 * i + 8);
        if (tag == "OS/2") os2 = u32(12 + 16 * i + 8);
    }
    const int unitsPerEm = u16(head + 18), capHeight = int16_t(u16(os2 + 88));
    return unitsPerEm > 0 && u16(os2) >= 2 ? float(capHeight) / float(unitsPerEm) : 0.0f;
}

engine::ScreenRect Box(const Node* node) {
    return engine::ScreenBounds(engine::LocalToScreen(*node), node->GetLocalRect());
}

// Where a press lands on the control: its target picture's rectangle (the raycast target).
engine::ScreenRect TouchArea(const engine::Button* button) {
    const Node* node = button->target ? button->target->GetNode() : button->GetNode();
    return Box(node);
}

void Collect(Node* node, std::vector<engine::Button*>& out) {
    if (!node->ActiveSelf()) return;
    if (auto* b = node->GetComponent<engine::Button>(); b && b->Enabled()) out.push_back(b);
    for (Node* child : node->Children()) Collect(child, out);
}

class TouchTargetTest : public UiFixture {
  protected:
    // The name a control is registered under, or its node's.
    std::string NameOf(const engine::Button* b) const {
        for (const auto& [name, button] : game.buttons)
            if (button == b) return name;
        return b->GetNode()->Name();
    }
    // Every control shown under `layer` (skipping those inside `except`), sized and apart.
    // `surface`: a touch surface shown with the controls (the letter board), which none may cover.
    void CheckLayer(const std::string& what, Node* layer, std::vector<Node*> except = {},
                    const Node* surface = nullptr) {
        Settle();
        std::vector<engine::Button*> buttons;
        Collect(layer, buttons);
        std::erase_if(buttons, [&](engine::Button* b) {
            if (b == game.tapAway) return true;  // the backdrop behind the game screen, not a control
            for (Node* n = b->GetNode(); n; n = n->Parent())
                for (Node* e : except)
                    if (n == e) return true;
            // Rows scrolled out of their list's view cannot be pressed there.
            const std::optional<engine::ScreenRect> clip = engine::ClipRectOf(*b->GetNode());
            const engine::ScreenRect area = TouchArea(b);
            return clip && clip->Intersect(area).h < area.h - 0.5f;
        });
        ASSERT_FALSE(buttons.empty()) << what;
        for (const engine::Button* b : buttons) {
            const engine::ScreenRect r = TouchArea(b);
            std::printf("[ target ] %-22s %-24s %5.1f x %5.1f px\n", what.c_str(), NameOf(b).c_str(), r.w,
                        r.h);
            EXPECT_GE(r.w, kMinPixels - 0.05f) << what << ": " << NameOf(b) << " is too narrow";
            EXPECT_GE(r.h, kMinPixels - 0.05f) << what << ": " << NameOf(b) << " is too low";
            EXPECT_GE(r.x, -0.5f) << what << ": " << NameOf(b) << " leaves the screen";
            EXPECT_LE(r.x + r.w, float(scene->ScreenWidth()) + 0.5f) << what << ": " << NameOf(b);
        }
        if (surface) {
            const engine::ScreenRect board = Box(surface);
            for (const engine::Button* b : buttons) {
                const engine::ScreenRect both = board.Intersect(TouchArea(b));
                EXPECT_FALSE(both.w > 0.5f && both.h > 0.5f)
                    << what << ": " << NameOf(b) << " covers the board by " << both.w << " x " << both.h
                    << " px";
            }
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const engine::ScreenRect a = TouchArea(buttons[i]), b = TouchArea(buttons[j]);
                const engine::ScreenRect both = a.Intersect(b);
                EXPECT_FALSE(both.w > 0.5f && both.h > 0.5f)
                    << what << ": " << NameOf(buttons[i]) << " and " << NameOf(buttons[j]) << " overlap by "
                    << both.w << " x " << both.h << " px";
            }
    }
    void BuildSmall() {
        Build();
        scene->SetScreenSize(360, 640);
        Step();
        Step();
    }
};

TEST_F(TouchTargetTest, EveryControlIsAThumbWideAndApartAt360x640) {
    AddCategory("Animals", 14);
    AddCategory("Birds", 2);
    AddDaily(1, "Sea creatures");
    GameInfo::MoreGame = "https://example.com/more";
    BuildSmall();
    // The main screen with everything it can show: more games, SHARE, the update notices (of the
    // remote configuration and of a web app's next build).
    game.mainScreen->ShareBtn->SetActive(true);
    game.getData->Update_Panel->SetActive(true);
    platform.updateReady = true;
    CheckLayer("main", game.mainScreen->GetNode());
    ASSERT_TRUE(game.ButtonNamed("main.reload")->GetNode()->ActiveInHierarchy());
    game.getData->Update_Panel->SetActive(false);
    platform.updateReady = false;
    Click("main.settings");
    CheckLayer("settings", game.mainScreen->SettingPanel);
    Click("settings.close");
    Click("main.stats");
    game.statsPanel->shareControl->SetActive(true);
    CheckLayer("stats", game.statsPanel->panel);
    Click("stats.close");

    Click("main.categories");
    CheckLayer("categories", game.categoriesScreen->GetNode());
    ClickRow(0, true);
    CheckLayer("levels", game.levelsScreen->GetNode());
    ClickRow(0, false);
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    Node* gamePanel = game.gameScreen->GetNode();
    const std::vector<Node*> gamePanels = {game.popup->GetNode(), game.stuckPanel->GetNode()};
    const Node* board = game.board.letterBoard->GetNode();
    CheckLayer("game", gamePanel, gamePanels, board);
    // With a tapped selection waiting (the check control shows) and with UNDO after a restart.
    prefs.SetInt("TapLetters", 1);
    Play("tap:0");
    CheckLayer("game, tapped", gamePanel, gamePanels, board);
    Play("tap:0");  // the last tile again: nothing spells, the selection is cleared
    prefs.SetInt("TapLetters", 0);
    Play("word:0");
    Wait(600);
    Click("game.restart");
    CheckLayer("game, undo", gamePanel, gamePanels, board);
    Click("game.moreHints");
    CheckLayer("hints popup", game.popup->GetNode());
    Click("popup.close");
    Settle();
    game.stuckPanel->panel->SetActive(true);
    game.stuckPanel->uiContainer->SetLocalScale({1, 1, 1});
    CheckLayer("restart offer", game.stuckPanel->panel);
    game.stuckPanel->panel->SetActive(false);

    // The completion overlay with its SHARE, as after a daily puzzle.
    Node* overlay = game.completeScreen->GetNode();
    game.completeScreen->shareControl->SetActive(true);
    overlay->SetActive(true);
    overlay->SetAnchoredPosition({0, 0});
    CheckLayer("complete", overlay);
    overlay->SetAnchoredPosition({Width(), 0});
    overlay->SetActive(false);

    // The adverts: the bottom banner, and the full-screen one with its controls.
    game.houseAds->views.bottom.root->SetActive(true);
    CheckLayer("banner", game.bannerStrip);
    game.houseAds->views.overlay->SetActive(true);
    CheckLayer("full-screen advert", game.houseAds->views.overlay);
}

class SlotLetterTest : public TouchTargetTest {
  protected:
    SlotLetterTest() {
        // The largest level the content rules allow: 7 x 7, 49 letters, ten words of 3 to 8 letters.
        AddCategory("Zoo",
                    {Level{{"AFFELWO", "REREPEL", "GITHGEF", "DEEIABA", "CAARNTR", "TRZNYOG", "BEMOKED"},
                           {"ELEPHANT", "GIRAFFE", "MONKEY", "TIGER", "ZEBRA", "BEAR", "WOLF", "DEER", "CAT",
                            "DOG"}}});
    }
    // The height in pixels of the capitals in the answer slots as the renderer draws them (the
    // smallest of them).
    float SmallestSlotLetter() {
        float smallest = 1e9f;
        auto measure = [&](Node* tileNode) {
            if (!tileNode->ActiveInHierarchy()) return;
            auto* tile = tileNode->GetComponent<LetterTile>();
            if (!tile || !tile->LetterText()) return;
            const engine::Text* text = tile->LetterText();
            const engine::Mat4 m = engine::LocalToScreen(*text->GetNode());
            const float scaleY = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5]);
            smallest = std::min(smallest, text->fontSize * text->sizeScale * scaleY * capHeight_);
        };
        for (Node* tile : game.board.animationContainer->Children()) measure(tile);
        for (const auto& [word, slots] : game.board.wordGrid->AllGridTiles())
            for (const GridTile& slot : slots)
                if (slot.letterTileObject) measure(slot.letterTileObject);
        return smallest;
    }
    float capHeight_ = CapHeightShare();
};

TEST_F(SlotLetterTest, AnswerSlotLettersOnTheLargestLevelAreReadableAt360x640) {
    ASSERT_GT(capHeight_, 0.5f);
    BuildSmall();
    Click("main.play");
    Settle();
    ASSERT_EQ(CurrentId(), "game");
    auto* fit = game.gameScreen->GetNode()->GetComponentInChildren<PlayAreaFit>();
    ASSERT_LT(fit->SlotScale(), 1.0f) << "the slots are at their smallest here";
    // The tool buttons stay off the board here too, where it is largest.
    CheckLayer("largest level", game.gameScreen->GetNode(),
               {game.popup->GetNode(), game.stuckPanel->GetNode()}, game.board.letterBoard->GetNode());
    // A hint puts a letter in its slot; a found word flies its letters in.
    Click("game.hint");
    Play("word:0");
    Wait(600);
    const float plain = SmallestSlotLetter();
    std::printf("[ letters ] slot scale %.3f, cap height %.2f em, smallest slot capital %.1f px tall\n",
                fit->SlotScale(), capHeight_, plain);
    EXPECT_GE(plain, kMinLetterPixels);
    // "Larger text" makes them one step bigger still.
    game.comfort->Toggle(ComfortSettings::Option::LargerText);
    Step();
    const float larger = SmallestSlotLetter();
    std::printf("[ letters ] with larger text %.1f px\n", larger);
    EXPECT_GT(larger, plain * 1.1f);
}

}  // namespace
}  // namespace uitest
