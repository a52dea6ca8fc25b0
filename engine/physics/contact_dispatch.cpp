// Contacts and triggers: after each step the touching pairs of colliders are gathered
// from Bullet's manifolds, compared with those of the last step, and the begin, stay and
// end hooks run on the components that hear about them.

#include <algorithm>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/detail/contact_dispatch.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using detail::BodyEntry;
using detail::ChildAt;
using detail::ColliderEntry;
using detail::ContactEvent;
using detail::FromBt;
using detail::PairPoint;
using detail::PairState;

namespace {

// Points closer than this count as touching (metres; negative is overlap).
constexpr float kContactDistance = 0.005f;

// Pairs are ordered by when their colliders entered the simulation, not by identities
// (which depend on what was freed before), so that runs repeat exactly.
bool KeyLess(const PairState& x, const PairState& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
}

// --- gathering the pairs ---------------------------------------------------------------

struct RawPoint {
    PairState pair;
    PairPoint point;
};

// One manifold point as the pair it belongs to and the point as `a` sees it; false for a
// point that does not count (apart, inside one collider, or a pair that reports nothing).
bool ReadPoint(const BodyEntry& e0, const BodyEntry& e1, const btManifoldPoint& point, RawPoint& r) {
    // Touching, or close enough that the solver pushed them apart this step.
    if (point.getDistance() > kContactDistance && !(point.getAppliedImpulse() > 0.0f)) return false;
    ColliderEntry* c0 = ChildAt(e0, point.m_index0);
    ColliderEntry* c1 = ChildAt(e1, point.m_index1);
    if (!c0 || !c1 || c0 == c1) return false;
    bool trigger = c0->trigger || c1->trigger;
    if (trigger) {
        if (!c0->attached && !c1->attached) return false;
    } else if (!e0.Dynamic() && !e1.Dynamic()) {
        return false;
    }
    bool swap = c1->order < c0->order;
    r.pair.a = swap ? c1->id : c0->id;
    r.pair.b = swap ? c0->id : c1->id;
    r.pair.orderA = swap ? c1->order : c0->order;
    r.pair.orderB = swap ? c0->order : c1->order;
    r.pair.trigger = trigger;
    // As `a` sees it: the point on b, the normal from b towards a.
    Vector3 normalOnB = FromBt(point.m_normalWorldOnB);  // from body1 towards body0
    r.point.point = FromBt(swap ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
    r.point.normal = swap ? -normalOnB : normalOnB;
    r.point.separation = point.getDistance();
    return true;
}

// The touching pairs of this step, sorted, their points gathered pair by pair.
void CollectPairs(detail::BulletWorld& bw) {
    static thread_local std::vector<RawPoint> raw;
    raw.clear();
    int manifolds = bw.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = bw.dispatcher.getManifoldByIndexInternal(m);
        auto* e0 = static_cast<BodyEntry*>(manifold->getBody0()->getUserPointer());
        auto* e1 = static_cast<BodyEntry*>(manifold->getBody1()->getUserPointer());
        if (!e0 || !e1) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            RawPoint r;
            if (ReadPoint(*e0, *e1, manifold->getContactPoint(p), r)) raw.push_back(r);
        }
    }
    std::stable_sort(raw.begin(), raw.end(),
                     [](const RawPoint& x, const RawPoint& y) { return KeyLess(x.pair, y.pair); });
    bw.found.clear();
    bw.foundPoints.clear();
    for (const RawPoint& r : raw) {
        if (bw.found.empty() || bw.found.back().orderA != r.pair.orderA || bw.found.back().orderB != r.pair.orderB) {
            bw.found.push_back(r.pair);
            bw.found.back().first = static_cast<uint32_t>(bw.foundPoints.size());
            bw.found.back().count = 0;
        }
        bw.foundPoints.push_back(r.point);
        ++bw.found.back().count;
    }
}

// This step's pairs against the last step's (both sorted): begins and stays first, in
// pair order, then ends. This step's pairs become the last step's.
void CompareWithLastStep(detail::BulletWorld& bw) {
    bw.events.clear();
    size_t i = 0, j = 0;
    while (i < bw.found.size() || j < bw.pairs.size()) {
        if (j == bw.pairs.size() || (i < bw.found.size() && KeyLess(bw.found[i], bw.pairs[j]))) {
            bw.events.push_back({ContactEvent::Begin, bw.found[i++]});
        } else if (i == bw.found.size() || KeyLess(bw.pairs[j], bw.found[i])) {
            PairState ended = bw.pairs[j++];
            ended.count = 0;
            bw.events.push_back({ContactEvent::End, ended});
        } else {
            bw.events.push_back({ContactEvent::Stay, bw.found[i++]});
            ++j;
        }
    }
    std::stable_partition(bw.events.begin(), bw.events.end(),
                          [](const ContactEvent& e) { return e.kind != ContactEvent::End; });
    std::swap(bw.pairs, bw.found);
    std::swap(bw.points, bw.foundPoints);
}

// --- telling the components ------------------------------------------------------------

Vector3 PreStepVelocity(const detail::BulletWorld& bw, Collider& c) {
    RigidBody* rb = c.AttachedRigidBody();
    if (!rb) return Vector3::Zero();
    auto it = bw.rigidbodies.find(rb);
    return it == bw.rigidbodies.end() ? Vector3::Zero() : it->second->preStepVelocity;
}

// The components that hear about `self`'s contacts: those of its object, then those
// of its body's object when that is another one; only types with contact hooks.
void Listeners(Collider& self, std::vector<ObjectId>& ids) {
    ids.clear();
    auto collect = [&](SceneObject& sceneObject) {
        for (auto& comp : sceneObject.Components())
            if (ContactHooks::Hears(*comp) && comp->IsActiveAndEnabled()) ids.push_back(comp->InstanceId());
    };
    collect(self.Owner());
    if (RigidBody* rb = self.AttachedRigidBody(); rb && &rb->Owner() != &self.Owner()) collect(rb->Owner());
}

// The collision as `self` sees it (a trigger pair reports none).
Collision MakeCollision(const detail::BulletWorld& bw, const ContactEvent& e, bool aReceives, Collider& self,
                        Collider& other) {
    Collision collision;
    if (e.pair.trigger) return collision;
    collision.collider = &other;
    collision.rigidBody = other.AttachedRigidBody();
    collision.relativeVelocity = PreStepVelocity(bw, self) - PreStepVelocity(bw, other);
    for (uint32_t i = 0; i < e.pair.count; ++i) {
        const PairPoint& p = bw.points[e.pair.first + i];
        ContactPoint cp;
        // Points are stored as `a` sees them; for `b` the point is on a's surface.
        cp.normal = aReceives ? p.normal : -p.normal;
        cp.point = aReceives ? p.point : p.point + p.normal * p.separation;
        cp.separation = p.separation;
        cp.thisCollider = &self;
        cp.otherCollider = &other;
        collision.contacts.push_back(cp);
    }
    return collision;
}

void RunHook(Component& comp, ContactEvent::Kind kind, bool trigger, const Collision& collision, Collider& other) {
    if (trigger) {
        switch (kind) {
            case ContactEvent::Begin: ContactHooks::TriggerBegin(comp, other); break;
            case ContactEvent::Stay: ContactHooks::TriggerStay(comp, other); break;
            case ContactEvent::End: ContactHooks::TriggerEnd(comp, other); break;
        }
    } else {
        switch (kind) {
            case ContactEvent::Begin: ContactHooks::ContactBegin(comp, collision); break;
            case ContactEvent::Stay: ContactHooks::ContactStay(comp, collision); break;
            case ContactEvent::End: ContactHooks::ContactEnd(comp, collision); break;
        }
    }
}

void Deliver(detail::BulletWorld& bw, const ContactEvent& e, bool aReceives) {
    // Ids are handles: a collider that is gone reads as null.
    auto* self = static_cast<Collider*>(Object::Find(aReceives ? e.pair.a : e.pair.b));
    auto* other = static_cast<Collider*>(Object::Find(aReceives ? e.pair.b : e.pair.a));
    if (!self || !other) return;
    std::vector<ObjectId> ids;
    Listeners(*self, ids);
    if (ids.empty()) return;
    Collision collision = MakeCollision(bw, e, aReceives, *self, *other);
    for (ObjectId id : ids) {
        auto* comp = static_cast<Component*>(Object::Find(id));
        if (!comp || !comp->IsActiveAndEnabled()) continue;
        // The other side may have gone while earlier listeners ran.
        if (!Object::Find(aReceives ? e.pair.b : e.pair.a)) return;
        RunHook(*comp, e.kind, e.pair.trigger, collision, *other);
    }
}

}  // namespace

void detail::ReportContacts(BulletWorld& bw) {
    CollectPairs(bw);
    CompareWithLastStep(bw);
    // Hooks may switch colliders off (which drops their pairs) or query the simulation:
    // the events are copies.
    std::vector<ContactEvent> events;
    std::swap(events, bw.events);
    for (const ContactEvent& e : events) {
        Deliver(bw, e, true);
        Deliver(bw, e, false);
    }
    std::swap(events, bw.events);
}

void detail::DropPairsOf(BulletWorld& bw, ObjectId id) {
    std::erase_if(bw.pairs, [id](const PairState& p) { return p.a == id || p.b == id; });
}

}  // namespace engine
