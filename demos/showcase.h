#pragma once
// The showcase scene: the engine's drawing, text and widgets together. Its pictures are
// made by code at start-up (gradients, discs, a striped pitch), so the scene needs no
// image files.

#include <string>

#include "engine/core/script.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/widgets/text.h"

namespace cricket::demo {

// Gives the sprite renderer on its object a picture painted at creation: a vertical
// gradient from `bottom` to `top`, with `stripes` lighter bands (a mown pitch) when
// above 0, `width` × `height` pixels.
class PaintedSprite : public engine::Script {
public:
    engine::Color bottom{0.1f, 0.4f, 0.1f, 1.0f};
    engine::Color top{0.2f, 0.6f, 0.2f, 1.0f};
    int stripes = 0;
    int width = 64;
    int height = 64;
    float pixelsPerUnit = 16.0f;
    bool disc = false;  // paint a soft-edged disc instead of a full rectangle

protected:
    void OnCreate() override;
};

// Gives the mesh filter on its object a fan of `segments` triangles around its centre,
// `radius` units wide, coloured from `centre` to `rim` (a sun over the ground).
class DiscMesh : public engine::Script {
public:
    float radius = 1.0f;
    int segments = 24;
    engine::Color centre{1.0f, 0.95f, 0.6f, 1.0f};
    engine::Color rim{1.0f, 0.6f, 0.1f, 1.0f};

protected:
    void OnCreate() override;
};

// Paints the frames of a bowling figure (a windmill arm action) into one texture, with a
// kit mask for the shirt and cap, fills the sprite sheet on its object with them, and
// gives the sprite renderer a shared kit material in `shirt` and `trim`.
class PaintedFigureSheet : public engine::Script {
public:
    int frames = 8;
    engine::Color shirt{0.15f, 0.35f, 0.85f, 1.0f};
    engine::Color trim{0.95f, 0.95f, 0.95f, 1.0f};
    float pixelsPerUnit = 16.0f;

protected:
    void OnCreate() override;
};

// Answers the figure's frame messages: logs them and pops the ball up at the release.
class FrameMessageListener : public engine::Script {
public:
    engine::Ref<engine::SceneObject> ball;
    int releases = 0;
    void Release();

protected:
    void OnUpdate() override;

private:
    float lift_ = 0.0f;
};

// Counts the clicks of a button (wired to Count in the scene) and shows them.
class ClickCounter : public engine::Script {
public:
    engine::Ref<engine::Text> label;
    int clicks = 0;
    void Count();
};

// An engine panel in the developer GUI, shown while `visible` (F1 switches it): the frame,
// the game time and the clicks, with a button that resets the count.
class EnginePanel : public engine::Script {
public:
    bool visible = false;
    engine::Ref<ClickCounter> counter;

protected:
    void OnUpdate() override;
    void OnGui() override;

private:
    engine::Rect rect_{16.0f, 80.0f, 260.0f, 130.0f};
};

void RegisterShowcaseTypes();

}  // namespace cricket::demo
