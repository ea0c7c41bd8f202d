/*
 * Draws a tile's normal or selected look and plays its feedback effects, one at a time. Starting
 * an effect records the position and scale of the node's children; Update then works out each
 * frame from that record and the elapsed time, not from the frame before, so no error builds up.
 * When the time is over, or another effect or a selection cuts in, StopEffects writes the record
 * back and ApplyLook restores the colours.
 */
#include "board/LetterTile.h"

#include <cmath>

#include "board/BoardSound.h"
#include "core/WordBoard.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "services/TweenClock.h"

namespace QuillmoorGames::WordGame {
namespace {

constexpr double kPi = 3.14159265358979323846;

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Grows from 0 past 1 and settles back on it.
double EaseOutBack(double t) {
    // With u = t - 1 the curve gives 1 - 2.70158 + 1.70158 = 0 at t = 0, peaks near 1.1 at about t
    // = 0.58 and is exactly 1 at t = 1.
    const double c1 = 1.70158, c3 = c1 + 1, u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

void LetterTile::ShowLetter(char16_t letter) {
    if (!letterText) return;
    std::optional<std::string> utf8 = WordBoard::WordToUtf8(std::u16string_view(&letter, 1));
    letterText->text = utf8 ? *utf8 : std::string("\xEF\xBF\xBD");
}

void LetterTile::SetSelected(bool selected) {
    // A tile taken into a new trace shows the selection, not the end of an old effect.
    if (selected) StopEffects();
    selected_ = selected;
    if (selected) PlayBoardSound(&SoundManager::SelectLetter);
    ApplyLook();
}

void LetterTile::ApplyLook() {
    if (backgroundImage) {
        backgroundImage->picture = selected_ ? selectedSprite : normalSprite;
        backgroundImage->color = selected_ ? backgroundSelectedColor : backgroundNormalColor;
    }
    if (letterText) letterText->color = selected_ ? letterSelectedColor : letterNormalColor;
}

void LetterTile::Shake() {
    StartEffect(Effect::Shake);
}
void LetterTile::Flash(bool wobble) {
    StartEffect(Effect::Flash);
    // StartEffect turns the wobble on, so the caller's choice has to be stored after it.
    wobble_ = wobble;
}
void LetterTile::Pulse() {
    StartEffect(Effect::Pulse);
}
void LetterTile::Pop() {
    StartEffect(Effect::Pop);
    Update();  // the first frame already shows the tile small, not at full size
}

void LetterTile::SetLetterScale(float scale) {
    if (!letterText || !(scale > 0)) return;
    // The template size is captured once and scales apply to it, so calls do not compound: 1.5
    // followed by 1 gives the template size again.
    if (templateFontSize_ <= 0) templateFontSize_ = letterText->fontSize;
    letterScale_ = scale;
    letterText->fontSize = templateFontSize_ * scale;
}

void LetterTile::StartEffect(Effect effect) {
    // A running effect is undone first; otherwise its shifted parts would be recorded as the
    // resting state and stay out of place.
    StopEffects();
    rest_.clear();
    for (engine::Node* part : GetNode()->Children())
        rest_.push_back(Rest{part, part->AnchoredPosition(), part->LocalScale()});
    effectStartMs_ = TweenClock::NowMilliseconds();
    effect_ = effect;
    wobble_ = true;
}

void LetterTile::StopEffects() {
    if (effect_ == Effect::None) return;
    effect_ = Effect::None;
    for (const Rest& r : rest_) {
        r.part->SetAnchoredPosition(r.position);
        r.part->SetLocalScale(r.scale);
    }
    rest_.clear();
    ApplyLook();
}

void LetterTile::Update() {
    if (effect_ == Effect::None) return;
    double length = kShakeMs;
    if (effect_ == Effect::Flash) length = kFlashMs;
    if (effect_ == Effect::Pulse) length = kPulseMs;
    if (effect_ == Effect::Pop) length = kPopMs;
    const double t = (TweenClock::NowMilliseconds() - effectStartMs_) / length;
    // A clock reading earlier than the start ends the effect too.
    if (t >= 1 || t < 0) {
        StopEffects();
        return;
    }
    // Offsets are a fraction of the tile's side (its own units), the same at every board size.
    const double side = GetNode()->Width();
    double dx = 0, k = 1;
    switch (effect_) {
        case Effect::Shake:
            // The factor (1 - t) fades the swings out. With a side of 100 the first peak, near t =
            // 1/14, is 8 x 13/14, about 7.4 units.
            dx = 0.08 * side * std::sin(2 * kPi * 3.5 * t) * (1 - t);
            break;
        case Effect::Flash:
            dx = wobble_ ? 0.035 * side * std::sin(2 * kPi * 4 * t) * (1 - t) : 0;
            // The absolute sine peaks at t = 0.25 and t = 0.75, hence two flashes, and is 0 at
            // both ends.
            if (backgroundImage)
                backgroundImage->color =
                    Mix(backgroundNormalColor, flashColor, float(std::fabs(std::sin(2 * kPi * t))));
            break;
        case Effect::Pulse:
            // Halfway through, the scale is 1 + 0.2 x 0.825 = 1.165.
            k = 1 + 0.2 * std::sin(kPi * t) * (1 - 0.35 * t);
            if (backgroundImage)
                backgroundImage->color =
                    Mix(backgroundNormalColor, backgroundSelectedColor, float(0.6 * std::sin(kPi * t)));
            break;
        case Effect::Pop:
            k = EaseOutBack(t);
            break;
        case Effect::None:
            break;
    }
    for (const Rest& r : rest_) {
        r.part->SetAnchoredPosition({r.position.x + float(dx), r.position.y});
        r.part->SetLocalScale({r.scale.x * float(k), r.scale.y * float(k), r.scale.z});
    }
}

}  // namespace QuillmoorGames::WordGame
