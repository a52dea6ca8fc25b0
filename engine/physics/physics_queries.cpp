// Questions to the simulation: ray casts against every collider or against one, a
// collider's bounds, and the Physics functions that ask the current world's simulation.
// Each pushes what code changed to the simulation first.

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_world.h"
#include "engine/physics/physics_system.h"

namespace engine {

using detail::BodyEntry;
using detail::ChildAt;
using detail::ColliderEntry;
using detail::FromBt;
using detail::MakeTransform;
using detail::ToBt;

namespace {

// Collects every accepted hit of one ray instead of just the closest. Bullet asks needsCollision
// about each object the ray may meet, then calls addSingleResult for each hit on it. The hits come
// in no order to rely on, so CastRay sorts them.
struct AllHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        float fraction;
        btVector3 normal;
        ColliderEntry* collider;
    };
    int32_t mask;
    bool triggers;
    const BodyEntry* only = nullptr;  // a single object's colliders
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* entry = static_cast<BodyEntry*>(obj->getUserPointer());
        // Objects without an entry are refused here, which lets addSingleResult use the entry
        // unchecked.
        return entry && (!only || entry == only);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* entry = static_cast<BodyEntry*>(r.m_collisionObject->getUserPointer());
        // Bullet names the child of a compound shape by its index in the triangle slot.
        int index = entry->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* c = ChildAt(*entry, index);
        // m_closestHitFraction stays at its starting 1, so returning it drops this hit without
        // shortening the ray; a smaller value would make Bullet skip what lies beyond.
        if (!c) return m_closestHitFraction;
        if (c->trigger && !triggers) return m_closestHitFraction;
        // Layer 2 tests the bit of value 4, which kDefaultRaycastLayers leaves clear, so a default
        // ray passes through colliders on that layer.
        if (!(mask & (1 << c->collider->Owner().Layer()))) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({static_cast<float>(r.m_hitFraction), normal, c});
        return m_closestHitFraction;  // keep looking: every hit is wanted
    }
};

// A length that reaches past every object of the simulation from `origin`.
float ReachOfWorld(detail::BulletWorld& bw, const Vector3& origin) {
    btVector3 lo, hi;
    bw.broadphase.getBroadphaseAabb(lo, hi);
    float far = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the low or high side of each axis: i = 5 (binary 101) gives high x,
        // low y, high z, so the eight values visit every corner.
        Vector3 corner{(i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z()};
        far = std::max(far, Vector3::Distance(origin, corner));
    }
    return std::min(far + 1.0f, 1e7f);
}

std::vector<RayHit> CastRay(detail::BulletWorld& bw, const Ray& ray, float maxDistance, int32_t mask, bool triggers,
                            const BodyEntry* only) {
    std::vector<RayHit> out;
    // The negated test refuses a NaN distance along with zero and negative ones.
    if (!(maxDistance > 0.0f) || ray.direction == Vector3::Zero()) return out;
    // The default distance is infinite and would give no usable end point. If the farthest corner
    // is 50 away, such a ray ends at 51, while a maxDistance of 10 stays 10.
    float length = std::min(maxDistance, ReachOfWorld(bw, ray.origin));
    AllHits callback;
    callback.mask = mask;
    callback.triggers = triggers;
    callback.only = only;
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.GetPoint(length));
    bw.world.rayTest(from, to, callback);
    std::stable_sort(callback.hits.begin(), callback.hits.end(),
                     [](const AllHits::Hit& a, const AllHits::Hit& b) { return a.fraction < b.fraction; });
    for (auto& h : callback.hits) {
        RayHit hit;
        // Fractions run along the ray as it was cast, so they scale by length and not by
        // maxDistance: 0.5 of 51 is 25.5.
        hit.distance = h.fraction * length;
        hit.point = ray.GetPoint(hit.distance);
        hit.normal = FromBt(h.normal.fuzzyZero() ? btVector3(0, 0, 0) : h.normal.normalized());
        hit.collider = h.collider->collider;
        out.push_back(hit);
    }
    return out;
}

}  // namespace

std::vector<RayHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                              bool hitTriggers) {
    SyncTransforms();
    return CastRay(Bullet(), ray, maxDistance, layerMask, hitTriggers, nullptr);
}

bool PhysicsSystem::RaycastCollider(const Collider& collider, const Ray& ray, RayHit& hit, float maxDistance) {
    SyncTransforms();
    auto it = Bullet().colliders.find(&collider);
    if (it == Bullet().colliders.end() || !it->second->body) return false;
    // The ray is tested against all colliders of the body, so another one may come first. The list
    // is sorted by distance, so the first match is this collider's nearest hit. Neither its layer
    // nor its being a trigger rules it out.
    for (auto& h : CastRay(Bullet(), ray, maxDistance, Physics::kAllLayers, true, it->second->body))
        if (h.collider == &collider) {
            hit = h;
            return true;
        }
    return false;
}

Bounds PhysicsSystem::ColliderBounds(const Collider& collider) {
    SyncTransforms();
    Vector3 at = collider.Owner().GetTransform().Position();
    auto it = Bullet().colliders.find(&collider);
    // A collider without a body in the simulation has no placed shape, so it gets a box of zero
    // size at its object's position.
    if (it == Bullet().colliders.end() || !it->second->body) return Bounds(at, Vector3::Zero());
    ColliderEntry& c = *it->second;
    const btTransform& bodyXf = c.body->object->getWorldTransform();
    // The shape's place relative to its body. A lone collider is offset by its centre alone. In a
    // compound the child's rotation turns the centre before the child's position is added: centre
    // (1, 0, 0), a half turn about y and position (0, 2, 0) give (-1, 2, 0).
    btTransform local = c.body->single
                            ? MakeTransform(c.key.center, Quaternion::Identity())
                            : MakeTransform(c.localPosition + c.localRotation * c.key.center, c.localRotation);
    btVector3 lo, hi;
    c.shape->getAabb(bodyXf * local, lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

// --- Physics queries ------------------------------------------------------------------

namespace {
PhysicsSystem* CurrentSystem() {
    World* world = World::TryCurrent();
    return world ? world->GetSubsystem<PhysicsSystem>() : nullptr;
}
bool HitTriggers(TriggerQuery q) {
    // Only UseGlobal reads the shared setting; Ignore falls through to the comparison and gives
    // false.
    return q == TriggerQuery::UseGlobal ? Physics::queriesHitTriggers : q == TriggerQuery::Collide;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RayHit& hit, float maxDistance, int32_t layerMask,
                      TriggerQuery triggers) {
    auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    // The hits are sorted nearest first, so the front one is the answer; the caller's hit is
    // written only when there is one.
    hit = hits.front();
    return true;
}

std::vector<RayHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                        TriggerQuery triggers) {
    PhysicsSystem* system = CurrentSystem();
    if (!system) return {};
    return system->RaycastAll(ray, maxDistance, layerMask, HitTriggers(triggers));
}

}  // namespace engine
