/*
 * Plays the lesson as a small state machine driven by Update: Eligible decides each frame whether
 * the lesson may be up, Show fetches a path and starts the rounds, Animate places the hand from
 * the time elapsed, and Hide resets it all. showing_ covers the whole lesson, while resting_ marks
 * the part of it where the hand is done moving. The board's selection event, subscribed in Awake,
 * sets done_, after which Eligible stays false.
 */
#include "ui/TutorialHand.h"

#include <algorithm>
#include <cmath>

#include "board/LetterBoard.h"
#include "board/LetterTile.h"
#include "core/GameManager.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/UIScreenController.h"

namespace QuillmoorGames::WordGame {
namespace {

// Smoothstep: starts and ends at zero speed, so 0.25 gives 0.15625 and 0.5 gives 0.5. The clamp
// matters to Animate, whose lift phase passes values above 1 during the pause.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// World position of the middle of the tile's rectangle, which need not be where its pivot is.
engine::Vec3 TileCentre(const LetterTile* tile) {
    const engine::Node* node = tile->GetNode();
    const engine::Vec2 c = node->GetLocalRect().Center();
    return node->LocalToWorld().TransformPoint({c.x, c.y, 0});
}

}  // namespace

void TutorialHand::Awake() {
    done_ = GetScene().GetPrefs().GetString(kPreferenceKey, "") == "true";
    if (hand) hand->SetActive(false);
    if (caption) caption->GetNode()->SetActive(false);
    if (letterBoard) {
        // The handler holds a ComponentRef instead of a bare pointer, so it can find the component
        // gone and return.
        engine::ComponentRef<TutorialHand> self(this);
        selectionToken_ = letterBoard->OnSelectedWordChanged.Subscribe([self](const std::u16string& word) {
            TutorialHand* lesson = self.Get();
            // The player's own first trace: the lesson has done its work.
            if (!lesson || word.empty() || !lesson->showing_) return;
            lesson->done_ = true;
            lesson->GetScene().GetPrefs().SetString(kPreferenceKey, "true");
            lesson->Hide();
        });
    }
}

void TutorialHand::OnDestroy() {
    // Token 0 stands for "not subscribed"; resetting it below keeps a second call from
    // unsubscribing twice.
    if (letterBoard && selectionToken_ != 0) letterBoard->OnSelectedWordChanged.Unsubscribe(selectionToken_);
    selectionToken_ = 0;
}

// Tests run from cheap and essential to specific: the singletons must exist before they are used,
// and the category list must be non-empty before front() is read. A word animation, a screen
// transition or a started selection makes this false for a while only, and Update shows the lesson
// again afterwards.
bool TutorialHand::Eligible() const {
    if (done_ || !letterBoard || !GameManager::Exists() || !UIScreenController::Exists()) return false;
    GameManager* gm = GameManager::Instance();
    const GameManager::BoardState* state = gm->ActiveBoardState();
    if (!state || gm->ActiveLevelIndex() != 0 || gm->AnimatingWord()) return false;
    const auto& categories = gm->CategoryInfos();
    if (categories.empty() || !categories.front() || categories.front()->name == GameManager::dailyPuzzleId ||
        gm->ActiveCategory() != categories.front()->name)
        return false;
    if (std::any_of(state->foundWords.begin(), state->foundWords.end(), [](bool f) { return f; }))
        return false;
    const UIScreenController* screens = UIScreenController::Instance();
    const UIScreen* current = screens->CurrentUIScreen();
    return current && current->id == UIScreenController::GameScreenId && !screens->IsAnimating() &&
           letterBoard->SelectedLetterTiles().empty();
}

void TutorialHand::Update() {
    const bool eligible = Eligible();
    if (!eligible) {
        if (showing_) Hide();
        return;
    }
    if (!showing_) Show();
    // Show can leave the lesson hidden, when the board has no solution to offer or a cell has no
    // tile. The next eligible frame then tries again.
    if (!showing_) return;
    // Any release since the rounds began restarts them from the first tile, whether the hand is
    // resting or still moving.
    if (GetScene().PointerReleases() != taps_) PlayRounds();
    if (!resting_) Animate(GetScene().Time() - startedAt_);
}

void TutorialHand::PlayRounds() {
    taps_ = GetScene().PointerReleases();
    startedAt_ = GetScene().Time();
    resting_ = false;
    if (hand) hand->SetActive(true);
}

void TutorialHand::Show() {
    std::vector<std::u16string> words;
    std::vector<std::vector<int32_t>> paths;
    // The hand shows the board's first word along a chain that leaves the rest solvable.
    if (!letterBoard->SolveRemaining(words, paths) || paths.empty() || paths.front().empty()) return;
    path_ = paths.front();
    showing_ = true;
    PlayRounds();
    if (caption) {
        caption->text = kCaption;
        caption->GetNode()->SetActive(true);
    }
    // Places the hand for time 0 right away, so it doesn't appear for a moment where the last
    // round left it.
    Animate(0);
}

void TutorialHand::Hide() {
    showing_ = false;
    resting_ = false;
    path_.clear();
    if (hand) hand->SetActive(false);
    if (caption) caption->GetNode()->SetActive(false);
}

// Computes the whole pose from t alone, with no state carried between frames. The tile centres are
// read anew on each call, so the hand follows the tiles if the layout moves them.
void TutorialHand::Animate(double t) {
    if (!hand || path_.empty()) return;
    const std::vector<LetterTile*>& tiles = letterBoard->LetterTiles();
    std::vector<engine::Vec3> points;
    for (int32_t cell : path_) {
        // A negative cell turns into a huge size_t and fails the same bounds test as one past the
        // end.
        const LetterTile* tile = size_t(cell) < tiles.size() ? tiles[size_t(cell)] : nullptr;
        if (!tile) {
            Hide();
            return;
        }
        points.push_back(TileCentre(tile));
    }
    // A path of 5 cells has 4 steps: the glide takes 1.52 s, a round 0.45 + 1.52 + 0.55 + 0.5 =
    // 3.02 s, and three rounds 9.06 s.
    const double glide = kStepSeconds * double(points.size() - 1);
    const double round = kPressSeconds + glide + kLiftSeconds + kPauseSeconds;
    if (t >= round * kRounds) {
        // Enough rounds: nothing moves until the player taps, so the screen can idle.
        resting_ = true;
        hand->SetActive(false);
        return;
    }
    const double r = std::fmod(std::max(t, 0.0), round);

    engine::Vec3 at = points.front();
    float scale = 1, alpha = 1;
    if (r < kPressSeconds) {
        // Comes in and presses down on the first tile.
        const double k = Smooth(r / kPressSeconds);
        scale = float(1.25 - 0.25 * k);
        alpha = float(k);
    } else if (r < kPressSeconds + glide) {
        const double s = (r - kPressSeconds) / kStepSeconds;
        // Caps the step so that points[i + 1] exists even if rounding brings s up to the last
        // point. With 5 cells and r = 1.4, s is 2.5, i is 2, and the hand is halfway from the
        // third tile to the fourth. A path of one cell has no glide time and never gets here, so
        // size() - 2 can't wrap.
        const size_t i = std::min(points.size() - 2, size_t(s));
        const float k = float(Smooth(s - double(i)));
        at = points[i] + (points[i + 1] - points[i]) * k;
    } else {
        at = points.back();
        // Serves both lift and pause: once the lift time is over k stays at 1, which keeps the
        // hand fully transparent until the next round.
        const double k = Smooth((r - kPressSeconds - glide) / kLiftSeconds);
        scale = float(1 + 0.2 * k);
        alpha = float(1 - k);
    }
    // Keeps the hand's own z, so its depth doesn't change to that of the tiles.
    hand->SetPosition({at.x, at.y, hand->Position().z});
    hand->SetLocalScale({scale, scale, 1});
    if (auto* picture = hand->GetComponent<engine::Image>()) picture->color.a = alpha;
}

}  // namespace QuillmoorGames::WordGame
