/*
 * Walks the agent straight towards its destination. SetDestination only stores the target and
 * marks a path as present; OnUpdate reads that state, moves the transform and records the
 * velocity. Arriving leaves the path in place, so hasPath stays true until ResetPath or Warp drops
 * it.
 */
#include "engine/physics/nav_mesh_agent.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasPath_ = true;
    stale_ = false;
    status_ = NavMeshPathStatus::PathComplete;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    return Vector3::Distance(GetTransform().Position(), destination_);
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
    if (!hasPath_) return {};
    return {GetTransform().Position(), destination_};
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    stale_ = false;
    velocity_ = Vector3::Zero();
}

void NavMeshAgent::Warp(const Vector3& position) {
    GetTransform().Position(position);
    ResetPath();
}

void NavMeshAgent::OnUpdate() {
    // Cleared first, so that each early return below reports a standing agent.
    velocity_ = Vector3::Zero();
    if (!hasPath_ || isStopped || status_ == NavMeshPathStatus::PathInvalid) return;
    Transform& t = GetTransform();
    Vector3 at = t.Position();
    // 5 m away with a stoppingDistance of 1 leaves 4 m to walk; at speed 3.5 a 0.02 s frame covers
    // 0.07 m of it.
    float left = Vector3::Distance(at, destination_) - stoppingDistance;
    if (left <= 0.0f) return;
    float step = speed * Time::DeltaTime();
    Vector3 next = step >= left ? Vector3::MoveTowards(at, destination_, left) : Vector3::MoveTowards(at, destination_, step);
    if (step >= left && stoppingDistance <= 0.0f) next = destination_;
    if (Time::DeltaTime() > 0.0f) velocity_ = (next - at) / Time::DeltaTime();
    t.Position(next);
}

}  // namespace engine
