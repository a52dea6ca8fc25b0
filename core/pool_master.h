#pragma once
// Destruction and copying of scene objects through one place that can recycle them.
//
// With `PoolMaster::poolingActive` false (the default) every request makes a fresh
// copy and every destruction really destroys; callers still go through here, so the
// "BeforeDestroy" message, delayed destruction and the effect hand-over work alike.
// With it true, destroyed copies of a template are parked (deactivated) and handed
// out again by the next request for that template.

#include <map>
#include <type_traits>
#include <vector>

#include "core/velmora.h"
#include "engine/core/scene_object.h"
#include "engine/core/routine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace velmora {

class Pooler;

class PoolMaster {
public:
    // Global switch for recycling.
    static inline bool poolingActive = false;

    // A live copy of the template whose Pooler is `p`, at `position` with `rotation`.
    static Pooler* GetOne(Pooler* p, const engine::Vector3& position, const engine::Quaternion& rotation);
    // Destroys (or parks) `thing` now: a scene object, a component or another engine
    // object. Sends "BeforeDestroy" to the scene object first. NullReference for an
    // empty or destroyed object.
    static void Destroy(engine::Object* thing);
    // The same after `time` seconds of scaled game time, unless the object is gone or
    // (for a scene object) deactivated by then; `time` <= 0 destroys during the call.
    static void Destroy(engine::Object* thing, float time);

    // The copies made from the template whose Pooler is `p`, in creation order.
    static std::vector<Pooler*> CopiesOf(const Pooler& p);
    // Number of templates with recycled copies.
    static size_t TemplateCount();

private:
    static Pooler& Runner();
    static engine::Routine DestroyAfterTime(engine::ObjectId thing, float time);

    static inline engine::Ref<Pooler> runner;
    static inline std::map<engine::ObjectId, std::vector<engine::Ref<Pooler>>> dict;
};

// Makes a scene object poolable. Code inside a Pooler subclass that calls Destroy
// gets pooled destruction.
class Pooler : public VelmoraBehaviour {
public:
    bool startsInactive = false;  // a recycled copy handed out again stays inactive
    bool usePooling = true;       // may be recycled instead of destroyed
    bool isAvailable = false;     // parked in the pool

    bool IsActive() const { return !isAvailable; }

    virtual void Destroy(engine::Object* thing, float time) { PoolMaster::Destroy(thing, time); }
    virtual void Destroy(engine::Object* thing) { PoolMaster::Destroy(thing); }

    // The pooled counterpart of copying: a template with a Pooler comes from the pool
    // (PoolMaster::GetOne); anything else is copied plainly.
    template <class T>
        requires std::is_base_of_v<engine::Object, T>
    static T* Instantiate(const T* toInstantiate, const engine::Vector3& position, const engine::Quaternion& rotation);
    template <class T>
        requires std::is_base_of_v<engine::Object, T>
    static T* Instantiate(const T* toInstantiate) {
        return Instantiate(toInstantiate, engine::Vector3(), engine::Quaternion::Identity());
    }
};

// Destroys its own scene object `time` seconds after each time it is enabled.
class DestroyAfterTime : public engine::Script {
public:
    float time = 0.0f;

protected:
    void OnEnable() override;
};

void RegisterPoolingTypes();

}  // namespace velmora

#include "core/extensions/components.h"

namespace velmora {

template <class T>
    requires std::is_base_of_v<engine::Object, T>
T* Pooler::Instantiate(const T* toInstantiate, const engine::Vector3& position, const engine::Quaternion& rotation) {
    // What the object is decides, also when it is held through a general type.
    const bool alive = engine::IsAlive(toInstantiate);
    const engine::SceneObject* asObject = alive ? dynamic_cast<const engine::SceneObject*>(toInstantiate) : nullptr;
    const engine::Component* asComponent = alive ? dynamic_cast<const engine::Component*>(toInstantiate) : nullptr;
    Pooler* pooler = asObject ? asObject->GetComponent<Pooler>() : asComponent ? asComponent->Owner().GetComponent<Pooler>() : nullptr;
    if (!pooler) return UtilityExtensions::Instantiate(toInstantiate, position, rotation);
    Pooler* copy = PoolMaster::GetOne(pooler, position, rotation);
    if (asObject) return dynamic_cast<T*>(&copy->Owner());
    return dynamic_cast<T*>(copy->Owner().GetComponent(asComponent->GetType()));
}

}  // namespace velmora
