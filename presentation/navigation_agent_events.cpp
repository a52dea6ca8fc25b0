/*
 * Polls a navigation agent once per frame and turns differences from remembered values into
 * events; a second component sends its agent to a point once. OnFirstFrame finds the agent, and
 * without one OnUpdate returns before any check. The remembered values are registered as
 * non-public fields.
 */
#include "presentation/navigation_agent_events.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"

namespace velmora {

void NavigationAgentEvents::OnFirstFrame() {
    agent_ = Owner().GetComponentInChildren<engine::NavigationAgent>(true);
    if (!agent_)
        engine::Log::Error("NavigationAgentEvents on '" + Owner().Name() +
                           "' found no navigation agent on its object or below it");
}

void NavigationAgentEvents::OnUpdate() {
    engine::NavigationAgent* agent = agent_.Get();
    if (!agent) return;
    if (onNewDestination_.HasSubscribers()) {
        const engine::Vector3 destination = agent->destination();
        if ((destination - lastDestination_).SqrMagnitude() >= 1e-10f) onNewDestination_.Raise(agent);
        // Keeps the value read before the event was raised, so a destination that a subscriber
        // sets during the event is compared, and can be reported, on the next frame.
        lastDestination_ = destination;
    }
    if (onPathStale_.HasSubscribers()) {
        const bool stale = agent->isPathStale();
        if (!wasStale_ && stale) onPathStale_.Raise(agent);
        wasStale_ = stale;
    }
    // hadPath_ has to keep last frame's answer until both path checks are done. Refreshing it
    // before the acquired check would make that check compare the present with itself and never
    // fire.
    if (hadPath_ && !agent->hasPath()) onPathLost_.Raise(agent);
    if (onStatusChanged_.HasSubscribers()) {
        const engine::NavigationPathStatus status = agent->pathStatus();
        if (status != lastStatus_) onStatusChanged_.Raise(agent);
        lastStatus_ = status;
    }
    // The comparison has no tolerance, so an agent that stops slightly short raises nothing here.
    if (agent->remainingDistance() == 0.0f) onDestinationReached_.Raise(agent);
    if (!hadPath_ && agent->hasPath()) onPathAcquired_.Raise(agent);
    hadPath_ = agent->hasPath();
}

void OnStartNavigateToPoint::OnFirstFrame() {
    if (engine::NavigationAgent* agent = GetComponent<engine::NavigationAgent>())
        agent->SetDestination(point);
    else
        engine::Log::Error("OnStartNavigateToPoint on '" + Owner().Name() + "' has no navigation agent to send");
}

void RegisterNavigationAgentEventsTypes() {
    using N = NavigationAgentEvents;
    using engine::Access;
    engine::ReflectComponent<N>("NavigationAgentEvents")
        .Base<engine::Script>()
        .Field("agent", &N::agent_, Access::NonPublic)
        .Field("lastDestination", &N::lastDestination_, Access::NonPublic)
        .Field("hadPath", &N::hadPath_, Access::NonPublic)
        .Field("wasStale", &N::wasStale_, Access::NonPublic)
        .Field("lastStatus", &N::lastStatus_, Access::NonPublic);
    engine::ReflectComponent<OnStartNavigateToPoint>("OnStartNavigateToPoint")
        .Base<engine::Script>()
        .Field("point", &OnStartNavigateToPoint::point);
}

}  // namespace velmora
