/*
 * Walks an agent in a straight line, one step per update. Setting a destination raises the path
 * flag; each update then reads that flag, the status and the public settings, moves the transform
 * and derives the velocity from the distance covered. Resetting or warping clears the flag, so
 * later updates leave the agent in place.
 */
#include "engine/physics/navigation_agent.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

bool NavigationAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasPath_ = true;
    stale_ = false;
    status_ = NavigationPathStatus::PathComplete;
    return true;
}

float NavigationAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    return Vector3::Distance(GetTransform().Position(), destination_);
}

std::vector<Vector3> NavigationAgent::pathCorners() const {
    if (!hasPath_) return {};
    return {GetTransform().Position(), destination_};
}

void NavigationAgent::ResetPath() {
    hasPath_ = false;
    stale_ = false;
    velocity_ = Vector3::Zero();
}

void NavigationAgent::Warp(const Vector3& position) {
    GetTransform().Position(position);
    ResetPath();
}

void NavigationAgent::OnUpdate() {
    velocity_ = Vector3::Zero();
    if (!hasPath_ || isStopped || status_ == NavigationPathStatus::PathInvalid) return;
    Transform& t = GetTransform();
    Vector3 at = t.Position();
    float left = Vector3::Distance(at, destination_) - stoppingDistance;
    if (left <= 0.0f) return;
    float step = speed * Time::DeltaTime();
    // A step never passes the stopping distance: 5 from the target with stoppingDistance 2, left
    // is 3, so a step of 4 is cut to 3.
    Vector3 next = step >= left ? Vector3::MoveTowards(at, destination_, left) : Vector3::MoveTowards(at, destination_, step);
    // Landing on the exact target avoids a rounding remainder in remainingDistance.
    if (step >= left && stoppingDistance <= 0.0f) next = destination_;
    if (Time::DeltaTime() > 0.0f) velocity_ = (next - at) / Time::DeltaTime();
    t.Position(next);
}

}  // namespace engine
