#include "core/pool_master.h"

#include "engine/base/errors.h"
#include "engine/core/time.h"

namespace velmora {

Pooler& PoolMaster::Runner() {
    if (Pooler* r = runner.Get(); r && !r->IsBeingDestroyed()) return *r;
    // A new world: the copies listed for the old one are gone with it.
    dict.clear();
    auto& object = engine::SceneObject::Create("Poolmaster");
    runner = &object.AddComponent<Pooler>();
    object.KeepAcrossLoads();
    return *runner;
}

Pooler* PoolMaster::GetOne(Pooler* p, const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (!engine::IsAlive(p)) throw engine::NullReference("PoolMaster.GetOne: the template is null");
    Runner();
    if (poolingActive) {
        for (auto& entry : dict[p->InstanceId()]) {
            Pooler* copy = entry.Get();
            if (!copy || !copy->isAvailable) continue;
            copy->GetTransform().Position(position);
            copy->GetTransform().Rotation(rotation);
            copy->isAvailable = false;
            if (!copy->startsInactive) copy->Owner().SetActive(true);
            return copy;
        }
    }
    engine::SceneObject& made = engine::Copy(p->Owner(), position, rotation);
    Pooler* copy = made.GetComponent<Pooler>();
    if (poolingActive) {
        auto grown = dict[p->InstanceId()];
        grown.emplace_back(copy);
        dict[p->InstanceId()] = std::move(grown);
    }
    return copy;
}

void PoolMaster::Destroy(engine::Object* thing) {
    if (!engine::IsAlive(thing)) throw engine::NullReference("PoolMaster.Destroy: the object to destroy is null");
    engine::SceneObject* object = dynamic_cast<engine::SceneObject*>(thing);
    if (auto* c = dynamic_cast<engine::Component*>(thing)) object = &c->Owner();
    Pooler* pooler = object ? object->GetComponent<Pooler>() : nullptr;
    if (object) {
        engine::ObjectId id = thing->InstanceId();
        object->Send("BeforeDestroy");
        if (!engine::Object::IsAlive(id)) return;
    }
    if (!pooler || !pooler->usePooling || !poolingActive) {
        engine::Destroy(thing);
        return;
    }
    pooler->Owner().SetActive(false);
    pooler->isAvailable = true;
}

void PoolMaster::Destroy(engine::Object* thing, float time) {
    if (!engine::IsAlive(thing)) return;
    // The routine gets the id rather than the pointer, since the object may vanish during the
    // wait, and it runs on the runner, not on the object concerned.
    Runner().StartRoutine(DestroyAfterTime(thing->InstanceId(), time));
}

namespace {
// Gone, or on its way out at the end of this frame.
template <class T>
T* Live(engine::ObjectId id) {
    auto* o = dynamic_cast<T*>(engine::Object::Find(id));
    return o && !o->IsBeingDestroyed() ? o : nullptr;
}
}  // namespace

engine::Routine PoolMaster::DestroyAfterTime(engine::ObjectId thing, float time) {
    float remaining = time;
    // At the start an object counts while it exists, even if it is on its way out:
    // an effect let go by a dying parent schedules itself from the parent's hooks.
    engine::Object* start = engine::Object::Find(thing);
    if (dynamic_cast<engine::SceneObject*>(start)) {
        while (remaining > 0.0f) {
            co_await engine::NextFrame{};
            engine::SceneObject* object = Live<engine::SceneObject>(thing);
            if (!object || !object->ActiveSelf()) co_return;
            remaining -= engine::Time::DeltaTime();
        }
        if (engine::Object* o = engine::Object::Find(thing)) Destroy(o);
    } else if (dynamic_cast<engine::Component*>(start)) {
        while (remaining > 0.0f) {
            co_await engine::NextFrame{};
            if (!Live<engine::Component>(thing)) co_return;
            remaining -= engine::Time::DeltaTime();
        }
        if (engine::Object* o = engine::Object::Find(thing)) Destroy(o);
    }
}

std::vector<Pooler*> PoolMaster::CopiesOf(const Pooler& p) {
    // Only tests the runner instead of calling Runner(), so that a query does not create the pool
    // object.
    if (!runner) dict.clear();  // listed for a world that has ended
    std::vector<Pooler*> out;
    if (auto it = dict.find(p.InstanceId()); it != dict.end())
        for (auto& entry : it->second)
            if (Pooler* copy = entry.Get()) out.push_back(copy);
    return out;
}

size_t PoolMaster::TemplateCount() {
    if (!runner) dict.clear();
    return dict.size();
}

// Passing the scene object rather than this component selects the countdown that stops when the
// object is found inactive.
void DestroyAfterTime::OnEnable() { PoolMaster::Destroy(&Owner(), time); }

}  // namespace velmora
