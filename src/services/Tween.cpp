/*
 * Finds or attaches a tween component for a node and type, fills in its range, timing and loop
 * mode, then lets that component drive itself frame by frame. Start stamps the clock; Update
 * either turns elapsed time into an eased share of the range and writes it to the node, or closes
 * the cycle once endTime is reached. The private steps branch on tweenType to pick what is
 * written. A rotation and its moving pivot are two tweens on one node, the second writing into the
 * first one's point.
 */
#include "services/Tween.h"

#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "services/TweenClock.h"

namespace QuillmoorGames::WordGame {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// Relies on the enum order: the position and scale types hold 0 to 5, ahead of Rotation at 6, so a
// new type inserted among them changes the answer.
bool IsPositionOrScale(TweenType type) {
    return int(type) <= int(TweenType::ScaleZ);
}
// Open-ended upwards: a type added after ColourMaterial would count as a colour too.
bool IsColour(TweenType type) {
    return int(type) >= int(TweenType::ColourImage);
}

}  // namespace

// --- creating operations ---

Tween* Tween::GetTween(Node* obj, TweenType type) {
    if (!obj) return nullptr;
    for (const auto& c : obj->Components()) {
        // The list holds components of other kinds as well; the cast yields null for those and the
        // loop moves on.
        auto* tween = dynamic_cast<Tween*>(c.get());
        if (!tween || tween->tweenType != type) continue;
        // The first of the type decides, even when it is on its way out.
        return tween->isDestroyed || tween->IsDestroyed() ? nullptr : tween;
    }
    return nullptr;
}

void Tween::RemoveTween(Node* obj, TweenType type) {
    if (Tween* tween = GetTween(obj, type)) tween->DestroyTween();
}

// Fields the calling set-up does not write keep their old values on a reused tween. The type is
// assigned in both cases because a fresh component starts out as PositionX.
Tween* Tween::CreateOrReuse(Node* transform, TweenType type) {
    if (!transform) return nullptr;
    Tween* tween = GetTween(transform, type);
    if (!tween) tween = transform->AddComponent<Tween>();
    tween->tweenType = type;
    return tween;
}

// Also serves the scale types, which use the same float range. The clock fields are left alone: a
// tween reused 400 ms into its cycle with a duration of 1000 continues at t = 0.4 of the new
// range, and the new duration enters endTime when Start or a looping cycle end next computes it.
Tween* Tween::SetUpPosition(Node* transform, TweenType type, TweenStyle tweenStyle, float fromValue,
                            float toValue, float duration, bool useLocal, LoopType loopType) {
    Tween* tween = CreateOrReuse(transform, type);
    if (!tween) return nullptr;
    tween->tweenStyle = tweenStyle;
    tween->duration = duration;
    tween->loopType = loopType;
    tween->fromValue = fromValue;
    tween->toValue = toValue;
    tween->useLocal = useLocal;
    return tween;
}

Tween* Tween::PositionX(Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                        float duration, bool transformLocal, LoopType loopType) {
    return SetUpPosition(transform, TweenType::PositionX, tweenStyle, fromValue, toValue, duration,
                         transformLocal, loopType);
}

Tween* Tween::PositionY(Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                        float duration, bool transformLocal, LoopType loopType) {
    return SetUpPosition(transform, TweenType::PositionY, tweenStyle, fromValue, toValue, duration,
                         transformLocal, loopType);
}

Tween* Tween::PositionZ(Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                        float duration, bool transformLocal, LoopType loopType) {
    return SetUpPosition(transform, TweenType::PositionZ, tweenStyle, fromValue, toValue, duration,
                         transformLocal, loopType);
}

Tween* Tween::ScaleX(Node* transform, TweenStyle tweenStyle, float fromValue, float toValue, float duration,
                     LoopType loopType) {
    // The true fills the useLocal slot; ApplyValue does not consult it for scales, which are
    // written to the local scale regardless.
    return SetUpPosition(transform, TweenType::ScaleX, tweenStyle, fromValue, toValue, duration, true,
                         loopType);
}

Tween* Tween::ScaleY(Node* transform, TweenStyle tweenStyle, float fromValue, float toValue, float duration,
                     LoopType loopType) {
    return SetUpPosition(transform, TweenType::ScaleY, tweenStyle, fromValue, toValue, duration, true,
                         loopType);
}

Tween* Tween::ScaleZ(Node* transform, TweenStyle tweenStyle, float fromValue, float toValue, float duration,
                     LoopType loopType) {
    return SetUpPosition(transform, TweenType::ScaleZ, tweenStyle, fromValue, toValue, duration, true,
                         loopType);
}

Tween* Tween::SetUpRotation(Node* transform, TweenStyle tweenStyle, Vec3 axis, float angle, float duration,
                            LoopType loopType) {
    Tween* tween = CreateOrReuse(transform, TweenType::Rotation);
    if (!tween) return nullptr;
    tween->tweenStyle = tweenStyle;
    tween->duration = duration;
    tween->loopType = loopType;
    // The range counts degrees turned from the node's present orientation, not an absolute angle.
    // Clearing angleSoFar as well makes a reused tween measure its new turn from where the node
    // now stands.
    tween->fromValue = 0;
    tween->toValue = angle;
    tween->angleSoFar = 0;
    tween->axis = axis;
    return tween;
}

Tween* Tween::RotateAround(Node* transform, TweenStyle tweenStyle, Vec3 point, Vec3 axis, float angle,
                           float duration, LoopType loopType) {
    Tween* tween = SetUpRotation(transform, tweenStyle, axis, angle, duration, loopType);
    if (!tween) return nullptr;
    tween->point = point;
    // Pivot prefers a live pivot object over the fixed point, so a reused tween would keep
    // circling its old object if this were not cleared.
    tween->pointT = engine::NodeRef();
    return tween;
}

Tween* Tween::RotateAround(Node* transform, TweenStyle tweenStyle, Node* point, Vec3 axis, float angle,
                           float duration, LoopType loopType) {
    Tween* tween = SetUpRotation(transform, tweenStyle, axis, angle, duration, loopType);
    if (!tween) return nullptr;
    // The fixed point is left as it was, since Pivot falls back to it when the reference no longer
    // yields a node.
    tween->pointT = point;
    return tween;
}

Tween* Tween::SetUpColour(Node* obj, TweenType type, TweenStyle tweenStyle, Color fromValue, Color toValue,
                          float duration, LoopType loopType) {
    Tween* tween = CreateOrReuse(obj, type);
    if (!tween) return nullptr;
    tween->tweenStyle = tweenStyle;
    tween->duration = duration;
    tween->loopType = loopType;
    tween->fromColour = fromValue;
    tween->toColour = toValue;
    return tween;
}

Tween* Tween::Colour(engine::Image* uiImage, TweenStyle tweenStyle, Color fromValue, Color toValue,
                     float duration, LoopType loopType) {
    // The component serves just to find its node. The tween keeps no pointer to it; ApplyColour
    // looks the target up again at each write.
    return SetUpColour(uiImage ? uiImage->GetNode() : nullptr, TweenType::ColourImage, tweenStyle, fromValue,
                       toValue, duration, loopType);
}

Tween* Tween::Colour(engine::Text* uiText, TweenStyle tweenStyle, Color fromValue, Color toValue,
                     float duration, LoopType loopType) {
    return SetUpColour(uiText ? uiText->GetNode() : nullptr, TweenType::ColourText, tweenStyle, fromValue,
                       toValue, duration, loopType);
}

Tween* Tween::Colour(engine::Graphic* renderer, TweenStyle tweenStyle, Color fromValue, Color toValue,
                     float duration, LoopType loopType) {
    return SetUpColour(renderer ? renderer->GetNode() : nullptr, TweenType::ColourMaterial, tweenStyle,
                       fromValue, toValue, duration, loopType);
}

// --- instance operations ---

void Tween::SetFinishCallback(OnTweenFinished finishCallback_, std::vector<std::any> bundleObjects_) {
    finishCallback = std::move(finishCallback_);
    bundleObjects = std::move(bundleObjects_);
}

// Takes effect for PositionX and PositionY alone, and there only while useLocal is false, because
// ApplyValue tests useLocal first.
void Tween::SetUseRectTransform(bool useRectTransform_) {
    useRectTransform = useRectTransform_;
}

Tween* Tween::TweenRotationPoint(TweenStyle tweenStyle_, Vec3 fromPoint_, Vec3 toPoint_, float duration_,
                                 LoopType loopType_) {
    if (tweenType != TweenType::Rotation) {
        engine::Log::Warning(
            "Cannot set a TweenType.RotationPoint on a Tween that is not a TweenType.Rotation.");
        return nullptr;
    }
    // The pivot tween is a separate component on the same node with its own clock, easing and loop
    // mode. It reaches this rotation through SetPivot, and what it writes shows only while the
    // rotation has no live pivot object.
    Tween* tween = CreateOrReuse(GetNode(), TweenType::RotationPoint);
    if (!tween) return nullptr;
    tween->tweenStyle = tweenStyle_;
    tween->fromPoint = fromPoint_;
    tween->toPoint = toPoint_;
    tween->duration = duration_;
    tween->loopType = loopType_;
    return tween;
}

// The flag makes GetTween treat the tween as gone straight away. EndCycle relies on this: a finish
// handler that starts another tween of the same type gets a fresh component instead of this
// finished one.
void Tween::DestroyTween() {
    Destroy();
    isDestroyed = true;
}

// --- per frame ---

void Tween::Start() {
    // The duration must already be set here, because endTime is derived from it once and not
    // recomputed until a looping cycle ends.
    startTime = TweenClock::NowMilliseconds();
    endTime = startTime + duration;
}

void Tween::Update() {
    // One clock reading serves the whole frame, so the end test and the progress cannot disagree
    // about the time.
    double now = TweenClock::NowMilliseconds();
    if (now >= endTime) {
        EndCycle(now);
        return;
    }
    ApplyProgress(EasedProgress(now));
}

// The subtraction is done in double before narrowing: milliseconds since 1970 are far too large
// for a float to tell neighbouring frames apart, while the difference is small. Halfway through a
// cycle, t = 0.5 gives 0.5 for Linear, 0.125 for EaseIn and 0.875 for EaseOut.
float Tween::EasedProgress(double now) const {
    // A cycle of no length is over as soon as it starts (and 0/0 must not reach a position).
    float t = duration > 0 ? float(now - startTime) / duration : 1.0f;
    float e = t;
    switch (tweenStyle) {
        case TweenStyle::EaseIn:
            e = t * t * t;
            break;
        case TweenStyle::EaseOut: {
            float u = 1 - t;
            e = 1 - u * u * u;
            break;
        }
        case TweenStyle::Linear:
            break;
    }
    // t can leave 0..1: a wall clock set back makes it negative, and a reused tween given a
    // shorter duration passes 1 before its old endTime.
    return engine::Clamp01(e);
}

// The next cycle starts at the current time, not at the old endTime, so a late frame's surplus is
// dropped: a 1000 ms cycle due at 5000 but noticed at 5016 is followed by one ending at 6016.
void Tween::EndCycle(double now) {
    switch (loopType) {
        case LoopType::Reset:
            startTime = now;
            endTime = now + duration;
            // Jumps straight back to the start; the end value itself is not written on this frame.
            ResetToStart();
            break;
        case LoopType::Reverse:
            startTime = now;
            endTime = now + duration;
            // The end value must be written before the swap, as SwapEnds turns it into the next
            // start. A 0 to 100 tween lands on 100, then runs 100 to 0, and the handler is called
            // after either leg.
            SetToValue();
            SwapEnds();
            break;
        case LoopType::None:
        default:
            // Writes the exact end value, since the last eased frame normally stopped a little
            // short of it.
            SetToValue();
            DestroyTween();
            break;
    }
    if (finishCallback) {
        // The handler may replace this tween's handler or bundle; call copies.
        OnTweenFinished handler = finishCallback;
        std::vector<std::any> bundle = bundleObjects;
        handler(GetNode(), bundle);
    }
}

void Tween::ApplyProgress(float e) {
    if (IsPositionOrScale(tweenType)) {
        ApplyValue(engine::Lerp(fromValue, toValue, e));
    } else if (tweenType == TweenType::Rotation) {
        float a = engine::Lerp(fromValue, toValue, e);
        // RotateAround adds a turn to the present pose, so only the difference since the last
        // write may be passed. With a range of 0 to 90, e = 0.5 gives 45; if 36 degrees are
        // already done, this turns 9 more.
        Rotate(a - angleSoFar);
        angleSoFar = a;
    } else if (tweenType == TweenType::RotationPoint) {
        SetPivot({engine::Lerp(fromPoint.x, toPoint.x, e), engine::Lerp(fromPoint.y, toPoint.y, e),
                  engine::Lerp(fromPoint.z, toPoint.z, e)});
    } else if (IsColour(tweenType)) {
        ApplyColour(engine::LerpColor(fromColour, toColour, e));
    }
}

// angleSoFar tracks where the object stands in fromValue..toValue terms, so that the jumps at a cycle
// end land exactly on the start or end angle and a reversed leg turns back from where it stands.
void Tween::SetToValue() {
    if (IsPositionOrScale(tweenType)) {
        ApplyValue(toValue);
    } else if (tweenType == TweenType::Rotation) {
        // Turns just the remainder: with an end angle of 90 and 87 degrees done, 3 more.
        Rotate(toValue - angleSoFar);
        angleSoFar = toValue;
    } else if (tweenType == TweenType::RotationPoint) {
        SetPivot(toPoint);
    } else if (IsColour(tweenType)) {
        ApplyColour(toColour);
    }
}

void Tween::ResetToStart() {
    if (IsPositionOrScale(tweenType)) {
        ApplyValue(fromValue);
    } else if (tweenType == TweenType::Rotation) {
        // Undoes the turn made so far: with a start of 0 and 87 degrees done, this turns by -87.
        Rotate(fromValue - angleSoFar);
        angleSoFar = fromValue;
    } else if (tweenType == TweenType::RotationPoint) {
        SetPivot(fromPoint);
    } else if (IsColour(tweenType)) {
        ApplyColour(fromColour);
    }
}

void Tween::SwapEnds() {
    // Types 0 to 6 share the float range, rotation included. angleSoFar is not swapped: after a 0
    // to 90 leg it stays 90, the new start, so a first eased angle of 81 turns the node by -9.
    if (int(tweenType) <= int(TweenType::Rotation)) {
        std::swap(fromValue, toValue);
    } else if (tweenType == TweenType::RotationPoint) {
        std::swap(fromPoint, toPoint);
    } else if (IsColour(tweenType)) {
        std::swap(fromColour, toColour);
    }
}

// Reads the whole vector, changes one component and writes it back, so tweens on different axes of
// one node can run side by side without overwriting each other.
void Tween::ApplyValue(float v) {
    Node* n = GetNode();
    switch (tweenType) {
        case TweenType::PositionX:
        case TweenType::PositionY: {
            bool x = tweenType == TweenType::PositionX;
            if (useLocal) {
                Vec3 p = n->LocalPosition();
                (x ? p.x : p.y) = v;
                n->SetLocalPosition(p);
            } else if (useRectTransform) {
                // Without a layout rectangle the anchored position is the local position.
                Vec2 a = n->AnchoredPosition();
                (x ? a.x : a.y) = v;
                if (n->HasRect())
                    n->SetAnchoredPosition(a);
                else
                    n->SetLocalPosition({a.x, a.y, n->LocalPosition().z});
            } else {
                Vec3 p = n->Position();
                (x ? p.x : p.y) = v;
                n->SetPosition(p);
            }
            break;
        }
        // The anchored position has no z, so useRectTransform plays no part on this axis.
        case TweenType::PositionZ: {
            Vec3 p = useLocal ? n->LocalPosition() : n->Position();
            p.z = v;
            if (useLocal)
                n->SetLocalPosition(p);
            else
                n->SetPosition(p);
            break;
        }
        case TweenType::ScaleX:
        case TweenType::ScaleY:
        case TweenType::ScaleZ: {
            Vec3 s = n->LocalScale();
            (tweenType == TweenType::ScaleX ? s.x : tweenType == TweenType::ScaleY ? s.y : s.z) = v;
            n->SetLocalScale(s);
            break;
        }
        default:
            break;
    }
}

void Tween::ApplyColour(Color c) {
    Node* n = GetNode();
    engine::Graphic* target = nullptr;
    if (tweenType == TweenType::ColourImage)
        target = n->GetComponent<engine::Image>();
    else if (tweenType == TweenType::ColourText)
        target = n->GetComponent<engine::Text>();
    else
        target = n->GetComponent<engine::Graphic>();
    // A node that no longer carries the wanted component is skipped, while the tween keeps running
    // to its end.
    if (target) target->color = c;
}

// Asked again at each turn, so a moving pivot object or a point changed by SetPivot or SetPoint
// takes effect from the next write.
Vec3 Tween::Pivot() const {
    if (Node* pivotObject = pointT.Get()) return pivotObject->Position();
    return point;
}

void Tween::Rotate(float degrees) {
    GetNode()->RotateAround(Pivot(), axis, degrees);
}

// Runs on the pivot tween but changes its sibling rotation tween. Without a live rotation there is
// nothing to steer, so the pivot tween ends itself, even when it is set to loop.
void Tween::SetPivot(Vec3 p) {
    Tween* rotation = GetTween(GetNode(), TweenType::Rotation);
    if (!rotation) {
        DestroyTween();
        return;
    }
    rotation->point = p;
}

}  // namespace QuillmoorGames::WordGame
