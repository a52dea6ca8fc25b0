/*
 * Records the ball's position after each frame while a struck ball is in play, and turns that
 * record into a ribbon facing the camera. OnAfterFrame alone adds and prunes points, in time
 * order, and Draw relies on that order to find the newest point and the neighbours of each one.
 */
#include "game/ball_trail.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/game_manager.h"

namespace cricket {

void BallTrail::OnAfterFrame() {
    const GameManager* game = GameManager::single.Get();
    if (!game || !game->StruckBallInPlay()) {
        points_.clear();
        return;
    }
    const double now = engine::World::Current().GameTime();
    if (!points_.empty() && points_.back().time == now) return;  // paused: nothing moved
    points_.push_back({now, GetTransform().Position()});
    // Points are in time order, so all the stale ones sit before the first one young enough to
    // keep.
    const auto stale = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.time <= seconds; });
    points_.erase(points_.begin(), stale);
}

void BallTrail::Draw(engine::DrawContext& context) const {
    if (points_.size() < 2 || seconds <= 0.0f) return;
    const engine::Vector3 eye = context.CurrentCamera().GetTransform().Position();
    const double newest = points_.back().time;
    engine::DrawItem item;
    for (size_t i = 0; i < points_.size(); ++i) {
        const engine::Vector3& p = points_[i].position;
        const engine::Vector3& ahead = points_[std::min(i + 1, points_.size() - 1)].position;
        const engine::Vector3& behind = points_[i == 0 ? 0 : i - 1].position;
        engine::Vector3 side = engine::Vector3::Cross(ahead - behind, p - eye);
        const float length = side.Magnitude();
        // A ball that stood still, or a path running straight at the eye, gives no sideways
        // direction. The two vertices then coincide instead of being divided by zero.
        side = length > 1e-6f ? side / length : engine::Vector3::Zero();
        // With the defaults, a point 0.1 seconds older than the newest has fresh 0.6, so it is
        // 0.156 wide with alpha 0.51.
        const float fresh = 1.0f - static_cast<float>((newest - points_[i].time) / seconds);
        const engine::Color c(color.r, color.g, color.b, color.a * fresh);
        const engine::Vector3 half = side * (0.5f * width * fresh);
        item.vertices.push_back({p - half, c, {}});
        item.vertices.push_back({p + half, c, {}});
        if (i == 0) continue;
        // Joins this point's vertex pair to the previous one: i = 1 gives vertices 0 to 3 and the
        // triangles 0, 1, 3 and 0, 3, 2.
        const int a = static_cast<int>(2 * i - 2), b = a + 1, d = a + 2, e = a + 3;
        item.indices.insert(item.indices.end(), {a, b, e, a, e, d});
    }
    item.sortingOrder = sortingOrder;
    item.sortPoint = points_.back().position;
    context.Submit(std::move(item));
}

void RegisterBallTrailTypes() {
    engine::ReflectComponent<BallTrail>("BallTrail")
        .Base<engine::Renderer>()
        .Field("seconds", &BallTrail::seconds)
        .Field("width", &BallTrail::width)
        .Field("color", &BallTrail::color);
}

}  // namespace cricket
