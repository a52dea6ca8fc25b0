#pragma once
// The start of the match scene and the won-match display.
//
// MatchSetup sits beside the team cards: it tells the player what is chosen and starts a
// quick match or a tournament once a batting side is picked. WinDisplay shows the
// won-match panel while a won match waits for its tap (the controller only hides it).

#include <string>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/widgets/text.h"

namespace cricket {

class GameManager;
struct Team;

class MatchSetup : public engine::Script {
public:
    engine::Ref<engine::SceneObject> selection;  // the team-selection panel, hidden at the start
    engine::Ref<engine::Text> status;           // what is chosen, or what to do

    // Button handlers: start a match of that kind with the chosen sides.
    void QuickMatch();
    void Tournament();

protected:
    void OnUpdate() override;

private:
    static std::pair<const Team*, const Team*> Sides(const GameManager& game);
    void Start(bool tournament);

    // Why the last start was refused, shown until the sides change; "" when it was not.
    std::string refused_;
    std::pair<const Team*, const Team*> refusedSides_{nullptr, nullptr};
};

class WinDisplay : public engine::Script {
public:
    engine::Ref<engine::SceneObject> panel;       // the won-match panel
    engine::Ref<engine::SceneObject> scoreboard;  // hidden once the innings is over
    engine::Ref<engine::SceneObject> victory;     // the tournament-title panel, which wins over this one

protected:
    void OnUpdate() override;
};

void RegisterMatchSetupTypes();

}  // namespace cricket
