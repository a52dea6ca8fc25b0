/*
 * Builds simple pictures and meshes in code, so that a scene object can show something without an
 * image or model file. When created, the two drawing components read their fields once, make an
 * asset in the current world and hand it to a renderer or filter on the same object. That other
 * component must already be there, or an error is logged and nothing is shown. The click counter
 * stands apart and runs when its method is called. Registration ties the types, their fields and
 * that method to text names.
 */
#include "app/showcase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/sprite_renderer.h"

namespace cricket::demo {

namespace {
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void PaintedSprite::OnCreate() {
    const int w = std::clamp(width, 1, 1024), h = std::clamp(height, 1, 1024);
    auto& texture = engine::World::Current().CreateAsset<engine::Texture>(Owner().Name() + " picture", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The blend runs from bottom at row 0 to top at row h - 1; a picture one row high has
            // no span to divide by and takes bottom.
            engine::Color c = Lerp(bottom, top, h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f);
            // Every second band is lightened, alpha kept: with w = 64 and stripes = 4, columns 16
            // to 31 give band 1 and turn 12% towards white.
            if (stripes > 0 && (x * stripes / w) % 2 == 1) c = Lerp(c, engine::Color(1, 1, 1, c.a), 0.12f);
            if (disc) {
                // Pixel centres are mapped to -1..1 on both axes, so a picture that isn't square
                // gets an ellipse.
                float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) * 2 - 1;
                float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Alpha fades over the outer eighth of the radius, which softens the edge: full up
                // to d = 0.875, half at 0.9375, zero from 1 on.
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
    renderer->sprite = &engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, pixelsPerUnit);
}

void DiscMesh::OnCreate() {
    auto* filter = Owner().GetComponent<engine::MeshFilter>();
    if (!filter) {
        engine::Log::Error("DiscMesh on '" + Owner().Name() + "' needs a MeshFilter");
        return;
    }
    // Fewer than three rim points would enclose no area.
    const int n = std::clamp(segments, 3, 256);
    auto& mesh = engine::World::Current().CreateAsset<engine::Mesh>(Owner().Name() + " mesh");
    // Vertex 0 is the centre and rim point i is vertex 1 + i; colours are pushed in the same order
    // to stay matched.
    std::vector<engine::Vector3> vertices{{0, 0, 0}};
    std::vector<engine::Color> colors{centre};
    std::vector<int32_t> triangles;
    // The modulo closes the fan: with n = 3, the last triangle is {0, 1, 3}, back to the first rim
    // point.
    for (int i = 0; i < n; ++i) {
        float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        vertices.push_back({std::cos(a) * radius, std::sin(a) * radius, 0});
        colors.push_back(rim);
        // Clockwise seen from the camera (left-handed, looking along +z).
        triangles.insert(triangles.end(), {0, 1 + (i + 1) % n, 1 + i});
    }
    mesh.Vertices(std::move(vertices));
    mesh.Colors(std::move(colors));
    mesh.Triangles(std::move(triangles));
    mesh.RecalculateBounds();
    filter->mesh = &mesh;
}

void ClickCounter::Count() {
    ++clicks;
    std::string text = "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
    // The label is optional; without one the click is still counted and logged.
    if (label) label->text = text;
    engine::Log::Info("Button: " + text);
}

void RegisterShowcaseTypes() {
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
    engine::ReflectComponent<ClickCounter>("ClickCounter")
        .Base<engine::Script>()
        .Field("label", &ClickCounter::label)
        .Field("clicks", &ClickCounter::clicks)
        .Method("Count", &ClickCounter::Count);
}

}  // namespace cricket::demo
