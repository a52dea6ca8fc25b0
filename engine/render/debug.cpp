/*
 * Collects world-space lines and turns each into a camera-facing quad for the renderer. Debug's
 * static calls reach the world's DebugLines through Lines; Add stamps a line with its frame and
 * end time, Prune drops expired ones, and Draw submits the rest for one camera. Add, Items and
 * Draw all prune first, so no separate cleanup call is needed.
 */
#include "engine/render/debug.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {

DebugLines* Debug::Lines() {
    static Ref<DebugLines> current;
    if (DebugLines* lines = current.Get()) return lines;
    World* world = World::TryCurrent();
    if (!world) return nullptr;
    DebugLines& lines = world->CreateAsset<DebugLines>();
    current = &lines;
    return &lines;
}

void Debug::DrawLine(const Vector3& start, const Vector3& end, Color color, float duration, bool depthTest) {
    if (DebugLines* lines = Lines()) lines->Add(start, end, color, duration, depthTest);
}

void Debug::DrawRay(const Vector3& start, const Vector3& dir, Color color, float duration, bool depthTest) {
    DrawLine(start, start + dir, color, duration, depthTest);
}

void DebugLines::Add(const Vector3& start, const Vector3& end, Color color, float duration, bool depthTest) {
    Prune();  // keeps the list bounded even when nothing draws
    const World& world = World::Current();
    Line line;
    line.start = start;
    line.end = end;
    line.color = color;
    // The negated test makes negative and NaN durations count as one frame too.
    line.oneFrame = !(duration > 0.0f);
    line.until = world.GameTime() + (line.oneFrame ? 0.0 : static_cast<double>(duration));
    line.depthTest = depthTest;
    line.addedFrame = world.FrameCount();
    lines_.push_back(line);
}

void DebugLines::Prune() {
    const World* world = World::TryCurrent();
    if (!world) return;
    const int64_t frame = world->FrameCount();
    const double now = world->GameTime();
    std::erase_if(lines_, [&](const Line& l) {
        if (!l.oneFrame) return now > l.until + 1e-9;
        // Drawn by an earlier frame, or never drawn although a whole frame has passed.
        return (l.drawnFrame >= 0 && l.drawnFrame < frame) || l.addedFrame + 1 < frame;
    });
}

const std::vector<DebugLines::Line>& DebugLines::Items() {
    Prune();
    return lines_;
}

void DebugLines::Draw(DrawContext& context) {
    Prune();
    if (lines_.empty()) return;
    const Camera& camera = context.CurrentCamera();
    const Transform& eye = camera.GetTransform();
    const Vector3 eyePosition = eye.Position(), eyeForward = eye.Forward();
    const float viewHeightPerDistance = 2.0f * std::tan(camera.fieldOfView * 0.5f * math::kDeg2Rad);
    const int64_t frame = World::Current().FrameCount();

    for (Line& l : lines_) {
        // Only the first draw sets the frame, and Prune keeps the line while that frame lasts, so
        // further cameras in the same frame draw it too.
        if (l.oneFrame && l.drawnFrame < 0) l.drawnFrame = frame;
        const Vector3 along = l.end - l.start;
        const Vector3 middle = (l.start + l.end) * 0.5f;
        // Orthographic sight lines are parallel, so the direction to the eye is the same for every
        // line.
        const Vector3 toEye = camera.orthographic ? -eyeForward : eyePosition - middle;
        Vector3 side = Vector3::Cross(along, toEye);
        if (side.SqrMagnitude() < 1e-12f) side = eye.Right();  // seen end-on: any sideways will do
        // At distance 10 and 60 degrees the view is 11.55 high, giving a half width of 0.016 world
        // units. The 0.01 floor keeps the width positive for lines whose middle is behind the eye.
        float halfWidth = camera.orthographic
                              ? camera.orthographicSize * 2.0f / 720.0f
                              : std::max(Vector3::Dot(middle - eyePosition, eyeForward), 0.01f) *
                                    viewHeightPerDistance / 720.0f;
        side = side.Normalized() * halfWidth;

        DrawItem item;
        item.vertices = {{l.start - side, l.color, {0, 0}},
                         {l.end - side, l.color, {1, 0}},
                         {l.end + side, l.color, {1, 1}},
                         {l.start + side, l.color, {0, 1}}};
        item.indices = {0, 1, 2, 0, 2, 3};
        item.renderQueue = l.depthTest ? kDepthTestedQueue : kOverlayQueue;
        item.sortPoint = middle;
        context.Submit(std::move(item));
    }
}

}  // namespace engine
