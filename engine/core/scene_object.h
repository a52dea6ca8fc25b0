#pragma once
// Scene objects: a name, a tag, a layer, an own active flag and the derived
// active-in-hierarchy, a transform (optionally a rectangle transform) and an ordered
// list of components. Created with SceneObject::Create; owned by the world.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/message_name.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/core/ref_traits.h"
#include "engine/reflect/registry.h"

namespace engine {

class Transform;
class RectangleTransform;
class World;
class SceneObject;
namespace detail {
struct MessageRoute;
struct MessageRoutes;
MessageRoute& RouteOf(SceneObject& sceneObject, MessageName method);
MessageRoute& RouteOf(SceneObject& sceneObject, std::string_view method);
}  // namespace detail

// Which scene an object belongs to. Templates are loaded assets outside every scene:
// they never get life-cycle hooks and scene searches never see them.
using SceneHandle = int;
inline constexpr SceneHandle kKeptScene = -1;      // objects kept across scene loads
inline constexpr SceneHandle kTemplateScene = -2;  // template (asset) hierarchies

class SceneObject final : public Object {
public:
    // A new, active root object in the current scene, with a plain transform
    // (or a rectangle transform when `withRectangleTransform`).
    static SceneObject& Create(std::string name = "SceneObject", bool withRectangleTransform = false);
    ~SceneObject() override;

    const std::string& Tag() const { return tag_; }
    void Tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void Layer(int value);  // 0..31

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    Transform& GetTransform() const { return *transform_; }
    // The rectangle transform, or nullptr for a plain transform.
    RectangleTransform* GetRectangleTransform() const;

    SceneHandle Scene() const { return scene_; }
    bool IsTemplate() const { return scene_ == kTemplateScene; }
    // Keeps this object's whole hierarchy across scene loads. A child is first moved
    // to the root, keeping its world placement.
    void KeepAcrossLoads();
    bool IsBeingDestroyed() const { return destroying_; }

    // --- components -------------------------------------------------------------
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        c->frameHooks_ &= Component::FrameHooksOf<T>();
        return static_cast<T&>(Attach(std::move(c)));
    }
    // Adds a component of a registered type; nullptr (with an error on the log) when
    // the type is not a component type or cannot be created.
    Component* AddComponent(const Type& type);
    Component* AddComponent(std::string_view typeName);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component is added to or removed from this object.
    uint32_t ComponentsVersion() const { return componentsVersion_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // First component whose type is `type` or derives from it.
    Component* GetComponent(const Type& type) const;
    // First component whose registered type name (or a base type's name) is `typeName`.
    Component* GetComponent(std::string_view typeName) const;

    // Depth first from this object (itself first); inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    // --- by-name messages --------------------------------------------------------
    // Calls the operation `method` on every component of this object whose type
    // registered one, with `arg` (or none). Unhandled messages are dropped unless
    // RequireReceiver, which logs an error. A MessageName made once finds its receivers
    // by comparing integers; a string is looked up by its text.
    void Send(MessageName method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver);
    void Send(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver);
    // This object, then each ancestor up to the root.
    void SendUpwards(MessageName method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver);
    void SendUpwards(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver);
    // This object and all its descendants, depth first.
    void Broadcast(MessageName method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver);
    void Broadcast(std::string_view method, const Value& arg = {}, SendOptions options = SendOptions::DontRequireReceiver);

    // --- searches across the loaded scenes (active objects only unless asked) -----
    // By name, or by path "Parent/Child" from a root.
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    template <class T>
    static T* FindFirst(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindAll(bool includeInactive = false);
    static std::vector<Component*> FindAll(const Type& type, bool includeInactive = false);

private:
    friend class World;
    friend class Transform;
    friend detail::MessageRoute& detail::RouteOf(SceneObject& sceneObject, MessageName method);
    friend detail::MessageRoute& detail::RouteOf(SceneObject& sceneObject, std::string_view method);
    SceneObject(std::string name, SceneHandle scene);

    Component& Attach(std::unique_ptr<Component> component);
    // Delivers to this object's components; true when someone handled it.
    bool Deliver(MessageName method, const Value& arg);
    bool Deliver(std::string_view method, const Value& arg);
    bool DeliverOn(detail::MessageRoute& route, std::string_view method, const Value& arg);
    void CollectDepthFirst(std::vector<const SceneObject*>& out, bool includeInactive) const;

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    SceneHandle scene_ = 0;
    size_t worldIndex_ = static_cast<size_t>(-1);
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
    std::unique_ptr<detail::MessageRoutes> routes_;  // by-name messages' receivers, built on first use
    detail::MessageRoute* lastRoute_ = nullptr;      // the route found last
};

// Destroys a scene object (with its hierarchy) or a component at the end of the
// frame, or `delay` game seconds later. Destroying a transform is refused with an error.
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }

// Copies a scene object's whole hierarchy with every reflected field of every
// component; references that point inside the copied hierarchy are re-pointed at the
// copies, references outside stay. The copy is placed under `parent` (nullptr: a root
// of the current scene) keeping the original's local placement.
SceneObject& Copy(const SceneObject& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation.
SceneObject& Copy(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                 Transform* parent = nullptr);
// A component's copy is the same component on the copied scene object.
template <class T>
    requires std::is_base_of_v<Component, T>
T& Copy(const T& original, Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T& Copy(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

// Registers a component type, recording which frame hooks it implements so that
// components made from the type by name (scene files, copies) skip the passes they
// do not need: ReflectComponent<Spinner>("Spinner").Base<Script>().Field(...).
template <class T>
    requires std::is_base_of_v<Component, T>
TypeBuilder<T> ReflectComponent(std::string_view name) {
    TypeBuilder<T> builder = Reflect<T>(name);
    builder.TypeAnnotate(FrameHookMask{Component::FrameHooksOf<T>()});
    return builder;
}

}  // namespace engine

#include "engine/core/detail/scene_object_inl.h"
