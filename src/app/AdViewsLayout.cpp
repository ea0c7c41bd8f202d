// The house adverts' views (the banner in the reserved bottom strip, a top strip, the full-screen
// advert with its close control and countdown) and the update notice on the main screen.
#include <algorithm>

#include "ads/GetDataFromAPI.h"
#include "ads/HouseAdNetwork.h"
#include "app/ArtPaths.h"
#include "app/ScreenLayouts.h"
#include "app/UiKit.h"
#include "engine/Node.h"
#include "engine/Text.h"

namespace QuillmoorGames::WordGame {
namespace {

using engine::Color;

// Builds one banner inside `strip`, with no picture, texts or click handler yet. `name` becomes
// both the node's name and, after "ad.", the key of its button, so the two banners need different
// names.
HouseAdViews::Banner BuildBanner(LayoutContext& ctx, engine::Node* strip, const std::string& name) {
    const auto& c = ctx.ui().colours;
    HouseAdViews::Banner b;
    // Inset only as far as the strip leaves a finger's height.
    const float inset = std::max(0.0f, std::min(14.0f, (ctx.ui().bannerHeight - UiKit::kMinTouch) * 0.5f));
    // A strip 20 units taller than kMinTouch gets an inset of 10 above and below, which leaves
    // exactly kMinTouch. From 28 units taller the inset stays at 14, and a strip no taller than
    // kMinTouch gets none.
    b.root = UiKit::Stretch(strip, name, 24, 24, inset, inset);
    engine::Image* face = UiKit::Fill(b.root, c.card, engine::Shape::RoundedRect, 26, true);
    engine::Node* picture = UiKit::Place(b.root, "picture", UiKit::Left, {70, 0}, {100, 100});
    b.picture = UiKit::Picture(picture, "");
    engine::Node* title = UiKit::Place(b.root, "title", UiKit::Left, UiKit::Left, {140, 20}, {760, 54});
    b.title = UiKit::Label(title, "", 44, c.textDark, engine::TextAlign::Left);
    engine::Node* text = UiKit::Place(b.root, "text", UiKit::Left, UiKit::Left, {140, -26}, {760, 40});
    b.text = UiKit::Label(text, "", 32, c.textDark.WithAlpha(0.8f), engine::TextAlign::Left, false);
    engine::Node* tag = UiKit::Place(b.root, "tag", UiKit::Right, {-50, 0}, {64, 40});
    UiKit::Fill(tag, c.primary, engine::Shape::RoundedRect, 10);
    UiKit::Label(UiKit::Stretch(tag, "label"), "AD", 26, c.primaryText);
    b.button = UiKit::MakeButton(b.root, nullptr, face);
    // No handler belongs to the layout: the list is emptied so that whoever uses the views
    // attaches the only one.
    b.button->onClick.clear();
    ctx.out.buttons["ad." + name] = b.button;
    b.root->SetActive(false);
    return b;
}

}  // namespace

// Builds both banners and the full-screen advert, all hidden, and returns their parts for the
// house network to fill. The overlay is created after the top strip so that it is drawn over it.
// `canvas` is the node the views hang from; the scene passes its safe area.
HouseAdViews BuildAdViews(LayoutContext& ctx, engine::Node* canvas, engine::Node* bannerStrip) {
    const auto& c = ctx.ui().colours;
    HouseAdViews v;
    v.bottom = BuildBanner(ctx, bannerStrip, "banner");
    engine::Node* topStrip =
        UiKit::Place(canvas, "top_banner_strip", {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, ctx.ui().bannerHeight});
    // The strip is placed at a point first and then anchored to both top corners. With spanning
    // anchors sizeDelta.x is added to the parent's width, so 0 makes the strip exactly as wide as
    // its parent, whatever the window.
    topStrip->SetAnchors({0, 1}, {1, 1});
    topStrip->Rect().sizeDelta = {0, ctx.ui().bannerHeight};
    v.top = BuildBanner(ctx, topStrip, "top_banner");

    // The full-screen advert: a backdrop that takes every press, a card, the close control.
    v.overlay = UiKit::Stretch(canvas, "advert_overlay");
    UiKit::Fill(v.overlay, c.dim.WithAlpha(0.94f), engine::Shape::Rect, 0, true);
    engine::Node* column = MakeColumn(v.overlay);
    engine::Node* card = UiKit::Place(column, "card", UiKit::Center, {0, 40}, {900, 1300});
    AddShadow(column, UiKit::Center, {0, 40}, {900, 1300}, 60);
    // The shadow was created after the card and would be drawn over it, so the card moves back to
    // the front. The close control is added to the column later still and therefore stays above
    // the card.
    card->SetAsLastSibling();
    UiKit::Fill(card, c.card, engine::Shape::RoundedRect, 60);
    engine::Node* badge = UiKit::Place(card, "badge", UiKit::Top, {0, -80}, {800, 50});
    v.badge = UiKit::Label(badge, "ADVERTISEMENT", 34, c.textDark.WithAlpha(0.8f));
    engine::Node* picture = UiKit::Place(card, "picture", UiKit::Top, {0, -420}, {520, 520});
    v.picture = UiKit::Picture(picture, "");
    engine::Node* title = UiKit::Place(card, "title", UiKit::Top, {0, -760}, {800, 100});
    v.title = UiKit::Label(title, "", 76, c.textDark);
    engine::Node* text = UiKit::Place(card, "text", UiKit::Top, {0, -860}, {800, 80});
    v.text = UiKit::Label(text, "", 44, c.textDark.WithAlpha(0.8f), engine::TextAlign::Center, false);
    engine::Node* countdown = UiKit::Place(card, "countdown", UiKit::Top, {0, -960}, {800, 60});
    v.countdown = UiKit::Label(countdown, "", 42, c.accentText);
    v.open = MakePillButton(ctx, "ad.open", card, UiKit::Bottom, {0, 150}, {560, 150}, c.primary, "OPEN",
                            ctx.ui().fontSizes.button, c.primaryText, nullptr);
    v.open->onClick.clear();
    // MakePillButton returns only the button, so the caption is looked up among its children,
    // where the pill has a single text.
    v.openCaption = v.open->GetNode()->GetComponentInChildren<engine::Text>();
    // Placed from the column's centre, not the card's. The card reaches 450 to the right and 40 +
    // 650 = 690 up, so the control's centre at {400, 650} lies 50 inside the right edge and 40
    // below the top.
    v.close = MakeRoundButton(ctx, "ad.close", column, UiKit::Center, {400, 650}, UiKit::kMinTouch,
                              c.textDark, Art::Close, c.card, nullptr);
    v.close->onClick.clear();
    v.overlay->SetActive(false);
    return v;
}

// Puts the update notice on the main screen, hidden, and gives its panel and text to `fetcher`.
// The button keeps the bare `fetcher` pointer, so the fetcher must exist before this call and live
// as long as the button.
void BuildUpdatePanel(LayoutContext& ctx, engine::Node* mainPanel, GetDataFromAPI* fetcher) {
    const auto& c = ctx.ui().colours;
    engine::Node* column = MakeColumn(mainPanel);
    column->SetName("update_column");
    engine::Node* panel = UiKit::Place(column, "update_panel", UiKit::Top, {-70, -88}, {820, 150});
    UiKit::Fill(panel, c.card, engine::Shape::RoundedRect, 40, true);
    engine::Node* message = UiKit::Place(panel, "message", UiKit::Left, UiKit::Left, {44, 0}, {480, 80});
    engine::Text* text =
        UiKit::Label(message, "New Update Available", 44, c.textDark, engine::TextAlign::Left);
    MakePillButton(ctx, "main.update", panel, UiKit::Right, {-150, 0}, {260, UiKit::kMinTouch}, c.primary,
                   "UPDATE", 48, c.primaryText, [fetcher] { fetcher->OnUpdateButtonClick(); });
    panel->SetActive(false);
    fetcher->Update_Panel = panel;
    fetcher->UpdateMsg = text;
}

}  // namespace QuillmoorGames::WordGame
