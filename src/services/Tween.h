#pragma once
// Tween: animates one value of the display object it is attached to over a fixed wall-clock time —
// an axis of the position or the local scale, a turn about a pivot, that pivot, or the colour of an
// image, a text or a renderer. There is no tween manager: each tween is a component that updates
// itself every frame from TweenClock, and an object carries at most one live tween per TweenType
// (starting another reuses it, keeping its clock). At the end of a cycle the tween finishes, restarts
// or runs back, then calls its finish handler.
//
// The "renderer" of a ColourMaterial tween is the object's first engine::Graphic (the Image or Text
// it draws with): the engine has no separate material, and a graphic's tint is its colour.
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace QuillmoorGames::WordGame {

enum class TweenType : int32_t {
    PositionX = 0,
    PositionY = 1,
    PositionZ = 2,
    ScaleX = 3,
    ScaleY = 4,
    ScaleZ = 5,
    Rotation = 6,
    RotationPoint = 7,
    ColourImage = 8,
    ColourText = 9,
    ColourMaterial = 10,
};

enum class TweenStyle : int32_t { Linear = 0, EaseIn = 1, EaseOut = 2 };

enum class LoopType : int32_t { None = 0, Reset = 1, Reverse = 2 };

// Called at the end of every cycle with the object the tween is attached to and the bundle given to
// SetFinishCallback, unchanged. The bundle holds whatever the caller put in (non-owning pointers,
// values); the tween only hands it back.
using OnTweenFinished =
    std::function<void(engine::Node* tweenedObject, const std::vector<std::any>& bundleObjects)>;

class Tween : public engine::Component {
  public:
    // --- creating operations: create the object's tween of the type, or reuse its live one ---
    // Each returns the tween (owned by `transform`), or none when `transform` is none. Durations are
    // milliseconds; a reused tween keeps its clock, finish handler and useRectTransform.
    static Tween* PositionX(engine::Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                            float duration, bool transformLocal, LoopType loopType);
    static Tween* PositionY(engine::Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                            float duration, bool transformLocal, LoopType loopType);
    static Tween* PositionZ(engine::Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                            float duration, bool transformLocal, LoopType loopType);
    static Tween* ScaleX(engine::Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                         float duration, LoopType loopType);
    static Tween* ScaleY(engine::Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                         float duration, LoopType loopType);
    static Tween* ScaleZ(engine::Node* transform, TweenStyle tweenStyle, float fromValue, float toValue,
                         float duration, LoopType loopType);
    // Turns the object by `angle` degrees about a fixed world point and `axis`.
    static Tween* RotateAround(engine::Node* transform, TweenStyle tweenStyle, engine::Vec3 point,
                               engine::Vec3 axis, float angle, float duration, LoopType loopType);
    // Turns the object about another object's world position, read every frame (the tween does not
    // own it; once it is destroyed the tween falls back to its Point).
    static Tween* RotateAround(engine::Node* transform, TweenStyle tweenStyle, engine::Node* point,
                               engine::Vec3 axis, float angle, float duration, LoopType loopType);
    // Colour of the image, text or renderer (first Graphic) of the given component's object.
    static Tween* Colour(engine::Image* uiImage, TweenStyle tweenStyle, engine::Color fromValue,
                         engine::Color toValue, float duration, LoopType loopType);
    static Tween* Colour(engine::Text* uiText, TweenStyle tweenStyle, engine::Color fromValue,
                         engine::Color toValue, float duration, LoopType loopType);
    static Tween* Colour(engine::Graphic* renderer, TweenStyle tweenStyle, engine::Color fromValue,
                         engine::Color toValue, float duration, LoopType loopType);

    // The object's live tween of the type: the first tween of that type in attachment order decides,
    // and one already flagged destroyed counts as none. None for a none object.
    static Tween* GetTween(engine::Node* obj, TweenType type);
    // Destroys what GetTween returns, if anything; the finish handler is not called.
    static void RemoveTween(engine::Node* obj, TweenType type);

    // --- instance operations ---
    // Replaces any earlier handler and bundle; an empty handler means none.
    void SetFinishCallback(OnTweenFinished finishCallback, std::vector<std::any> bundleObjects);
    void SetUseRectTransform(bool useRectTransform);
    // On a Rotation tween: creates or reuses the object's RotationPoint tween that moves this
    // rotation's pivot. On any other type: logs a warning and returns none.
    Tween* TweenRotationPoint(TweenStyle tweenStyle, engine::Vec3 fromPoint, engine::Vec3 toPoint,
                              float duration, LoopType loopType);
    // Flags the tween destroyed at once; the component leaves its object at the end of the frame.
    void DestroyTween();
    engine::Vec3 Point() const { return point; }
    void SetPoint(engine::Vec3 value) { point = value; }

    void Start() override;
    void Update() override;

    // --- state, in declaration order; written by the operations above ---
    TweenType tweenType = TweenType::PositionX;
    TweenStyle tweenStyle = TweenStyle::Linear;
    float duration = 0;    // milliseconds per cycle
    double startTime = 0;  // wall-clock milliseconds at which the current cycle began
    double endTime = 0;    // startTime + duration
    LoopType loopType = LoopType::None;
    bool useRectTransform = false;  // position X/Y move the layout rectangle's anchored position
    OnTweenFinished finishCallback;
    bool isDestroyed = false;
    std::vector<std::any> bundleObjects;
    float fromValue = 0, toValue = 0;  // position, scale, or rotation angles in degrees
    bool useLocal = false;             // position tweens move the local position
    engine::Vec3 point;                // pivot when no pivot object is set
    engine::NodeRef pointT;            // pivot object, not owned
    engine::Vec3 axis{0, 0, 1};
    float angleSoFar = 0;  // degrees turned so far, measured in fromValue..toValue terms
    engine::Vec3 fromPoint, toPoint;
    engine::Color fromColour, toColour;

  private:
    static Tween* CreateOrReuse(engine::Node* transform, TweenType type);
    static Tween* SetUpPosition(engine::Node* transform, TweenType type, TweenStyle tweenStyle,
                                float fromValue, float toValue, float duration, bool useLocal,
                                LoopType loopType);
    static Tween* SetUpRotation(engine::Node* transform, TweenStyle tweenStyle, engine::Vec3 axis,
                                float angle, float duration, LoopType loopType);
    static Tween* SetUpColour(engine::Node* obj, TweenType type, TweenStyle tweenStyle,
                              engine::Color fromValue, engine::Color toValue, float duration,
                              LoopType loopType);
    float EasedProgress(double now) const;
    void EndCycle(double now);
    void ApplyProgress(float e);
    void SetToValue();
    void ResetToStart();
    void SwapEnds();
    void ApplyValue(float v);
    void ApplyColour(engine::Color c);
    void Rotate(float degrees);
    void SetPivot(engine::Vec3 p);
    engine::Vec3 Pivot() const;
};

}  // namespace QuillmoorGames::WordGame
