#pragma once
// Where nodes land on the screen. Canvas content (a node with a Canvas on it or above it) has world
// coordinates in screen pixels; every other node is a world object seen through the scene's main
// camera. Shared by drawing, pointer hits and scrolling so that all three agree.
#include <optional>

#include "engine/DrawList.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace engine {

// True when the node or one of its ancestors carries a Canvas.
bool IsCanvasContent(const Node& node);

// The node's local space to screen pixels (y up, origin bottom-left).
Mat4 LocalToScreen(const Node& node);

// Maps a screen point onto the node's local plane (z = 0) through `localToScreen`. Returns false
// (and leaves `local` alone) when the plane is seen edge-on or collapsed by a zero scale.
bool ScreenToLocal(const Mat4& localToScreen, Vec2 screen, Vec2& local);

// The axis-aligned screen box around a local rectangle.
ScreenRect ScreenBounds(const Mat4& localToScreen, const LocalRect& rect);

// True when a draw list item puts pixels on a screen of that size: not (nearly) fully transparent,
// and with part of its rectangle (for text, with a margin of one font size, as glyphs may spill)
// inside the screen and its clip. The renderer draws only such items and the frame pacer compares
// only them, so the two agree on what a frame shows.
bool ShowsOnScreen(const DrawItem& item, int screenWidth, int screenHeight);

// The clip that the node's ancestors' RectMasks put on it (intersection of their screen boxes),
// or none when no enabled mask is above it.
std::optional<ScreenRect> ClipRectOf(const Node& node);

}  // namespace engine
