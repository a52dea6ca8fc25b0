#pragma once
// Events from a navigation agent's state, which the agent itself reports only through
// properties: NavigationAgentEvents watches the first agent on its object or below it
// (taken before its first frame) every frame and raises an event, with the agent, for each
// change its subscribers care about. OnStartNavigateToPoint sends its object's agent to
// a fixed point before its first frame.
//
// Destination, staleness and status are compared with what was seen at the last check
// made while that event had subscribers (initially: the origin, not stale, complete), so
// the first check after subscribing may fire at once. Path lost and acquired compare with
// the previous frame; destination reached fires every frame the remaining distance is 0.

#include "engine/core/delegate.h"
#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/math/vector3.h"
#include "engine/physics/navigation_agent.h"

namespace velmora {

class NavigationAgentEvents : public engine::Script {
public:
    // Called with the watched agent.
    using Callback = engine::Delegate<void(engine::NavigationAgent* caller)>;
    using Events = engine::EventSubscriptions<engine::NavigationAgent*>;

    // The path status differs from the one last seen.
    Events onStatusChanged() { return Events(onStatusChanged_); }
    // The agent has a path and had none the frame before.
    Events onPathAcquired() { return Events(onPathAcquired_); }
    // The agent has no path and had one the frame before.
    Events onPathLost() { return Events(onPathLost_); }
    // The path became stale.
    Events onPathStale() { return Events(onPathStale_); }
    // The destination differs from the one last seen (squared distance at least 1e-10).
    Events onNewDestination() { return Events(onNewDestination_); }
    // Every frame in which the remaining distance is exactly 0.
    Events onDestinationReached() { return Events(onDestinationReached_); }

protected:
    // Before the first frame, so that an agent added right after this component is found.
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterNavigationAgentEventsTypes();
    using Event = engine::Event<engine::NavigationAgent*>;

    Event onStatusChanged_;
    Event onPathAcquired_;
    Event onPathLost_;
    Event onPathStale_;
    Event onNewDestination_;
    Event onDestinationReached_;
    engine::Ref<engine::NavigationAgent> agent_;
    engine::Vector3 lastDestination_;
    bool hadPath_ = false;
    bool wasStale_ = false;
    engine::NavigationPathStatus lastStatus_ = engine::NavigationPathStatus::PathComplete;
};

class OnStartNavigateToPoint : public engine::Script {
public:
    engine::Vector3 point;  // the destination, world space

protected:
    // Before the first frame, so that a point set right after adding the component counts.
    void OnFirstFrame() override;
};

void RegisterNavigationAgentEventsTypes();

}  // namespace velmora
