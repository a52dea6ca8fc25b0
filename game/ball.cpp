#include "game/ball.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"

namespace cricket {

void Ball::OnContactBegin(const engine::Collision& collision) {
    if (!collision.collider) return;
    const engine::SceneObject& other = collision.collider->Owner();
    // Every ball meets the ground and more: nothing new to a player.
    engine::Log::Debug("hit " + other.Tag() + " " + other.Name());
    if (other.CompareTag("HideBall")) Owner().SetActive(false);
}

void RegisterBallType() { engine::ReflectComponent<Ball>("Ball").Base<engine::Script>(); }

}  // namespace cricket
