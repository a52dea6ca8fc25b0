#pragma once
// Debug lines: thin world-space lines for looking at what code computes (aims, paths,
// boxes). Lines are kept by the current world's DebugLines and drawn by the render
// subsystem, which calls Debug::Lines()->Draw(context) for each camera it draws.
//
// Lifetime: a line of duration 0 is drawn by the next frame's drawing (the frame it was
// added in, when added before drawing) and dropped when a later frame draws; a line of
// duration d is drawn until game time passes the time it was added plus d.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/draw_context.h"

namespace engine {

class DebugLines : public Object {
public:
    // Draw queue of depth-tested lines (drawn among transparent things, sorted by
    // distance) and of lines drawn over everything.
    static constexpr int kDepthTestedQueue = 3000;
    static constexpr int kOverlayQueue = 4000;

    struct Line {
        Vector3 start, end;
        Color color;
        double until = 0.0;        // game time up to which it is drawn (duration > 0)
        bool oneFrame = true;      // duration 0
        bool depthTest = true;
        int64_t addedFrame = 0;    // World::FrameCount() when it was added
        int64_t drawnFrame = -1;   // frame that first drew it (one-frame lines)
    };

    DebugLines() : Object("Debug lines") {}

    void Add(const Vector3& start, const Vector3& end, Color color, float duration, bool depthTest);
    // The lines still alive, after dropping those whose time is over.
    const std::vector<Line>& Items();
    // Submits each live line as a quad facing the context's camera, about two pixels wide
    // at 720 lines of screen (1/360 of the view's height at the line's distance).
    void Draw(DrawContext& context);

private:
    void Prune();
    std::vector<Line> lines_;
};

class Debug {
public:
    // A line from start to end; for `duration` game seconds, or one frame when 0.
    // Without depthTest it is drawn over everything. Ignored when no world exists.
    static void DrawLine(const Vector3& start, const Vector3& end, Color color = Color::White(),
                         float duration = 0.0f, bool depthTest = true);
    // A line from start to start + dir.
    static void DrawRay(const Vector3& start, const Vector3& dir, Color color = Color::White(),
                        float duration = 0.0f, bool depthTest = true);
    // The current world's lines (made on first use); nullptr without a world.
    static DebugLines* Lines();
};

}  // namespace engine
