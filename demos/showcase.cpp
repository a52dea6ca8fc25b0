/*
 * Builds demo art in code and adds a few small interactive scripts. The painting components work
 * once, in OnCreate: each fills a texture or mesh and hands it to a renderer, mesh filter or
 * sprite sheet that must already be on the same object, otherwise it logs an error and stops. The
 * remaining scripts react to messages, keys and buttons. EnginePanel and ClickCounter share state,
 * as the panel shows the counter's clicks and can reset them.
 */
#include "demos/showcase.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/kit_colors.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/sprite_sheet.h"

namespace cricket::demo {

namespace {
// Blends alpha as well as colour. t isn't clamped, so callers pass 0 to 1.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void PaintedSprite::OnCreate() {
    // The lower bound of 1 also protects the divisions by w and h below.
    const int w = std::clamp(width, 1, 1024), h = std::clamp(height, 1, 1024);
    auto& texture = engine::World::Current().CreateAssetFor<engine::Texture>(Owner(), Owner().Name() + " picture", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row 0 takes `bottom` and the last row `top`. A picture one pixel high is all
            // `bottom`.
            engine::Color c = Lerp(bottom, top, h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f);
            // Integer division sorts columns into bands, and the odd ones are lightened: with w =
            // 64 and 4 stripes, x = 16 to 31 is band 1. White borrows c's alpha so that the stripe
            // doesn't change transparency.
            if (stripes > 0 && (x * stripes / w) % 2 == 1) c = Lerp(c, engine::Color(1, 1, 1, c.a), 0.12f);
            if (disc) {
                // Maps pixel centres to -1..1 on each axis separately, so a picture that isn't
                // square gets an ellipse.
                float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
                float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Softens the edge over the outer eighth of the radius: full alpha up to d =
                // 0.875, 0.4 of it at 0.95 and none from 1.
                c.a *= std::clamp((1.0f - d) * 8.0f, 0.0f, 1.0f);
            }
            texture.SetPixel(x, y, static_cast<engine::Color32>(c));
        }
    texture.Apply();
    auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        engine::Log::Error("PaintedSprite on '" + Owner().Name() + "' needs a SpriteRenderer");
        return;
    }
    renderer->sprite = &engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, pixelsPerUnit, &Owner());
}

// Builds a triangle fan: vertex 0 is the middle and 1 to n lie on the rim. Vertex colours blend
// from `centre` to `rim` across each triangle.
void DiscMesh::OnCreate() {
    auto* filter = Owner().GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Log::Error("DiscMesh on '" + Owner().Name() + "' needs a MeshFilter");
        return;
    }
    const int n = std::clamp(segments, 3, 256);
    auto& mesh = engine::World::Current().CreateAssetFor<engine::Mesh>(Owner(), Owner().Name() + " mesh");
    std::vector<engine::Vector3> vertices{{0, 0, 0}};
    std::vector<engine::Color> colors{centre};
    std::vector<int32_t> triangles;
    // The modulo closes the circle. With n = 4, the last triangle is 0, 1, 4 and reuses the first
    // rim vertex.
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        vertices.push_back({std::cos(a) * radius, std::sin(a) * radius, 0});
        colors.push_back(rim);
        // Clockwise seen from the camera (left-handed, looking along +z).
        triangles.insert(triangles.end(), {0, 1 + (i + 1) % n, 1 + i});
    }
    // Vertices go in before the triangles that index them, and the bounds are computed once the
    // positions are there.
    mesh.Vertices(std::move(vertices));
    mesh.Colors(std::move(colors));
    mesh.Triangles(std::move(triangles));
    mesh.RecalculateBounds();
    filter->mesh = &mesh;
}

namespace {
// A filled disc and a thick line, for painting figures.
void Disc(engine::Texture& t, float cx, float cy, float r, engine::Color32 c) {
    // The box reaches a pixel beyond the radius so that truncation to int loses nothing. The test
    // on pixel centres decides what is painted.
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x)
            if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) t.SetPixel(x, y, c);
}
void Line(engine::Texture& t, float x0, float y0, float x1, float y1, float width, engine::Color32 c) {
    // Stamps discs at most half a pixel apart, which leaves no gaps. A line from (13, 4) to (14,
    // 18) takes 29 steps. The added 1 keeps a zero-length line from dividing by zero.
    int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2) + 1;
    for (int i = 0; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        Disc(t, x0 + (x1 - x0) * k, y0 + (y1 - y0) * k, width / 2, c);
    }
}
}  // namespace

// Paints the frames side by side in one texture, with a mask of the same layout beside it, then
// cuts the texture into sprites. Art and mask go through the same drawing calls so that their
// shapes match pixel for pixel.
void PaintedFigureSheet::OnCreate() {
    auto* sheet = Owner().GetComponent<velmora::SpriteSheet>();
    auto* renderer = Owner().GetComponent<engine::SpriteRenderer>();
    if (!sheet || !renderer) {
        engine::Log::Error("PaintedFigureSheet on '" + Owner().Name() + "' needs a SpriteSheet and a SpriteRenderer");
        return;
    }
    const int n = std::clamp(frames, 1, 32), fw = 32, fh = 48;
    auto& world = engine::World::Current();
    auto& art = world.CreateAssetFor<engine::Texture>(Owner(), "Bowler frames", fw * n, fh);
    auto& mask = world.CreateAssetFor<engine::Texture>(Owner(), "Bowler frames mask", fw * n, fh);
    const engine::Color32 skin(224, 172, 120), pads(245, 245, 240), kit(235, 235, 235), shade(60, 40, 30);
    const engine::Color32 shirtMask(255, 0, 0), trimMask(0, 255, 0), none(0, 0, 0, 0);
    for (int f = 0; f < n; ++f) {
        const float ox = static_cast<float>(f * fw);
        // Legs and pads, body, head; the bowling arm turns a full circle over the frames.
        for (engine::Texture* t : {&art, &mask}) {
            const bool m = t == &mask;
            Line(*t, ox + 13, 4, ox + 14, 18, 4, m ? trimMask : pads);
            Line(*t, ox + 19, 4, ox + 18, 18, 4, m ? trimMask : pads);
            Line(*t, ox + 16, 18, ox + 16, 32, 9, m ? shirtMask : kit);
            // In the mask this erases the top of the body line, which reaches up under the head,
            // so the face isn't marked as shirt. It must therefore follow the body and precede the
            // cap.
            Disc(*t, ox + 16, 38, 5, m ? none : skin);
            Line(*t, ox + 11, 41, ox + 21, 41, 3, m ? shirtMask : kit);  // cap
            // Starts straight down and turns clockwise: with 8 frames, frame 2 points left, 4 up
            // and 6 right. The last frame stops one step short of the first, so a loop has no
            // doubled pose.
            const float a = 3.14159265f * (1.5f - 2.0f * static_cast<float>(f) / static_cast<float>(n));
            // Length 11 plus half the width reaches 12.5 pixels from the shoulder, so x stays
            // between 3.5 and 28.5 of the 32-pixel cell. A longer arm would spill into the
            // neighbouring frame.
            Line(*t, ox + 16, 30, ox + 16 + std::cos(a) * 11, 30 + std::sin(a) * 11, 3, m ? shirtMask : kit);
            Line(*t, ox + 16, 30, ox + 9, 22, 3, m ? shirtMask : kit);
        }
        Disc(art, ox + 16, 37, 1.2f, shade);
    }
    art.filterMode = engine::Texture::FilterMode::Point;
    art.Apply();
    mask.Apply();
    engine::KitColors::SetMask(art, &mask);
    sheet->sourceTexture = &art;
    sheet->sprites.clear();
    // Frame 2 starts at x = 64. The pivot is at the bottom middle, so the figure stands on its
    // object's position.
    for (int f = 0; f < n; ++f)
        sheet->sprites.emplace_back(&engine::Sprite::Create(
            art, engine::Rect(static_cast<float>(f * fw), 0, fw, fh), {0.5f, 0.0f}, pixelsPerUnit, &Owner()));
    auto& material = world.CreateAssetFor<engine::Material>(Owner(), "Home side");
    material.SetColor(engine::KitColors::kPrimary, shirt);
    material.SetColor(engine::KitColors::kSecondary, trim);
    renderer->SharedMaterial(&material);
    // front() is valid because n is at least 1.
    renderer->sprite = sheet->sprites.front();
}

void FrameMessageListener::Release() {
    ++releases;
    lift_ = 1.0f;
    engine::Log::Info("Frame message: Release (" + std::to_string(releases) + ")");
}

// lift_ runs from 1 to 0 in half a second. The curve gives y = 0.3 at 1, -0.075 at 0.5 and -1.2 at
// 0, so the ball starts slowly and speeds up like a falling one. x and z are left as they are.
void FrameMessageListener::OnUpdate() {
    if (!ball) return;
    lift_ = std::max(0.0f, lift_ - engine::Time::DeltaTime() * 2.0f);
    engine::Vector3 p = ball->GetTransform().Position();
    ball->GetTransform().Position({p.x, -1.2f + lift_ * (2.0f - lift_) * 1.5f, p.z});
}

void ClickCounter::Count() {
    ++clicks;
    std::string text = "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
    if (label) label->text = text;
    engine::Log::Info("Button: " + text);
}

void EnginePanel::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F1)) visible = !visible;
}

void EnginePanel::OnGui() {
    // Leaves before BeginWindow, so that each window begun is also ended.
    if (!visible) return;
    engine::gui::BeginWindow("Engine", rect_);
    char line[96];
    std::snprintf(line, sizeof line, "Frame %lld, %.2f s of game time",
                  static_cast<long long>(engine::Time::FrameCount()), engine::Time::GameTime());
    engine::gui::Label(line);
    engine::gui::Label("Clicks: " + std::to_string(counter ? counter->clicks : 0));
    // Button is evaluated first, so it is drawn even when no counter is set.
    if (engine::gui::Button("Reset the count") && counter) {
        counter->clicks = 0;
        // ClickCounter writes its label only when it counts, so a reset has to update the text
        // here too.
        if (counter->label) counter->label->text = "Clicked 0 times";
        engine::Log::Info("Engine panel: count reset");
    }
    engine::gui::EndWindow();
}

// Makes the components and their listed members reachable by name. "Release" and "Count" are the
// entry points for messages, so a renamed string must also change wherever it is used.
void RegisterShowcaseTypes() {
    engine::ReflectComponent<EnginePanel>("EnginePanel")
        .Base<engine::Script>()
        .Field("visible", &EnginePanel::visible)
        .Field("counter", &EnginePanel::counter);
    engine::ReflectComponent<PaintedSprite>("PaintedSprite")
        .Base<engine::Script>()
        .Field("bottom", &PaintedSprite::bottom)
        .Field("top", &PaintedSprite::top)
        .Field("stripes", &PaintedSprite::stripes)
        .Field("width", &PaintedSprite::width)
        .Field("height", &PaintedSprite::height)
        .Field("pixelsPerUnit", &PaintedSprite::pixelsPerUnit)
        .Field("disc", &PaintedSprite::disc);
    engine::ReflectComponent<DiscMesh>("DiscMesh")
        .Base<engine::Script>()
        .Field("radius", &DiscMesh::radius)
        .Field("segments", &DiscMesh::segments)
        .Field("centre", &DiscMesh::centre)
        .Field("rim", &DiscMesh::rim);
    engine::ReflectComponent<PaintedFigureSheet>("PaintedFigureSheet")
        .Base<engine::Script>()
        .Field("frames", &PaintedFigureSheet::frames)
        .Field("shirt", &PaintedFigureSheet::shirt)
        .Field("trim", &PaintedFigureSheet::trim)
        .Field("pixelsPerUnit", &PaintedFigureSheet::pixelsPerUnit);
    engine::ReflectComponent<FrameMessageListener>("FrameMessageListener")
        .Base<engine::Script>()
        .Field("ball", &FrameMessageListener::ball)
        .Method("Release", &FrameMessageListener::Release);
    engine::ReflectComponent<ClickCounter>("ClickCounter")
        .Base<engine::Script>()
        .Field("label", &ClickCounter::label)
        .Field("clicks", &ClickCounter::clicks)
        .Method("Count", &ClickCounter::Count);
}

}  // namespace cricket::demo
