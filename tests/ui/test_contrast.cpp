// Contrast of the shipped scene's colours, as the screens combine them: every text at least 4.5:1
// against what is behind it (traced letters under the selection line included), every icon and
// lock mark at least 3:1. Ratios as the web's accessibility guidelines define them (relative
// luminance of sRGB colours); translucent colours are laid over what is behind them first.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/SceneData.h"
#include "engine/Button.h"
#include "engine/Math.h"

namespace uitest {
namespace {

using engine::Color;
using QuillmoorGames::WordGame::SceneData;

float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// `top` (with its own alpha, times `alpha`) over an opaque `below`.
Color Over(Color top, Color below, float alpha = 1) {
    const float a = top.a * alpha;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

TEST(ContrastTest, TextsAndMarksOfTheShippedSceneAreReadable) {
    SceneData scene;
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneData::Load(std::string(LETTERLOOM_ASSETS_DIR) + "/scene.json", scene, errors))
        << (errors.empty() ? "" : errors.front());
    const auto& c = scene.ui.colours;
    const auto& b = scene.board;
    const Color white{1, 1, 1, 1};
    // The backdrop's lightest and darkest parts; the round buttons are faint white over it.
    const std::vector<Color> backdrops = {c.backgroundTop, c.backgroundBottom};
    struct Pair {
        std::string what;
        Color fg, bg;
        float minimum;
    };
    std::vector<Pair> pairs;
    for (Color back : backdrops) {
        const Color button = Over(white, back, 0.14f);
        const Color overlay = Over(c.dim, back, 0.96f);
        // The daily button while it counts down: its face under a button's disabled tint.
        const Color dim = engine::Button{}.disabledTint;
        const Color waiting =
            Over({c.accent.r * dim.r, c.accent.g * dim.g, c.accent.b * dim.b, 1}, back, dim.a);
        pairs.insert(pairs.end(),
                     {
                         {"caption on the backdrop", c.text, back, 4.5f},
                         {"muted caption on the backdrop", c.textMuted, back, 4.5f},
                         {"glyph on a round button", c.text, button, 3},
                         {"rate star", c.gold, button, 3},
                         {"overlay title", c.primary, overlay, 4.5f},
                         {"overlay caption", c.text, overlay, 4.5f},
                         {"overlay level", c.textMuted, overlay, 4.5f},
                         {"daily countdown while it waits", c.text, waiting, 4.5f},
                         {"a tip on its card", white, Over({0.07f, 0.09f, 0.15f, 0.94f}, back), 4.5f},
                         {"the clue under the header", c.textMuted, back, 4.5f},
                     });
    }
    pairs.insert(
        pairs.end(),
        {
            {"row name on its card", c.textDark, c.card, 4.5f},
            {"row info on its card", Over(c.textDark, c.card, 0.8f), c.card, 4.5f},
            {"locked row name", c.textDark, c.lockedCard, 4.5f},
            {"lock mark", c.locked, c.lockedCard, 3},
            {"open level mark", c.primaryDark, c.card, 3},
            {"play caption", c.primaryText, c.primary, 4.5f},
            {"play subcaption", Over(c.primaryText, c.primary, 0.8f), c.primary, 4.5f},
            {"daily caption", c.accentText, c.accent, 4.5f},
            {"daily glyph on its disc", c.accentText, c.card, 3},
            {"video and more-hints glyphs", c.accentText, c.accent, 3},
            {"hint count", c.text, c.textDark, 4.5f},
            {"popup text", Over(c.textDark, c.card, 0.8f), c.card, 4.5f},
            {"privacy caption", c.card, c.textDark, 4.5f},
            {"advert badge", Over(c.textDark, c.card, 0.8f), c.card, 4.5f},
            {"advert text", Over(c.textDark, c.card, 0.8f), c.card, 4.5f},
            {"rewarded video countdown", c.accentText, c.card, 4.5f},
            {"letter on a tile", b.letterNormalColor, b.tileNormalColor, 4.5f},
            {"traced letter on its tile", b.letterSelectedColor, b.tileSelectedColor, 4.5f},
            {"a figure of the stats panel", c.textDark, Over(c.textDark, c.card, 0.06f), 4.5f},
            {"its caption", Over(c.textDark, Over(c.textDark, c.card, 0.06f), 0.8f),
             Over(c.textDark, c.card, 0.06f), 4.5f},
            {"a settings row's caption", c.textDark, Over(c.textDark, c.card, 0.06f), 4.5f},
            {"a switch's knob when on", c.card, c.switchOn, 3},
            {"a switch on against its row", c.switchOn, Over(c.textDark, c.card, 0.06f), 3},
            {"a switch's knob when off", c.card, Over(c.textDark, Over(c.textDark, c.card, 0.06f), 0.6f), 3},
            {"a switch off against its row", Over(c.textDark, Over(c.textDark, c.card, 0.06f), 0.6f),
             Over(c.textDark, c.card, 0.06f), 3},
            {"UNDO and the check control", c.primaryText, c.primary, 4.5f},
            {"SHARE", c.accentText, c.accent, 4.5f},
            {"traced letter where the line crosses its tile", b.letterSelectedColor,
             Over(b.lineColor, b.tileSelectedColor), 4.5f},
        });
    for (const Pair& p : pairs) {
        const float ratio = Contrast(p.fg, p.bg);
        std::printf("[ contrast ] %5.2f:1  %s\n", ratio, p.what.c_str());
        EXPECT_GE(ratio, p.minimum) << p.what;
    }
}

TEST(ContrastTest, RatiosMatchKnownValues) {
    EXPECT_NEAR(Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 1e-3f);
    EXPECT_NEAR(Contrast({1, 1, 1, 1}, {1, 1, 1, 1}), 1.0f, 1e-6f);
    // The old daily button: the caption colour (#fff8ec) on its teal (#5ab9a7).
    EXPECT_NEAR(Contrast({1, 0xf8 / 255.f, 0xec / 255.f, 1}, {0x5a / 255.f, 0xb9 / 255.f, 0xa7 / 255.f, 1}),
                2.23f, 0.01f);
}

}  // namespace
}  // namespace uitest
