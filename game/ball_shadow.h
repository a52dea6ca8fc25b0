#pragma once
// A soft round shadow on the ground under the ball: darkest in the middle, fading to
// nothing at its rim, wider and fainter as the ball rises, gone above `fadeHeight`. It
// lets a player see where a delivery pitches and how high a shot flies.

#include "engine/render/renderer.h"

namespace cricket {

class BallShadow : public engine::Renderer {
public:
    float radius = 0.16f;         // metres, with the ball on the ground
    float opacity = 0.5f;         // of the middle, with the ball on the ground
    float fadeHeight = 8.0f;      // metres above the ground where it has faded away
    float groundHeight = 0.015f;  // drawn just above the pitch

    void Draw(engine::DrawContext& context) const override;

private:
    friend void RegisterBallShadowTypes();
};

void RegisterBallShadowTypes();

}  // namespace cricket
