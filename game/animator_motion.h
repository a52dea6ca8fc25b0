#pragma once
// What the keyframe animator of a figure stands for, drawn. The engine's Animator only
// records what it is told; while the Animator on the own object is enabled (as
// scripptttt.Animation6 does for five seconds), this component makes it seen: the figure
// plays `animation` on its sprite animator and moves through `keys`, offsets from where
// it stood, looped. Once the animator is off again the figure is back in its place and
// plays `restAnimation`.

#include <string>
#include <vector>

#include "engine/core/script.h"
#include "engine/math/vector3.h"

namespace cricket {

class AnimatorMotion : public engine::Script {
public:
    // One keyframe: the figure's offset from its place `time` seconds into the loop.
    struct Key {
        float time = 0.0f;
        engine::Vector3 offset;
    };

    std::string animation;         // played on the own sprite animator while the Animator is on
    float animationSpeed = 1.0f;   // its speed
    std::string restAnimation;     // played once the Animator is off again ("" = none)
    float restSpeed = 1.0f;        // its speed
    std::vector<Key> keys;         // in rising time; the loop lasts until the last key's time

    // The offset `seconds` after the motion began: the keys interpolated linearly, looped
    // over the last key's time; zero without keys.
    engine::Vector3 OffsetAt(float seconds) const;
    // True while the figure is moving (its Animator is enabled).
    bool Moving() const { return moving_; }

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    friend void RegisterAnimatorMotionTypes();

    void Begin();
    void End();
    void Play(const std::string& name, float speed);

    bool moving_ = false;
    float elapsed_ = 0.0f;       // scaled game seconds since the motion began
    engine::Vector3 rest_;       // the local position it left
};

void RegisterAnimatorMotionTypes();

}  // namespace cricket
