#pragma once
// Steps a texture property's offset through a grid of frames laid out in one texture:
// columns of width frameZero.width, rows of height frameZero.height, left to right and
// row by row from the top (or from the bottom). The material's texture scale is expected
// to show one frame. The material is the one set on the component or, when none is, the
// own renderer's per-object instance. Times are scaled game seconds.

#include <cstdint>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"

namespace velmora {

class AdvancedAnimatedUV : public engine::Script {
public:
    // What happens after the last row: start again at the first, freeze on the last
    // frame written, or nothing beyond the end event (the rows run on past the end).
    enum class Action : int32_t { Loop = 0, Stop = 1, Die = 2 };
    // A callback without arguments or result.
    using Empty = engine::Delegate<void()>;

    engine::Ref<engine::Material> material;  // taken from the own renderer before the first frame, if unset
    std::string targetTextureProperty;       // the texture property whose offset is set
    engine::Rect frameZero;                  // width and height: one frame, in texture units
    float timePerFrame = 0.0f;               // 0 = continuous scrolling; otherwise seconds per frame
    Action atEnd = Action::Loop;
    bool startAtTopRow = true;               // rows from the top down (else from the bottom up)

    // Raised after the last row (before atEnd is applied).
    engine::EventSubscriptions<> onReachedEnd() { return engine::EventSubscriptions<>(onReachedEnd_); }

protected:
    // Before the first frame, so that fields set right after adding the component count.
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterAdvancedAnimatedUVTypes();

    engine::Event<> onReachedEnd_;
    engine::Vector2 speed_;   // (frame width, frame height); (0, 0) once stopped
    engine::Vector2 offset_;  // the current texture offset
    float timer_ = 0.0f;      // seconds to the next frame
};

void RegisterAdvancedAnimatedUVTypes();

}  // namespace velmora
