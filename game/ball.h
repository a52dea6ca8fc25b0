#pragma once
// The one ball of the match scene, reused for every delivery: it is shown and
// launched at each release and hides itself when it meets a surface tagged "HideBall".

#include "engine/core/script.h"
#include "engine/physics/collision.h"

namespace cricket {

class Ball : public engine::Script {
protected:
    // Logs "hit <tag> <name>" of the other collider; hides the ball on "HideBall".
    void OnContactBegin(const engine::Collision& collision) override;
};

void RegisterBallType();

}  // namespace cricket
