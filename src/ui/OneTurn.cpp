#include "ui/OneTurn.h"

#include "engine/Node.h"
#include "ui/Rotate.h"

namespace QuillmoorGames::WordGame {

Rotate* OneTurn::FindRotate() {
    if (!rotate_) rotate_ = GetNode()->GetComponent<Rotate>();
    return rotate_;
}

void OneTurn::Start() {
    rest_ = GetNode()->EulerAngles();
    started_ = true;
    // A Play before the first frame (the screen shown at start-up) takes effect now.
    if (playing_) {
        Play();
    } else {
        Rest();
    }
}

void OneTurn::Play() {
    playing_ = true;
    if (!started_) return;
    Rotate* rotate = FindRotate();
    if (!rotate) return;
    rotate->angle = rest_;
    GetNode()->SetEulerAngles(rest_);
    rotate->SetEnabled(true);
}

void OneTurn::Update() {
    Rotate* rotate = FindRotate();
    if (!playing_ || !rotate) return;
    // Rotate turns the Y angle only; a whole turn brings the object back to where it started.
    if (rotate->angle.y - rest_.y >= 360.0f) Rest();
}

void OneTurn::Rest() {
    playing_ = false;
    if (Rotate* rotate = FindRotate()) {
        rotate->angle = rest_;
        rotate->SetEnabled(false);
    }
    GetNode()->SetEulerAngles(rest_);
}

}  // namespace QuillmoorGames::WordGame
