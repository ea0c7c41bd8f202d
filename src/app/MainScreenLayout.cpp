// The main menu: the title as a row of letter tiles, the progress ring, the play/continue button,
// the categories and daily-puzzle buttons, rate and more-games, and the settings panel.
#include "app/ArtPaths.h"
#include "app/ScreenLayouts.h"
#include "app/UiKit.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/RectMask.h"
#include "engine/Scene.h"
#include "ui/ComfortSettings.h"
#include "ui/DailyPuzzleButton.h"
#include "ui/OneTurn.h"
#include "ui/ProgressRing.h"
#include "ui/Rotate.h"
#include "ui/SettingUI.h"
#include "ui/StatsPanel.h"
#include "ui/UIScreenMain.h"
#include "ui/UpdateNotice.h"

namespace QuillmoorGames::WordGame {
namespace {

using engine::Color;
using engine::Vec2;

// "LETTERLOOM" spelled in small tiles, the last word lit like a traced selection.
void BuildTitle(LayoutContext& ctx, engine::Node* column) {
    const auto& c = ctx.ui().colours;
    const std::string word = "LETTERLOOM";
    const float tile = 86, gap = 10;
    const float width = tile * float(word.size()) + gap * float(word.size() - 1);
    engine::Node* row = UiKit::Place(column, "title", UiKit::Top, {0, -215}, {width, tile});
    for (size_t i = 0; i < word.size(); ++i) {
        const bool lit = i >= 6;
        const float x = -width * 0.5f + tile * 0.5f + float(i) * (tile + gap);
        // A gentle wave makes the row feel hand-placed rather than typeset.
        const float y = (i % 2 == 0) ? 4.0f : -4.0f;
        engine::Node* shadow = UiKit::Place(row, "shadow", UiKit::Center, {x, y - 6}, {tile, tile});
        UiKit::Fill(shadow, {0, 0, 0, 0.2f}, engine::Shape::RoundedRect, 18);
        engine::Node* face = UiKit::Place(row, std::string(1, word[i]), UiKit::Center, {x, y}, {tile, tile});
        UiKit::Fill(face, lit ? ctx.data.board.tileSelectedColor : ctx.data.board.tileNormalColor,
                    engine::Shape::RoundedRect, 18);
        engine::Node* letter = UiKit::Stretch(face, "letter");
        UiKit::Label(letter, std::string(1, word[i]), 58,
                     lit ? ctx.data.board.letterSelectedColor : ctx.data.board.letterNormalColor);
    }
    engine::Node* tagline = UiKit::Place(column, "tagline", UiKit::Top, {0, -300}, {900, 50});
    UiKit::Label(tagline, "TRACE THE HIDDEN WORDS", ctx.ui().fontSizes.small * 0.9f, c.textMuted);
}

ProgressRing* BuildProgressRing(LayoutContext& ctx, engine::Node* column) {
    const auto& c = ctx.ui().colours;
    const float d = 420, thickness = 46;
    engine::Node* ring = UiKit::Place(column, "progress_ring", UiKit::Top, {0, -590}, {d, d});
    engine::Node* glow =
        UiKit::Place(ring, "glow", UiKit::Center, {0, 0}, {d - thickness * 2 - 10, d - thickness * 2 - 10});
    UiKit::Fill(glow, {1, 1, 1, 0.06f}, engine::Shape::Ellipse);
    engine::Node* track = UiKit::Stretch(ring, "track");
    engine::Image* trackImage = UiKit::Fill(track, c.ringTrack, engine::Shape::Ring);
    trackImage->thickness = thickness;

    // Each half is clipped to its own side of the ring; turning it from 180 to 0 degrees sweeps it in.
    auto half = [&](const char* name, Vec2 anchorMin, Vec2 anchorMax, const char* art) {
        engine::Node* clip = ring->CreateChild(std::string(name) + "_clip", true);
        clip->SetAnchors(anchorMin, anchorMax);
        clip->SetPivot({0.5f, 0.5f});
        clip->Rect().sizeDelta = {0, 0};
        clip->AddComponent<engine::RectMask>();
        engine::Node* picture = ring->CreateChild(name, true);
        picture->SetParent(clip, false);
        picture->SetAnchors({anchorMin.x == 0 ? 1.0f : 0.0f, 0.5f}, {anchorMin.x == 0 ? 1.0f : 0.0f, 0.5f});
        picture->SetPivot({0.5f, 0.5f});
        picture->SetSize({d, d});
        picture->SetAnchoredPosition({0, 0});
        UiKit::Picture(picture, art, c.accent, false);
        return picture;
    };
    auto* progress = ring->AddComponent<ProgressRing>();
    progress->firstHalf = half("first_half", {0.5f, 0}, {1, 1}, Art::RingHalfRight);
    progress->secondHalf = half("second_half", {0, 0}, {0.5f, 1}, Art::RingHalfLeft);

    engine::Node* percent = UiKit::Place(ring, "percent", UiKit::Center, {0, 18}, {300, 130});
    progress->percentText = UiKit::Label(percent, "0%", ctx.ui().fontSizes.percent, c.text);
    engine::Node* caption = UiKit::Place(ring, "caption", UiKit::Center, {0, -72}, {300, 44});
    UiKit::Label(caption, "COMPLETED", ctx.ui().fontSizes.small * 0.85f, c.textMuted);
    return progress;
}

// A wide button with an icon disc on its left and a caption.
engine::Button* MenuButton(LayoutContext& ctx, const std::string& name, engine::Node* column, float y,
                           Vec2 size, Color fill, const std::string& glyph, Color glyphTint, Color discFill,
                           std::function<void()> onClick, engine::Node** node) {
    AddShadow(column, UiKit::Top, {0, y}, size, size.y * 0.5f);
    engine::Node* n = UiKit::Place(column, name, UiKit::Top, {0, y}, size);
    engine::Image* face = UiKit::Fill(n, fill, engine::Shape::RoundedRect, size.y * 0.5f);
    const float disc = size.y - 36;
    engine::Node* discNode = UiKit::Place(n, "disc", UiKit::Left, {18 + disc * 0.5f, 0}, {disc, disc});
    UiKit::Fill(discNode, discFill, engine::Shape::Ellipse);
    if (!glyph.empty()) {
        engine::Node* icon =
            UiKit::Place(discNode, "glyph", UiKit::Center, {0, 0}, {disc * 0.58f, disc * 0.58f});
        UiKit::Picture(icon, glyph, glyphTint);
    }
    engine::Button* button = UiKit::MakeButton(n, std::move(onClick), face);
    ctx.out.buttons[name] = button;
    if (node) *node = n;
    return button;
}

void BuildSettingsPanel(LayoutContext& ctx, engine::Node* panelParent, UIScreenMain* screen) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    engine::Node* panel = UiKit::Stretch(panelParent, "settings_panel");
    screen->SettingPanel = panel;
    // The dim backdrop catches every press outside the card.
    UiKit::Fill(UiKit::Stretch(panel, "backdrop"), c.dim.WithAlpha(0.72f), engine::Shape::Rect, 0, true);
    engine::Node* column = MakeColumn(panel);
    const Vec2 cardSize{820, 1300};
    AddShadow(column, UiKit::Center, {0, 20}, cardSize, 56);
    engine::Node* card = UiKit::Place(column, "card", UiKit::Center, {0, 20}, cardSize);
    UiKit::Fill(card, c.card, engine::Shape::RoundedRect, 56, true);
    UiKit::Label(UiKit::Place(card, "title", UiKit::Top, {0, -95}, {600, 90}), "SETTINGS", f.heading,
                 c.textDark);

    auto* settings = panel->AddComponent<SettingUI>();
    settings->SoundOn = Art::SoundOn;
    settings->SoundOff = Art::SoundOff;
    settings->MusicOn = Art::MusicOn;
    settings->MusicOff = Art::MusicOff;
    settings->privacyUrl = ctx.ui().privacyPolicy;
    ctx.out.settings = settings;

    // Every row is one control, switch and caption alike, so a finger can take it anywhere.
    const float rowHeight = 140, rowStep = 150, firstRow = -230;
    auto switchRow = [&](const std::string& name, const std::string& caption, float y) {
        engine::Node* row = UiKit::Place(card, name, UiKit::Top, {0, y}, {700, rowHeight});
        engine::Image* face = UiKit::Fill(row, c.textDark.WithAlpha(0.06f), engine::Shape::RoundedRect, 40);
        UiKit::Label(UiKit::Stretch(row, "caption", 50, 200, 0, 0), caption, f.row, c.textDark,
                     engine::TextAlign::Left);
        engine::Button* button = UiKit::MakeButton(row, nullptr, face);
        ctx.out.buttons["settings." + name] = button;
        return button;
    };
    auto pictureSwitch = [&](const std::string& name, const char* caption, float y, const char* picture,
                             std::function<void()> onClick) {
        engine::Button* button = switchRow(name, caption, y);
        button->AddOnClick(std::move(onClick));
        return UiKit::Picture(UiKit::Place(button->GetNode(), "switch", UiKit::Right, {-85, 0}, {120, 120}),
                              picture);
    };
    settings->Sound =
        pictureSwitch("sound", "Sound", firstRow, Art::SoundOn, [settings] { settings->SFXButtons(true); });
    settings->Music = pictureSwitch("music", "Music", firstRow - rowStep, Art::MusicOn,
                                    [settings] { settings->MusicButtons(true); });

    // The comfort switches: a track with a knob that slides to the right when on.
    // A node of its own: it must run while the panel is closed and the main screen parked.
    engine::Node* comfortNode = ctx.scene.CreateNode("ComfortSettings");
    auto* comfort = comfortNode->AddComponent<ComfortSettings>();
    ctx.out.comfort = comfort;
    const char* names[] = {"tapLetters", "dragBack", "largerText", "reduceMotion"};
    for (size_t i = 0; i < ComfortSettings::kOptions.size(); ++i) {
        const ComfortSettings::Option option = ComfortSettings::kOptions[i];
        engine::Button* button =
            switchRow(names[i], ComfortSettings::Caption(option), firstRow - rowStep * float(2 + i));
        button->AddOnClick([comfort, option] { comfort->Toggle(option); });
        engine::Node* track = UiKit::Place(button->GetNode(), "switch", UiKit::Right, {-95, 0}, {130, 74});
        ComfortSettings::Switch& look = comfort->switches[i];
        look.track = UiKit::Fill(track, comfort->offColour, engine::Shape::RoundedRect, 37);
        look.knob = UiKit::Place(track, "knob", UiKit::Center, {-28, 0}, {58, 58});
        UiKit::Fill(look.knob, c.card, engine::Shape::Ellipse);
        look.knobTravel = 28;
    }
    comfort->onColour = c.switchOn;
    comfort->offColour = c.textDark.WithAlpha(0.6f);

    MakePillButton(ctx, "settings.privacy", card, UiKit::Top, {0, firstRow - rowStep * 6 - 10},
                   {560, rowHeight}, c.textDark, "PRIVACY POLICY", f.small * 1.05f, c.card,
                   [settings] { settings->Privacy(); });
    MakeRoundButton(ctx, "settings.close", card, UiKit::TopRight, {-20, -20}, UiKit::kMinTouch, c.primary,
                    Art::Close, c.primaryText, [screen] { screen->HideSetting(); });
    panel->SetActive(false);
}

}  // namespace

// One screen read top to bottom as it is drawn (about 90 lines): its parts share the column and the
// controls they place beside each other, so the placements stay side by side here.
void BuildMainScreen(LayoutContext& ctx, engine::Node* panel, UIScreenMain* screen) {
    const auto& c = ctx.ui().colours;
    const auto& f = ctx.ui().fontSizes;
    const auto& links = ctx.ui();
    screen->iosReviewLinkPrefix = links.iosReviewPrefix;
    screen->androidDetailsLinkPrefix = links.androidDetailsPrefix;
    screen->webDetailsLinkPrefix = links.webDetailsPrefix;

    engine::Node* column = MakeColumn(panel);
    BuildTitle(ctx, column);
    screen->progressRing = BuildProgressRing(ctx, column);
    ctx.out.progressRing = screen->progressRing;

    // Play / continue: the category picture in a disc, "PLAY" or "CONTINUE" over a fixed second line.
    engine::Node* playNode = nullptr;
    MenuButton(
        ctx, "main.play", column, -935, {880, 230}, c.primary, "", c.primaryText, {1, 1, 1, 0.45f},
        [screen] { screen->OnContinueButtonClicked(); }, &playNode);
    engine::Node* disc = playNode->FindDescendant("disc");
    engine::Node* catIcon = UiKit::Stretch(disc, "cat_icon", 14, 14, 14, 14);
    screen->continueBtnImage = UiKit::Picture(catIcon, "");
    screen->continueBtnTopText =
        UiKit::Label(UiKit::Place(playNode, "top_text", UiKit::Left, UiKit::Left, {250, 28}, {520, 100}),
                     "PLAY", f.button * 1.2f, c.primaryText, engine::TextAlign::Left);
    screen->continueBtnBottomText = UiKit::Label(
        UiKit::Place(playNode, "bottom_text", UiKit::Left, UiKit::Left, {254, -48}, {520, 50}),
        "YOUR NEXT PUZZLE", f.small * 0.9f, c.primaryText.WithAlpha(0.8f), engine::TextAlign::Left);
    engine::Node* playGlyph = UiKit::Place(playNode, "play_glyph", UiKit::Right, {-90, 0}, {84, 84});
    UiKit::Picture(playGlyph, Art::Play, c.primaryText.WithAlpha(0.85f));

    engine::Node* categoriesNode = nullptr;
    MenuButton(
        ctx, "main.categories", column, -1170, {880, 170}, c.card, Art::Categories, c.card, c.textDark,
        [screen] { screen->OnCategoryButtonClicked(); }, &categoriesNode);
    UiKit::Label(UiKit::Place(categoriesNode, "caption", UiKit::Left, UiKit::Left, {190, 0}, {560, 90}),
                 "CATEGORIES", f.button * 0.9f, c.textDark, engine::TextAlign::Left);

    // Daily puzzle: its label while available, "NEXT PUZZLE IN" and the countdown until then.
    engine::Node* dailyNode = nullptr;
    MenuButton(ctx, "main.daily", column, -1370, {880, 170}, c.accent, Art::Calendar, c.accentText, c.card,
               nullptr, &dailyNode);
    auto* daily = dailyNode->AddComponent<DailyPuzzleButton>();
    ctx.out.dailyButton = daily;
    engine::Node* normal = UiKit::Place(dailyNode, "label", UiKit::Left, UiKit::Left, {190, 0}, {560, 90});
    daily->NormalText =
        UiKit::Label(normal, "DAILY PUZZLE", f.button * 0.9f, c.accentText, engine::TextAlign::Left);
    engine::Node* time =
        UiKit::Place(dailyNode, "countdown", UiKit::Left, UiKit::Left, {190, -22}, {560, 80});
    // The countdown shows only while the button waits with its face dimmed: light text reads there.
    daily->timeText = UiKit::Label(time, "00:00:00", f.button * 0.9f, c.text, engine::TextAlign::Left);
    engine::Node* timeCaption = UiKit::Place(time, "caption", UiKit::Left, UiKit::Left, {0, 64}, {560, 44});
    UiKit::Label(timeCaption, "NEXT PUZZLE IN", f.small * 0.8f, c.text, engine::TextAlign::Left);
    engine::Node* sparkle = UiKit::Place(dailyNode, "sparkle", UiKit::Right, {-95, 0}, {80, 80});
    UiKit::Picture(sparkle, Art::Sparkle, c.accentText);
    sparkle->AddComponent<Rotate>();
    screen->sparkleTurn = sparkle->AddComponent<OneTurn>();

    // Settings, top right; stats, rate, more games and SHARE (after today's daily) along the bottom,
    // centred by a row layout.
    const float touch = UiKit::kMinTouch;
    MakeRoundButton(ctx, "main.settings", column, UiKit::TopRight, {-86, -86}, touch, {1, 1, 1, 0.14f},
                    Art::Settings, c.text, [screen] { screen->SettingBtn(); });
    engine::Node* bottomRow = UiKit::Place(column, "bottom_row", UiKit::Bottom, {0, 115}, {860, touch});
    auto* rowLayout = bottomRow->AddComponent<engine::HorizontalLayoutGroup>();
    rowLayout->spacing = 60;
    rowLayout->childAlignment = engine::Alignment::MiddleCenter;
    rowLayout->childControlWidth = false;
    rowLayout->childControlHeight = false;
    StatsPanel* stats = BuildStatsPanel(ctx, panel);
    MakeRoundButton(ctx, "main.stats", bottomRow, UiKit::Center, {0, 0}, touch, {1, 1, 1, 0.14f}, Art::Stats,
                    c.text, [stats] { stats->Show(); });
    MakeRoundButton(ctx, "main.rate", bottomRow, UiKit::Center, {0, 0}, touch, {1, 1, 1, 0.14f}, Art::Star,
                    c.gold, [screen] { screen->Rategame(); });
    engine::Button* more =
        MakeRoundButton(ctx, "main.more", bottomRow, UiKit::Center, {0, 0}, touch, {1, 1, 1, 0.14f},
                        Art::MoreGames, c.text, [screen] { screen->Moregame(); });
    screen->MoreGameBtn = more->GetNode();
    engine::Button* share =
        MakeRoundButton(ctx, "main.share", bottomRow, UiKit::Center, {0, 0}, touch, c.accent, Art::Share,
                        c.accentText, [screen] { screen->ShareDaily(); });
    screen->ShareBtn = share->GetNode();
    screen->ShareBtn->SetActive(false);

    // A newer version waiting to be loaded (the web app's next build), in the gap between the menu
    // and the bottom row, a finger high; the settings panel covers it like the rest of the screen.
    auto* update = column->AddComponent<UpdateNotice>();
    const Vec2 noticeSize{820, touch};
    update->notice = UiKit::Place(column, "update_notice", UiKit::Bottom, {0, 248}, noticeSize);
    MakePillButton(ctx, "main.reload", update->notice, UiKit::Center, {0, 0}, noticeSize, c.gold,
                   UpdateNotice::Caption, f.small, c.textDark, [update] { update->Reload(); });
    update->notice->SetActive(false);

    BuildSettingsPanel(ctx, panel, screen);
    // The stats panel draws over the settings panel's place; only one is ever open.
    stats->panel->SetAsLastSibling();
}

}  // namespace QuillmoorGames::WordGame
