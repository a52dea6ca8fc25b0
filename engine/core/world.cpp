#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/detail/component_access.h"
#include "engine/core/scheduler.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"

namespace engine {

World::World() : scheduler_(std::make_unique<Scheduler>(*this)) {
    assert(current_ == nullptr && "only one world exists at a time");
    current_ = this;
    currentScene_ = nextScene_++;
}

World::~World() {
    // Destroy everything with hooks: roots first (each takes its hierarchy), then the
    // templates, which never had hooks.
    for (int round = 0; round < 8 && !roots_.empty(); ++round) {
        std::vector<ObjectId> roots;
        for (SceneObject* r : roots_) roots.push_back(r->InstanceId());
        for (ObjectId id : roots)
            if (auto* r = static_cast<SceneObject*>(Object::Find(id))) DestroyNow(*r);
    }
    std::vector<ObjectId> templates;
    for (auto& [path, t] : templates_) templates.push_back(t->InstanceId());
    for (ObjectId id : templates)
        if (auto* t = static_cast<SceneObject*>(Object::Find(id))) DestroyNow(*t);
    templates_.clear();
    objects_.clear();
    scheduler_.reset();
    found_.clear();
    subsystems_.clear();
    current_ = nullptr;
}

// --- frame ------------------------------------------------------------------------

template <void (Component::*Hook)()>
void World::RunPass(HookList list, const char* name) {
    // Indexing (not iterators): hooks may enable components, which appends to the
    // list; those wait for the next pass. The lists hold only enabled, started
    // components that are not being destroyed. An error raised by a hook is logged
    // and the pass goes on with the next component.
    auto& items = hookLists_[list].items;
    const size_t n = items.size();
    size_t i = 0;
    while (i < n) {
        try {
            for (; i < n; ++i)
                if (Component* c = items[i]) (c->*Hook)();
        } catch (...) {
            if (Component* c = items[i]) {
                ComponentAccess::Guarded(*c, name, [] { throw; });
            } else {  // the component took itself out of the list before failing
                try {
                    throw;
                } catch (const std::exception& e) {
                    Log::Error(std::string(name) + " of a component that was switched off failed: " + e.what());
                } catch (...) {
                    Log::Error(std::string(name) + " of a component that was switched off failed");
                }
            }
            ++i;
        }
    }
}

bool World::DestroyAsset(const Object* asset) {
    if (!asset) return false;
    // From the back: the assets replaced most often are the ones made last.
    for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) {
        if (it->asset.get() != asset) continue;
        assets_.erase(std::next(it).base());
        return true;
    }
    return false;
}

template <class F>
void World::Phase(const char* name, F&& body) {
    if (!phaseObserver_) {
        body();
        return;
    }
    phaseObserver_(name, true);
    body();
    // The observer may have been removed or replaced during the phase.
    if (phaseObserver_) phaseObserver_(name, false);
}

void World::Step(float realDelta) {
    if (realDelta < 0.0f) realDelta = 0.0f;
    ++frame_;
    unscaledDelta_ = realDelta;
    delta_ = realDelta * timeScale_;
    realTime_ += realDelta;
    gameTime_ += delta_;

    Phase("Input", [&] { ForEachSubsystem([&](Subsystem& s) { s.BeginFrame(); }); });
    Phase("First frame", [&] { RunFirstFrame(); });

    accumulator_ += delta_;
    constexpr double kStep = Time::kFixedDeltaTime;
    while (accumulator_ + 1e-7 >= kStep) {
        accumulator_ -= kStep;
        fixedTime_ += kStep;
        Phase("Physics step", [&] {
            inPhysicsStep_ = true;
            RunPass<&Component::OnPhysicsStep>(kPhysicsList, "OnPhysicsStep");
            ForEachSubsystem([&](Subsystem& s) { s.PhysicsStep(Time::kFixedDeltaTime); });
            inPhysicsStep_ = false;
        });
    }

    Phase("Update", [&] { RunPass<&Component::OnUpdate>(kUpdateList, "OnUpdate"); });
    Phase("Routines", [&] { scheduler_->RunDue(); });
    Phase("After frame", [&] { RunPass<&Component::OnAfterFrame>(kAfterFrameList, "OnAfterFrame"); });

    Phase("Drawing", [&] { ForEachSubsystem([&](Subsystem& s) { s.Render(); }); });
    Phase("GUI", [&] {
        RunPass<&Component::OnGui>(kGuiList, "OnGui");
        ForEachSubsystem([&](Subsystem& s) { s.Gui(); });
    });
    Phase("End of frame routines", [&] { scheduler_->RunEndOfFrame(); });

    Phase("End of frame", [&] {
        for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
            if (gameTime_ + 1e-6 >= it->at) {
                if (Object* o = Object::Find(it->id)) QueueDestroy(*o);
                it = timedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
        ProcessDestroys();
        ProcessSceneLoad();
        ForEachSubsystem([&](Subsystem& s) { s.EndFrame(); });
    });
    Compact();
}

void World::DrawNow() {
    Phase("Drawing", [&] { ForEachSubsystem([&](Subsystem& s) { s.Render(); }); });
    ForEachSubsystem([&](Subsystem& s) { s.EndFrame(); });
}

void World::RunFirstFrame() {
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (ObjectId id : pending) {
        auto* c = dynamic_cast<Component*>(Object::Find(id));
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroying_) continue;
        if (!c->live_) continue;  // queued again when it is next enabled
        c->started_ = true;
        if (c->frameHooks_ & kHookFirstFrame) ComponentAccess::FirstFrame(*c);
        if (IsAlive(c) && c->live_ && !c->destroying_) List(*c);
    }
}

void World::Compact() {
    for (int l = 0; l < kHookListCount; ++l) {
        ComponentList& list = hookLists_[l];
        if (list.empty == 0) continue;
        size_t out = 0;
        for (Component* c : list.items) {
            if (!c) continue;
            c->hookSlots_[l] = static_cast<uint32_t>(out);
            list.items[out++] = c;
        }
        list.items.resize(out);
        list.empty = 0;
    }
}

void World::Unlist(Component& c) {
    for (int l = 0; l < kHookListCount; ++l) {
        size_t slot = c.hookSlots_[l];
        auto& items = hookLists_[l].items;
        if (slot < items.size() && items[slot] == &c) {
            items[slot] = nullptr;
            ++hookLists_[l].empty;
        }
        c.hookSlots_[l] = Component::kNoSlot;
    }
}

// --- objects and activation -----------------------------------------------------------

SceneObject& World::NewObject(std::string name, SceneHandle scene, bool rect) {
    auto sceneObject = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
    SceneObject& ref = *sceneObject;
    ref.worldIndex_ = objects_.size();
    objects_.push_back(std::move(sceneObject));
    std::unique_ptr<Component> t;
    if (rect) t = std::make_unique<RectangleTransform>();
    else t = std::make_unique<Transform>();
    ref.transform_ = static_cast<Transform*>(t.get());
    ref.Attach(std::move(t));
    AddRoot(ref);
    if (building_ == 0) RefreshActivation(ref);
    return ref;
}

void World::AddRoot(SceneObject& sceneObject) {
    if (sceneObject.scene_ == kTemplateScene) return;
    if (std::find(roots_.begin(), roots_.end(), &sceneObject) == roots_.end()) roots_.push_back(&sceneObject);
}

void World::RemoveRoot(SceneObject& sceneObject) {
    auto it = std::find(roots_.begin(), roots_.end(), &sceneObject);
    if (it != roots_.end()) roots_.erase(it);
}

std::vector<SceneObject*> World::RootObjects() const { return roots_; }

void World::MoveToScene(SceneObject& sceneObject, SceneHandle scene) {
    sceneObject.scene_ = scene;
    for (Transform* child : sceneObject.GetTransform().Children()) MoveToScene(child->Owner(), scene);
}

void World::List(Component& c) {
    constexpr uint8_t kListHooks[kHookListCount] = {kHookPhysicsStep, kHookUpdate, kHookAfterFrame, kHookGui};
    for (int l = 0; l < kHookListCount; ++l) {
        if (!(c.frameHooks_ & kListHooks[l]) || c.hookSlots_[l] != Component::kNoSlot) continue;
        c.hookSlots_[l] = static_cast<uint32_t>(hookLists_[l].items.size());
        hookLists_[l].items.push_back(&c);
    }
}

void World::QueueStart(Component& c) {
    if (!c.frameHooks_ || c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStart_.push_back(c.InstanceId());
}

void World::ActivateComponent(Component& c) {
    if (c.destroying_) return;
    if (!c.created_) {
        c.created_ = true;
        ComponentAccess::Create(c);
        if (!IsAlive(&c) || !c.owner_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        if (c.started_) List(c);
        else QueueStart(c);
        ComponentAccess::Enable(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    Unlist(c);
    ComponentAccess::Disable(c);
}

void World::RefreshActivation(SceneObject& sceneObject) {
    if (building_ > 0 && !sceneObject.activeInHierarchy_) return;
    if (disablingDying_ > 0 && sceneObject.destroying_) return;
    Transform* parent = sceneObject.transform_->Parent();
    bool parentActive = parent ? parent->Owner().activeInHierarchy_ : sceneObject.scene_ != kTemplateScene;
    bool now = parentActive && sceneObject.activeSelf_ && !sceneObject.destroying_;
    if (now == sceneObject.activeInHierarchy_) return;
    sceneObject.activeInHierarchy_ = now;
    ObjectId id = sceneObject.InstanceId();
    // Hooks may create, destroy or re-parent; walk copies and stop if the object's
    // state changes under us.
    std::vector<Component*> comps;
    for (auto& c : sceneObject.components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!Object::IsAlive(id) || sceneObject.activeInHierarchy_ != now) return;
        if (!IsAlive(c)) continue;
        if (now) ActivateComponent(*c);
        else DeactivateComponent(*c);
    }
    if (!now)
        for (Component* c : comps)
            if (IsAlive(c)) scheduler_->StopAll(c->InstanceId(), true, false);
    auto children = sceneObject.transform_->Children();
    for (Transform* child : children) {
        if (!Object::IsAlive(id) || sceneObject.activeInHierarchy_ != now) return;
        if (IsAlive(child)) RefreshActivation(child->Owner());
    }
}

void World::EndBuild(const std::vector<SceneObject*>& roots) {
    assert(building_ > 0);
    if (--building_ > 0) return;
    for (SceneObject* r : roots)
        if (IsAlive(r)) RefreshActivation(*r);
}

// --- destruction --------------------------------------------------------------------

void Destroy(Object* object, float delay) {
    if (!object || !IsAlive(object)) return;
    World& w = World::Current();
    if (dynamic_cast<Transform*>(object)) {
        auto* t = static_cast<Transform*>(object);
        Log::Error("Cannot destroy the transform of '" + t->Owner().Name() + "'; destroy the scene object instead");
        return;
    }
    if (delay > 0.0f) {
        w.timedDestroys_.push_back({object->InstanceId(), w.gameTime_ + delay});
        return;
    }
    w.QueueDestroy(*object);
}

void World::QueueDestroy(Object& o) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&o)) {
        if (sceneObject->destroying_) return;
        // Mark the whole hierarchy so it gets no more hooks this frame.
        std::vector<const SceneObject*> all;
        sceneObject->CollectDepthFirst(all, true);
        for (const SceneObject* g : all) {
            auto* m = const_cast<SceneObject*>(g);
            m->destroying_ = true;
            for (auto& c : m->components_) {
                c->destroying_ = true;
                Unlist(*c);
                scheduler_->OwnerDestroying(c->InstanceId());
            }
        }
    } else if (auto* c = dynamic_cast<Component*>(&o)) {
        if (c->destroying_) return;
        c->destroying_ = true;
        Unlist(*c);
        scheduler_->OwnerDestroying(c->InstanceId());
    } else {
        // Assets and other objects are owned elsewhere and not destroyed by the world.
        Log::Warning("Destroy of '" + o.Name() + "' ignored: it is not a scene object or component");
        return;
    }
    destroyQueue_.push_back(o.InstanceId());
}

void World::ProcessDestroys() {
    // Destruction hooks may destroy more; keep going until the queue is empty.
    for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue) {
            Object* o = Object::Find(id);
            if (!o) continue;
            if (auto* sceneObject = dynamic_cast<SceneObject*>(o)) DestroyNow(*sceneObject, true);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
        }
    }
}

// By index: a subsystem may be added (on first use of a service) while the list is walked.
template <class F>
void World::ForEachSubsystem(F&& f) {
    for (size_t i = 0; i < subsystems_.size(); ++i) f(*subsystems_[i]);
}

bool World::SubsystemTakesPointer() const {
    for (auto& s : subsystems_)
        if (s->TakesPointer()) return true;
    return false;
}

size_t World::NextSubsystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::DestroyNow(SceneObject& root, bool spareDetached) {
    std::vector<const SceneObject*> all;
    root.CollectDepthFirst(all, true);
    std::vector<ObjectId> ids;
    for (const SceneObject* g : all) {
        auto* m = const_cast<SceneObject*>(g);
        m->destroying_ = true;
        ids.push_back(m->InstanceId());
        for (auto& c : m->components_) c->destroying_ = true;
    }
    // Disable hooks first, then destruction hooks, parents before children. While the
    // disable hooks run, this loop alone deactivates the dying objects (a hook that
    // re-parents one must not run its hooks a second time).
    ++disablingDying_;
    for (ObjectId id : ids) {
        auto* g = static_cast<SceneObject*>(Object::Find(id));
        if (!g) continue;
        // Moved out of the dying hierarchy by an earlier hook: it lives on as it is.
        if (spareDetached && g != &root && IsAlive(&root) && !g->transform_->IsChildOf(*root.transform_)) continue;
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps)
            if (IsAlive(c)) DeactivateComponent(*c);
        g->activeInHierarchy_ = false;
    }
    --disablingDying_;
    if (spareDetached) SpareDetached(root, ids);
    for (ObjectId id : ids) {
        auto* g = static_cast<SceneObject*>(Object::Find(id));
        if (!g) continue;
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!IsAlive(c)) continue;
            scheduler_->StopAll(c->InstanceId(), true, true);
            if (c->created_) ComponentAccess::Destroyed(*c);
        }
    }
    if (!IsAlive(&root)) return;
    if (Transform* parent = root.transform_->Parent()) parent->DetachChild(root.transform_);
    else RemoveRoot(root);
    // Delete children before parents.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        auto* g = static_cast<SceneObject*>(Object::Find(*it));
        if (!g) continue;
        if (g != &root) {
            if (Transform* p = g->transform_->Parent()) p->DetachChild(g->transform_);
            else RemoveRoot(*g);
        }
        for (auto& c : g->components_) Unlist(*c);
        size_t index = g->worldIndex_;
        assert(index < objects_.size() && objects_[index].get() == g);
        // Swap-remove keeps the owning list compact.
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = index;
        objects_.pop_back();
    }
}

void World::DestroyComponentNow(Component& c) {
    c.destroying_ = true;
    ObjectId id = c.InstanceId();
    DeactivateComponent(c);
    if (!Object::IsAlive(id)) return;
    scheduler_->StopAll(id, true, true);
    if (c.created_) ComponentAccess::Destroyed(c);
    if (!Object::IsAlive(id)) return;
    Unlist(c);
    SceneObject& owner = *c.owner_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        list.erase(it);  // deletes c
        ++owner.componentsVersion_;
    }
}

// A disable hook of a dying hierarchy may move a child out of it (an effect that
// detaches itself to finish on its own): such objects, with what hangs below them,
// are spared, become live again and are taken off `ids`.
void World::SpareDetached(SceneObject& root, std::vector<ObjectId>& ids) {
    if (!IsAlive(&root)) return;
    std::vector<const SceneObject*> still;
    root.CollectDepthFirst(still, true);
    std::unordered_set<ObjectId> dying;
    for (const SceneObject* g : still) dying.insert(g->InstanceId());
    std::vector<ObjectId> spared;
    std::erase_if(ids, [&](ObjectId id) {
        if (dying.count(id) || !Object::Find(id)) return false;
        spared.push_back(id);
        return true;
    });
    for (ObjectId id : spared) {
        auto* g = static_cast<SceneObject*>(Object::Find(id));
        g->destroying_ = false;
        for (auto& c : g->components_) {
            c->destroying_ = false;
            // Still live (its hooks never saw the destruction): back into the frame's passes.
            if (c->live_ && c->started_) List(*c);
            else if (c->live_) QueueStart(*c);
        }
    }
    // Objects a hook deactivated on the way become live again. Parents come before
    // children in `spared`; each refresh also walks the children.
    for (ObjectId id : spared)
        if (auto* g = static_cast<SceneObject*>(Object::Find(id))) RefreshActivation(*g);
}

void World::DestroyScene(SceneHandle scene) {
    std::vector<ObjectId> roots;
    for (SceneObject* r : roots_)
        if (r->scene_ == scene) roots.push_back(r->InstanceId());
    for (ObjectId id : roots)
        if (auto* r = static_cast<SceneObject*>(Object::Find(id))) DestroyNow(*r);
    ReleaseAssetsOfGoneUsers();
}

void World::ReleaseAssetsOfGoneUsers() {
    // Released in creation order, keeping the order of the rest.
    std::erase_if(assets_, [](const OwnedAsset& a) { return a.user != 0 && !Object::IsAlive(a.user); });
}

}  // namespace engine
