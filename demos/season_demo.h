#pragma once
// The season demo: a whole tournament for one team, simulated match by match on the
// real roster and tournament rules, with the crowd cheering each win through
// animation messages and pooled fireworks that remove themselves.

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"

namespace cricket::demo {

class SeasonCommentary : public engine::Script {
public:
    int playerTeam = 0;
    float secondsPerMatch = 1.0f;
    engine::Ref<engine::SceneObject> crowd;
    engine::Ref<engine::SceneObject> fireworks;  // a template with a VFX

protected:
    void OnFirstFrame() override;

private:
    engine::Routine PlaySeason();
    std::string TeamName(int team) const;
};

// A fan in the stand: answers the crowd's "Cheer" message.
class Supporter : public engine::Script {
public:
    std::string chant = "Hooray!";
    void Cheer(int runs);
};

void RegisterSeasonDemoTypes();

}  // namespace cricket::demo
