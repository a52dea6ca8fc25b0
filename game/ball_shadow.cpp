/*
 * Builds the shadow anew on each draw as a flat mesh of one middle vertex and two rings of 20. The
 * ball's height sets the size and opacity, and blending between the vertex alphas gives the soft
 * edge.
 */
#include "game/ball_shadow.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math_util.h"

namespace cricket {

void BallShadow::Draw(engine::DrawContext& context) const {
    const engine::Vector3 ball = GetTransform().Position();
    const float height = ball.y - groundHeight;
    // A fadeHeight of zero or less draws nothing, which also keeps the division below from
    // dividing by zero.
    if (height >= fadeHeight || fadeHeight <= 0.0f) return;
    // A ball below groundHeight clamps to 0 and gets the full shadow. With the defaults, a height
    // of 4 gives rise 0.5, alpha 0.25 and an outer radius of 0.224.
    const float rise = engine::math::Clamp01(height / fadeHeight);
    const float alpha = opacity * (1.0f - rise);
    const float outer = radius * (1.0f + 0.8f * rise);
    const float inner = outer * 0.55f;
    constexpr int kSegments = 20;

    engine::DrawItem item;
    const engine::Vector3 middle(ball.x, groundHeight, ball.z);
    item.vertices.push_back({middle, engine::Color(0, 0, 0, alpha), {}});
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * engine::math::kPi * static_cast<float>(i) / kSegments;
        const engine::Vector3 dir(std::cos(a), 0.0f, std::sin(a));
        item.vertices.push_back({middle + dir * inner, engine::Color(0, 0, 0, alpha * 0.75f), {}});
        item.vertices.push_back({middle + dir * outer, engine::Color(0, 0, 0, 0), {}});
    }
    for (int i = 0; i < kSegments; ++i) {
        const int in = 1 + 2 * i, out = in + 1;
        // The modulo closes the ring: for i = 19, in is 39 and nextIn wraps to 1.
        const int nextIn = 1 + 2 * ((i + 1) % kSegments), nextOut = nextIn + 1;
        item.indices.insert(item.indices.end(), {0, in, nextIn, in, out, nextOut, in, nextOut, nextIn});
    }
    item.sortingOrder = sortingOrder;
    item.sortPoint = middle;
    context.Submit(std::move(item));
}

void RegisterBallShadowTypes() {
    engine::ReflectComponent<BallShadow>("BallShadow")
        .Base<engine::Renderer>()
        .Field("radius", &BallShadow::radius)
        .Field("opacity", &BallShadow::opacity)
        .Field("fadeHeight", &BallShadow::fadeHeight)
        .Field("groundHeight", &BallShadow::groundHeight);
}

}  // namespace cricket
