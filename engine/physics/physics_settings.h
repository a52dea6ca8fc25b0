#pragma once
// Physics settings shared by every simulation (gravity, which pairs of layers collide)
// and the scene queries of the current world.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/collision.h"

namespace engine {

// Whether a query reports triggers.
enum class TriggerQuery { UseGlobal, Ignore, Collide };

class Physics {
public:
    // Layers are 0..31, as for SceneObject::Layer.
    static constexpr int kLayerCount = 32;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int32_t kAllLayers = -1;
    // Every layer but "Ignore Raycast".
    static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Metres per second squared; (0, -9.81, 0) at start-up.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Whether queries report triggers when they do not say (true at start-up).
    static inline bool queriesHitTriggers = true;

    // Makes contacts between layers a and b ignored (or, with ignore false, reported again);
    // symmetric. A layer outside 0..31 is refused with an error on the log.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Whether contacts between layers a and b are ignored; false (with an error on the log)
    // for a layer outside 0..31.
    static bool GetIgnoreLayerCollision(int a, int b);
    // Every pair of layers collides again (the start-up state).
    static void ResetLayerCollisions();
    // Counts changes of the layer matrix, so that simulations can refresh their pairs.
    static uint32_t LayerCollisionVersion();
    // Gravity, the layer matrix and the trigger setting back to their start-up state.
    static void ResetSettings();

    // The nearest collider along the ray within maxDistance on the layers of layerMask, in
    // the current world. False (hit untouched) when nothing is hit or no world simulates.
    static bool Raycast(const Ray& ray, RayHit& hit, float maxDistance = kInfinity,
                        int32_t layerMask = kDefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit,
                        float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::UseGlobal) {
        return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
    }
    // Every collider along the ray, nearest first.
    static std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int32_t layerMask = kDefaultRaycastLayers,
                                              TriggerQuery triggers = TriggerQuery::UseGlobal);
};

}  // namespace engine
