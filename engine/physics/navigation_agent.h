#pragma once
// A walker that goes in a straight line to its destination at a steady speed, with the
// state a navigation query reports: whether it has a
// path, whether the path is stale, its status and the distance left. Paths are straight
// lines; a game or test can make the agent report a stale or partial path, as a
// navigation mesh that changed would.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

enum class NavigationPathStatus { PathComplete, PathPartial, PathInvalid };

class NavigationAgent : public SwitchableComponent {
public:
    float speed = 3.5f;             // metres per second
    float stoppingDistance = 0.0f;  // stops this far from the destination
    bool isStopped = false;         // holds still, keeping the path

    Vector3 destination() const { return destination_; }
    // Sets the destination and computes the path at once (a straight line).
    void destination(const Vector3& value) { SetDestination(value); }
    bool SetDestination(const Vector3& target);
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    bool isPathStale() const { return stale_; }
    NavigationPathStatus pathStatus() const { return status_; }
    // Metres left along the path; 0 at the destination and without a path.
    float remainingDistance() const;
    // The path's corners: the position and the destination (empty without a path).
    std::vector<Vector3> pathCorners() const;
    Vector3 velocity() const { return velocity_; }
    // Drops the path; the agent stands.
    void ResetPath();
    // Moves the agent at once, dropping its path.
    void Warp(const Vector3& position);

    // What a changed navigation mesh would report for the current path.
    void SetPathStale(bool stale) { stale_ = stale; }
    void SetPathStatus(NavigationPathStatus status) { status_ = status; }

protected:
    void OnUpdate() override;

private:
    Vector3 destination_;
    Vector3 velocity_;
    bool hasPath_ = false;
    bool stale_ = false;
    NavigationPathStatus status_ = NavigationPathStatus::PathComplete;
};

}  // namespace engine
