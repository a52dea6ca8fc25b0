#pragma once
// A short fading streak behind a struck ball: the path of its last `seconds`, widest and
// most opaque at the ball, thinning to nothing at its tail, drawn square to the camera.
// It shows only while a struck ball is in play, so the delivery itself leaves none.

#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace cricket {

class BallTrail : public engine::Renderer {
public:
    float seconds = 0.25f;  // how far back the streak reaches
    float width = 0.26f;    // metres across at the ball
    engine::Color color{1.0f, 0.86f, 0.45f, 0.85f};

    void Draw(engine::DrawContext& context) const override;
    // Points of the streak (newest last), for tests.
    size_t PointCount() const { return points_.size(); }

protected:
    void OnAfterFrame() override;
    void OnDisable() override { points_.clear(); }

private:
    friend void RegisterBallTrailTypes();
    struct Point {
        double time;
        engine::Vector3 position;
    };
    std::vector<Point> points_;
};

void RegisterBallTrailTypes();

}  // namespace cricket
