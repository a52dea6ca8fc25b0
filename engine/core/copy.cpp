/*
 * Copies a scene object with its components and children in two passes. CloneNode first makes the
 * objects and components and records in a CopyJob which copy stands for which original;
 * CopyHierarchy then copies the field values and redirects the handles among them. One pass would
 * not do, because a field may refer to an object later in the hierarchy whose copy has no id yet.
 * Handles to anything outside the copied hierarchy keep naming what they named before.
 */
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/core/detail/component_access.h"
#include "engine/core/detail/field_walk.h"
#include "engine/core/scene_object.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {
namespace detail {

// Hands `visit` the address of each handle, so it can change the handle in place. Map keys are not
// visited, and an empty optional is passed over.
void ForEachHandle(void* storage, const Type& type, const std::function<void(void*, const Type&)>& visit) {
    switch (type.Kind()) {
        case TypeKind::Handle: visit(storage, type); break;
        case TypeKind::Class:
            for (const Field& f : type.Fields()) {
                if (f.IsStatic()) continue;
                const Type& ft = f.FieldType();
                auto k = ft.Kind();
                if (k == TypeKind::Handle || k == TypeKind::Class || k == TypeKind::Array || k == TypeKind::List ||
                    k == TypeKind::Map || k == TypeKind::Optional)
                    ForEachHandle(f.Address(storage, type), ft, visit);
            }
            break;
        case TypeKind::Array:
        case TypeKind::List: {
            const Type& et = *type.ElementType();
            size_t n = type.Count(storage);
            for (size_t i = 0; i < n; ++i) ForEachHandle(type.ElementAt(storage, i), et, visit);
            break;
        }
        case TypeKind::Map: {
            const Type& vt = *type.ElementType();
            type.ForEachEntry(storage, [&](const void*, void* value) { ForEachHandle(value, vt, visit); });
            break;
        }
        case TypeKind::Optional:
            if (void* v = type.ValuePtr(storage)) ForEachHandle(v, *type.ElementType(), visit);
            break;
        default: break;
    }
}

// Fields whose type cannot be copied keep the value the target already has.
void CopyFields(void* dst, const void* src, const Type& type) {
    for (const Field& f : type.Fields()) {
        if (f.IsStatic()) continue;
        const Type& ft = f.FieldType();
        if (!ft.CanCopy()) continue;
        ft.CopyAssign(f.Address(dst, type), f.Address(const_cast<void*>(src), type));
    }
}

}  // namespace detail

namespace {

struct CopyJob {
    std::unordered_map<ObjectId, ObjectId> ids;  // original -> copy, objects and components
    std::vector<std::pair<const Component*, Component*>> components;
};

SceneObject& CloneNode(const SceneObject& src, Transform* parent, CopyJob& job) {
    World& w = World::Current();
    // Without a parent the copy goes to the current scene, even if the original lives in another.
    SceneHandle scene = parent ? parent->Owner().Scene() : w.CurrentScene();
    SceneObject& dst = w.NewObject(src.Name(), scene, src.GetRectangleTransform() != nullptr);
    dst.Tag(src.Tag());
    dst.Layer(src.Layer());
    dst.SetActive(src.ActiveSelf());
    if (parent) dst.GetTransform().SetParent(parent, false);
    job.ids[src.InstanceId()] = dst.InstanceId();

    for (const auto& c : src.Components()) {
        if (c->IsBeingDestroyed()) continue;
        Component* copy = nullptr;
        // The new object already has its transform, so that one is paired with the original's
        // instead of adding a second.
        if (c.get() == &src.GetTransform()) {
            copy = &dst.GetTransform();
        } else {
            copy = dst.AddComponent(c->GetType());
            // A component left out here gets no entry in `ids`, so copied handles to it still name
            // the original.
            if (!copy) continue;
        }
        job.ids[c->InstanceId()] = copy->InstanceId();
        job.components.emplace_back(c.get(), copy);
    }
    for (Transform* child : src.GetTransform().Children()) CloneNode(child->Owner(), &dst.GetTransform(), job);
    return dst;
}

SceneObject& CopyHierarchy(const SceneObject& original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
    World& w = World::Current();
    // The build stays open until the handles are redirected, so that OnCreate finds the references
    // inside the copy set.
    w.BeginBuild();
    CopyJob job;
    SceneObject& root = CloneNode(original, parent, job);
    for (auto [src, dst] : job.components) {
        const Type& type = src->GetType();
        void* d = dynamic_cast<void*>(dst);
        detail::CopyFields(d, dynamic_cast<const void*>(src), type);
        ComponentAccess::SetEnabled(*dst, src->Enabled());
        detail::ForEachHandle(d, type, [&](void* storage, const Type& handleType) {
            // If an original with id 10 was copied as 57, a copied handle holding 10 now gets 57;
            // an id not in the map is left alone.
            auto it = job.ids.find(handleType.HandleGetId(storage));
            if (it != job.ids.end()) handleType.HandleSetId(storage, it->second);
        });
    }
    // Placed after the field copy, which would otherwise overwrite the position and rotation with
    // the original's local values.
    if (position) root.GetTransform().Position(*position);
    if (rotation) root.GetTransform().Rotation(*rotation);
    w.EndBuild({&root});
    return root;
}

}  // namespace

SceneObject& Copy(const SceneObject& original, Transform* parent) {
    return CopyHierarchy(original, parent, nullptr, nullptr);
}

SceneObject& Copy(const SceneObject& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return CopyHierarchy(original, parent, &position, &rotation);
}

}  // namespace engine
