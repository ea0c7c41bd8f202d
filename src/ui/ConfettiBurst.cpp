/*
 * Keeps a pool of image nodes and moves them by hand. Burst fills the pool, then sends every piece
 * through Launch, which draws its position, velocity and flutter from the seeded generator and
 * ends in Place. Update advances the pieces still falling and, at the bottom, either launches them
 * again or retires them. falling_ counts those left, and Update returns at once when it is zero.
 */
#include "ui/ConfettiBurst.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace QuillmoorGames::WordGame {
namespace {

constexpr float kPi = 3.14159265f;
constexpr uint32_t kSeed = 20240601u;

}  // namespace

void ConfettiBurst::Burst() {
    // Reseeding must come before the first draw. The draws in Launch run in a fixed order, so
    // adding or moving one changes the path of every later piece.
    random_.Seed(kSeed);
    engine::Node* self = GetNode();
    // Tops the pool up to count; lowering count afterwards removes no pieces.
    while (int(pieces_.size()) < count) {
        Piece piece;
        piece.node = self->CreateChild("confetti_piece", true);
        piece.node->SetSize({pieceWidth, pieceHeight});
        auto* image = piece.node->AddComponent<engine::Image>();
        image->shape = engine::Shape::Rect;
        image->raycastTarget = false;
        const size_t k = pieces_.size();
        image->color = colours.empty() ? engine::Color{1, 1, 1, 1} : colours[k % colours.size()];
        pieces_.push_back(piece);
    }
    burstAt_ = GetScene().Time();
    for (Piece& piece : pieces_) {
        piece.falling = true;
        piece.node->SetActive(true);
        Launch(piece, false);
    }
    falling_ = int(pieces_.size());
}

void ConfettiBurst::Launch(Piece& piece, bool fromAbove) {
    const engine::Vec2 size = GetNode()->Size();
    auto uniform = [this](float lo, float hi) {
        return lo + (hi - lo) * float(random_.Below(10000)) / 10000.0f;
    };
    if (fromAbove) {
        // A gentle rain over the whole width once the burst has fallen.
        piece.position = {uniform(-0.55f, 0.55f) * size.x, size.y * 0.5f + uniform(40, 400)};
        piece.velocity = {uniform(-60, 60), uniform(-260, -120)};
    } else {
        // Out of the middle, upwards and to both sides.
        const float angle = uniform(0.18f, 0.82f) * kPi;
        // The angle lies between about 32 and 148 degrees, so its sine stays positive and each
        // piece starts upwards.
        const float speed = uniform(900, 1900);
        piece.position = {uniform(-0.12f, 0.12f) * size.x, uniform(-0.1f, 0.1f) * size.y};
        piece.velocity = {std::cos(angle) * speed * 0.8f, std::sin(angle) * speed};
    }
    piece.phase = uniform(0, 2 * kPi);
    piece.spin = uniform(5, 11);
    piece.sway = uniform(10, 34);
    Place(piece);
}

void ConfettiBurst::Place(Piece& piece) {
    // The paper turning about its long axis: its drawn width follows the cosine, always upright.
    const float turn = std::cos(piece.phase);
    // Half the phase makes one sway last as long as two turns of the paper.
    const float sway = piece.sway * std::sin(piece.phase * 0.5f);
    piece.node->SetAnchoredPosition({piece.position.x + sway, piece.position.y});
    // The width scale stays between 0.2 and 1, so a piece seen edge-on is thin but never vanishes.
    piece.node->SetLocalScale({0.2f + 0.8f * std::fabs(turn), 1, 1});
}

void ConfettiBurst::Update() {
    if (falling_ == 0) return;
    // A frame of 0.2 s moves the pieces by only 0.05 s, which avoids a jump after a stall.
    const float dt = std::min(GetScene().DeltaTime(), 0.05f);
    if (dt <= 0) return;
    const float top = GetNode()->Size().y * 0.5f;
    const bool raining = GetScene().Time() - burstAt_ < double(rainSeconds);
    for (Piece& piece : pieces_) {
        if (!piece.falling) continue;
        // Air drag holds the fall near a paper's terminal speed.
        piece.velocity.y -= gravity * dt;
        // The exponential makes drag compound evenly: two steps of 0.01 s slow a piece as much as
        // one of 0.02 s.
        const float drag = std::exp(-2.2f * dt);
        piece.velocity = {piece.velocity.x * drag, piece.velocity.y * drag};
        piece.position = piece.position + piece.velocity * dt;
        piece.phase += piece.spin * dt;
        // With a rectangle 1000 high and the default depth, top is 500 and the limit is -1400.
        if (piece.position.y < top - fallDepth) {
            if (!raining) {
                piece.falling = false;
                piece.node->SetActive(false);
                --falling_;
                continue;
            }
            Launch(piece, true);
        }
        Place(piece);
    }
}

}  // namespace QuillmoorGames::WordGame
