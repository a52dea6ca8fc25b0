/*
 * Searches, relayers, turns, copies and destroys scene objects through their transforms. Work on a
 * whole hierarchy starts from BreadthFirst, which lists the tree before the caller acts on it,
 * while DescendantByName recurses by itself. For a null or destroyed argument, the copying and
 * destroying functions log an error and do nothing; the others that take objects throw
 * NullReference, mostly through RequireObject.
 */
#include "core/extensions/hierarchy.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_settings.h"

namespace velmora::UtilityExtensions {

namespace detail {

const engine::SceneObject& RequireObject(const engine::SceneObject* go, const char* operation) {
    if (!engine::IsAlive(go)) throw engine::NullReference(std::string(operation) + " called on a null scene object");
    return *go;
}

const engine::SceneObject& RequireObject(const engine::Component* c, const char* operation) {
    if (!engine::IsAlive(c)) throw engine::NullReference(std::string(operation) + " called on a null component");
    return c->Owner();
}

// The vector is both queue and result: children are appended behind the entry being read, so start
// comes first and each level precedes the next. If A has children B and C, and B has child D, the
// answer is A, B, C, D. Entries are reached by index because insert may reallocate and invalidate
// iterators.
std::vector<engine::Transform*> BreadthFirst(const engine::Transform& start) {
    std::vector<engine::Transform*> queue{const_cast<engine::Transform*>(&start)};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const auto& children = queue[next]->Children();
        queue.insert(queue.end(), children.begin(), children.end());
    }
    return queue;
}

}  // namespace detail

namespace {

bool CheckLayer(const char* operation, int layer) {
    if (layer >= 0 && layer < engine::Physics::kLayerCount) return true;
    engine::Log::Error(std::string(operation) + ": layer " + std::to_string(layer) + " is out of range 0..31");
    return false;
}

// Ends without waiting, so a plain function has a routine to return when there is no work.
engine::Routine Nothing() { co_return; }

// Turns t so that its world axis `axis` (a unit axis in its own space) points along direction.
void TurnAxisTo(engine::Transform* t, const engine::Vector3& axis, const engine::Vector3& direction,
                const char* operation) {
    if (!engine::IsAlive(t)) throw engine::NullReference(std::string(operation) + " called on a null transform");
    const engine::Quaternion rotation = t->Rotation();
    // rotation * axis is where the axis points now. The turn from there to direction stands on the
    // left, so it acts in world space after the present rotation; swapping the factors would apply
    // it in the object's own space.
    t->Rotation(engine::Quaternion::FromToRotation(rotation * axis, direction) * rotation);
}

}  // namespace

engine::Component* GetComponentInPrefabChildren(const engine::SceneObject* go, const engine::Type& type) {
    const engine::SceneObject& from = detail::RequireObject(go, "GetComponentInPrefabChildren");
    // The starting object is tested too, and a match on a nearer level wins over a deeper one.
    for (engine::Transform* t : detail::BreadthFirst(from.GetTransform()))
        if (engine::Component* found = t->Owner().GetComponent(type)) return found;
    return nullptr;
}

std::vector<engine::Component*> GetComponentsInChildrenTiered(const engine::SceneObject* go, const engine::Type& type) {
    const engine::SceneObject& from = detail::RequireObject(go, "GetComponentsInChildrenTiered");
    std::vector<engine::Component*> found;
    // Adds at most one component per object, nearest levels first.
    for (engine::Transform* t : detail::BreadthFirst(from.GetTransform()))
        if (engine::Component* c = t->Owner().GetComponent(type)) found.push_back(c);
    return found;
}

engine::Transform* DescendantByName(const engine::Transform* p, std::string_view name) {
    detail::RequireObject(p, "DescendantByName");
    // Goes depth first and never tests p itself. A match anywhere below the first child is
    // returned before a second child of that name is looked at.
    for (engine::Transform* child : p->Children()) {
        if (child->Owner().Name() == name) return child;
        if (engine::Transform* found = DescendantByName(child, name)) return found;
    }
    return nullptr;
}

bool IsChildOf(const engine::Component* c, const engine::SceneObject* parent) {
    const engine::SceneObject& child = detail::RequireObject(c, "IsChildOf");
    const engine::SceneObject& ancestor = detail::RequireObject(parent, "IsChildOf");
    return child.GetTransform().IsChildOf(ancestor.GetTransform());
}

bool IsChildOf(const engine::Component* c, const engine::Component* parent) {
    return IsChildOf(c, &detail::RequireObject(parent, "IsChildOf"));
}

void SetLayerOfHierarchy(engine::SceneObject* go, int layer) {
    const engine::SceneObject& from = detail::RequireObject(go, "SetLayerOfHierarchy");
    // Runs after the null check, so a null object throws even when the layer is bad too.
    if (!CheckLayer("SetLayerOfHierarchy", layer)) return;
    for (engine::Transform* t : detail::BreadthFirst(from.GetTransform())) t->Owner().Layer(layer);
}

void SetLayerOfHierarchy(engine::Component* c, int layer) {
    SetLayerOfHierarchy(&const_cast<engine::SceneObject&>(detail::RequireObject(c, "SetLayerOfHierarchy")), layer);
}

void LookRightAt(engine::Transform* t, const engine::Vector3& direction) {
    TurnAxisTo(t, engine::Vector3::Right(), direction, "LookRightAt");
}

void LookUpAt(engine::Transform* t, const engine::Vector3& direction) {
    TurnAxisTo(t, engine::Vector3::Up(), direction, "LookUpAt");
}

void CopyState(engine::Component* des, const engine::Component* sourc, bool position, bool rotation, bool scale,
               bool parent) {
    if (!engine::IsAlive(des)) {
        engine::Log::Error("Null destination");
        return;
    }
    if (!engine::IsAlive(sourc)) {
        engine::Log::Error("Null source");
        return;
    }
    engine::Transform& to = des->GetTransform();
    const engine::Transform& from = sourc->GetTransform();
    if (position) to.Position(from.Position());
    if (rotation) to.Rotation(from.Rotation());
    if (scale) {
        // A local scale is relative to its parent, so the destination joins the source's parent
        // while the value is assigned, then returns to its own. Assigned directly, the same
        // numbers would mean another size wherever the two parents are scaled differently.
        engine::Transform* ownParent = to.Parent();
        to.SetParent(from.Parent(), true);
        to.LocalScale(from.LocalScale());
        to.SetParent(ownParent, true);
    }
    // Has to follow the scale step, which puts the old parent back and would undo this.
    if (parent) to.SetParent(from.Parent(), true);
}

void CopyAndParentTo(engine::Component* child, engine::Transform* parent, bool position, bool rotation, bool scale) {
    if (!engine::IsAlive(child)) {
        engine::Log::Error("Null child");
        return;
    }
    if (!engine::IsAlive(parent)) {
        engine::Log::Error("Null parent");
        return;
    }
    // The last argument is false because CopyState would attach the child to the parent's own
    // parent, making the two siblings; the next line attaches it to parent itself.
    CopyState(child, parent, position, rotation, scale, false);
    child->GetTransform().SetParent(parent, true);
}

void SetSpriteNullable(engine::Image* image, engine::Ref<engine::Sprite> sprite) {
    if (!engine::IsAlive(image)) throw engine::NullReference("SetSpriteNullable called on a null image");
    image->sprite = sprite;
    // Overwrites any earlier tint in both cases; without a sprite the image is given the clear
    // colour.
    image->color = sprite ? engine::Color::White() : engine::Color::Clear();
}

int LayersCollisiveWith(int layer) {
    if (!CheckLayer("LayersCollisiveWith", layer)) return 0;
    // Bit n stands for layer n, so colliding with layers 0 and 3 alone gives 9. The mask is
    // unsigned so that bit 31 can be set; the returned int is then negative. A result of 0 means
    // either no collisions or a layer out of range.
    std::uint32_t mask = 0;
    for (int other = 0; other < engine::Physics::kLayerCount; ++other)
        if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) mask |= 1u << other;
    return static_cast<int>(mask);
}

engine::Routine DestroyOverTime(engine::SceneObject* go) {
    if (!engine::IsAlive(go)) {
        engine::Log::Error("DestroyOverTime called on a null scene object");
        co_return;
    }
    // Switches the object off at once, as the destruction below is spread over many frames.
    go->SetActive(false);
    // Ids are kept instead of pointers because other code may destroy these objects between
    // frames, leaving a pointer dangling.
    std::vector<engine::ObjectId> doomed;
    for (engine::Transform* t : detail::BreadthFirst(go->GetTransform())) doomed.push_back(t->Owner().InstanceId());
    // Reversed breadth-first order takes children before their parents: A, B, C, D goes as D, C,
    // B, A, one a frame.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        engine::Object* o = engine::Object::Find(*it);
        // An object that is already gone or going is skipped, yet its turn still takes a frame.
        if (auto* target = dynamic_cast<engine::SceneObject*>(o); target != nullptr && !target->IsBeingDestroyed())
            engine::Destroy(target);
        co_await engine::NextFrame();
    }
}

engine::Routine DestroyOverTime(engine::Component* c) {
    if (!engine::IsAlive(c)) {
        engine::Log::Error("DestroyOverTime called on a null component");
        return Nothing();
    }
    return DestroyOverTime(&c->Owner());
}

}  // namespace velmora::UtilityExtensions
