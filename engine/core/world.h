#pragma once
// The world: every live scene object and component, the frame loop, the clock, the
// routine scheduler and the scenes.
//
// Frame order of Step():
//   1. subsystems' BeginFrame (input snapshot)
//   2. OnFirstFrame of enabled components that have not had it
//   3. physics steps of 0.02 game seconds, as many as game time needs: components'
//      OnPhysicsStep, then the subsystems' PhysicsStep (simulation, contact hooks)
//   4. OnUpdate
//   5. routines and delayed calls whose wait is over, in start order
//   6. OnAfterFrame
//   7. subsystems' Render, then the GUI pass (components' OnGui, subsystems' Gui),
//      then routines waiting for the end of the frame
//   8. end of frame: deferred destructions, then a requested scene load (or the build of
//      a background load whose file is in)
// Structural changes during a pass (adding components, creating objects) take effect
// for the passes after it; destruction waits for the end of the frame.
//
// Phases, as a phase observer sees them (World::PhaseObserver): "Input" (1), "First
// frame" (2), "Physics step" (3, once per step), "Update" (4), "Routines" (5), "After
// frame" (6), "Drawing" (the subsystems' Render), "GUI" (components' OnGui and the
// subsystems' Gui), "End of frame routines", and "End of frame" (8).

#include <cassert>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

class Scheduler;
class Script;

// An engine service that takes part in the frame (input, physics, drawing, GUI). A world
// runs each phase's hook of its subsystems in the order they were attached; the engine's
// top (engine/engine.h) attaches them in the frame's order.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Called once, when the subsystem has joined `world` (the others attached before it
    // can be found from here).
    virtual void Attached(World& /*world*/) {}
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float /*fixedDelta*/) {}
    virtual void Render() {}
    virtual void Gui() {}
    virtual void EndFrame() {}
    // Whether this frame's pointer presses belong to this subsystem (a GUI window under the
    // pointer) rather than to the widgets drawn below it.
    virtual bool TakesPointer() { return false; }
};

// One entry of the build list: scenes are addressed by number (position) and name.
struct SceneEntry {
    std::string name;
    std::filesystem::path file;
    // A small scene to show while this one is read at start-up (empty: none).
    std::filesystem::path loadingScreen = {};
};

class World {
public:
    // Creates the world and makes it the current one (there is one at a time).
    World();
    // Destroys every object, running their OnDisable and OnDestroy hooks.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current() {
        assert(current_ && "no world exists");
        return *current_;
    }
    static World* TryCurrent() { return current_; }

    // Runs one frame that lasted `realDelta` real seconds.
    void Step(float realDelta);
    // Draws the scene as it stands, outside the frame loop: the subsystems' Render, then
    // their EndFrame (a window shows the picture). No component hook runs, no time passes
    // and no frame is counted (a loading screen shown before the first scene is read).
    void DrawNow();

    // --- clock ------------------------------------------------------------------
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    float DeltaTime() const { return inPhysicsStep_ ? Time::kFixedDeltaTime : delta_; }
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    int64_t FrameCount() const { return frame_; }
    float TimeScale() const { return timeScale_; }
    void TimeScale(float value) { timeScale_ = value < 0.0f ? 0.0f : value; }
    double FixedTime() const { return fixedTime_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }

    // --- phases -----------------------------------------------------------------
    // Called with a phase's name (see the list at the top; the text lives as long as the
    // program) and true at its start, false at its end, on the main thread.
    using PhaseObserver = std::function<void(const char* phase, bool begin)>;
    // Watches the frame's phases from the next phase on; an empty observer stops
    // watching (the default: the frame then pays nothing for it).
    void SetPhaseObserver(PhaseObserver observer) { phaseObserver_ = std::move(observer); }
    bool HasPhaseObserver() const { return static_cast<bool>(phaseObserver_); }

    // --- subsystems ---------------------------------------------------------------
    // Attaches a subsystem of type S made from `args`, after those attached before it;
    // when the world has an S already, that one is answered and `args` are not used.
    template <class S, class... A>
    S& AddSubsystem(A&&... args) {
        if (S* existing = GetSubsystem<S>()) return *existing;
        auto s = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *s;
        subsystems_.push_back(std::move(s));
        ref.Attached(*this);
        return ref;
    }
    // The world's subsystem of type S (or of a type derived from it); nullptr when it has none.
    template <class S>
    S* GetSubsystem() const {
        static const size_t slot = NextSubsystemSlot();
        if (slot < found_.size() && found_[slot]) return static_cast<S*>(found_[slot]);
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<S*>(s.get())) {
                if (found_.size() <= slot) found_.resize(slot + 1, nullptr);
                found_[slot] = t;
                return t;
            }
        return nullptr;
    }

    // Whether one of the subsystems takes this frame's pointer presses for itself.
    bool SubsystemTakesPointer() const;

    // --- scenes -----------------------------------------------------------------
    // Reads the build list (a JSON file: {"scenes": [{"name": "Menu", "file":
    // "menu.json"}, ...]}, files relative to the list; an entry may name a
    // "loadingScreen" file too). False, with errors on the log, when it cannot be read.
    bool LoadBuildList(const std::filesystem::path& file);
    void SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
    const std::vector<SceneEntry>& BuildList() const { return buildList_; }
    // Asks for the scene to be loaded at the end of this frame (the last request of a
    // frame wins). Unknown scenes are reported on the log and change nothing.
    void RequestSceneLoad(int buildIndex);
    void RequestSceneLoad(std::string_view name);
    // Asks for the scene to be loaded in the background: a worker thread reads and parses
    // its file while the current scene runs on, and the scene is built, as by an ordinary
    // load, at the end of the first frame in which the worker is done, but never at the
    // end of the frame of the request (a request between frames belongs to the next
    // one). A file that cannot be read or parsed is reported then, as by an ordinary
    // load, and the current scene stays. The last request wins, of either kind. A world
    // that ends while a worker reads waits for it (the worker touches nothing but the file).
    void RequestSceneLoadInBackground(int buildIndex);
    void RequestSceneLoadInBackground(std::string_view name);
    // Whether a load has been asked for and not yet been carried out (of either kind).
    bool IsSceneLoadPending() const { return pendingLoad_.has_value() || backgroundLoad_ != nullptr; }
    bool IsSceneLoadingInBackground() const { return backgroundLoad_ != nullptr; }
    // Waits until the worker of a background load is done (a loading screen that must
    // finish, tests); the scene is still built at the end of a frame.
    void WaitForBackgroundLoad();
    // Loads a scene at once (start-up, tests). False when it could not be loaded, in
    // which case the current scene stays.
    bool LoadSceneNow(int buildIndex);
    // Builds the loading screen of scene `buildIndex` (its entry's "loadingScreen" file) in
    // place of the current scene, at once; the current scene's number and name stay as they
    // were, so that the scene's own load follows as any other. False, changing nothing, when
    // the entry names none or it cannot be loaded (an error on the log).
    bool LoadLoadingScreenNow(int buildIndex);
    // Number and name of the scene loaded last (-1 and "" before any).
    int CurrentSceneIndex() const { return currentSceneIndex_; }
    const std::string& CurrentSceneName() const { return currentSceneName_; }
    SceneHandle CurrentScene() const { return currentScene_; }
    // Loads a template file (same format as scenes, one root object) by its path
    // below the assets folder; the result is cached and owned by the world. Templates
    // get no life-cycle hooks; copy them to use them. nullptr, with errors logged, on
    // failure.
    SceneObject* LoadTemplate(const std::string& assetPath);
    const std::vector<std::pair<std::string, SceneObject*>>& Templates() const { return templates_; }

    // --- objects ----------------------------------------------------------------
    // Root objects of the loaded scenes and of the kept objects, in creation order.
    std::vector<SceneObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }
    // A run-time asset (material, texture, mesh ...) owned by the world until it ends:
    // for the engine's own caches, and assets every scene shares.
    template <class T, class... A>
    T& CreateAsset(A&&... args) {
        return AddAsset<T>(ObjectId{0}, std::forward<A>(args)...);
    }
    // A run-time asset made for `user` (a mesh or sprites its components build): released
    // by the first scene unload after `user` is gone, so that a scene's run-time assets go
    // with it, and those of an object kept across loads with the world. Handles to it
    // read as empty from then on.
    template <class T, class... A>
    T& CreateAssetFor(const SceneObject& user, A&&... args) {
        return AddAsset<T>(user.InstanceId(), std::forward<A>(args)...);
    }
    // The run-time assets this world owns.
    size_t AssetCount() const { return assets_.size(); }
    // Deletes, at once, a run-time asset this world owns (handles to it read as empty
    // from then on). False, changing nothing, for nullptr or an object it does not own.
    bool DestroyAsset(const Object* asset);
    Scheduler& GetScheduler() { return *scheduler_; }

    // Building hierarchies (scene loads, copies): objects created while building are
    // left inactive-in-hierarchy; EndBuild runs the creation hooks of `roots`.
    void BeginBuild() { ++building_; }
    void EndBuild(const std::vector<SceneObject*>& roots);
    // For the engine's builders (scene loading, copies): a new object in `scene`.
    SceneObject& NewObject(std::string name, SceneHandle scene, bool rect);
    // Destroys at once, without waiting for the end of the frame (builders undoing a
    // failed build; never while the frame walks its lists).
    void DestroyImmediately(SceneObject& object) { DestroyNow(object); }

private:
    friend class SceneObject;
    friend class Transform;
    friend class Component;
    friend class Script;
    friend void Destroy(Object*, float);

    // Adds a component that is enabled, started and not being destroyed to the lists
    // of the hooks it implements; Unlist takes it out of them.
    void List(Component& c);
    void RefreshActivation(SceneObject& object);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void QueueStart(Component& c);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void MoveToScene(SceneObject& object, SceneHandle scene);

    void RunFirstFrame();
    // Runs `body` as the phase `name`, telling the phase observer (if any) around it.
    template <class F>
    void Phase(const char* name, F&& body);
    template <class F>
    void ForEachSubsystem(F&& f);
    // The lists of components whose frame hooks run in each pass.
    enum HookList { kPhysicsList, kUpdateList, kAfterFrameList, kGuiList, kHookListCount };
    template <void (Component::*Hook)()>
    void RunPass(HookList list, const char* name);
    void Unlist(Component& c);
    void QueueDestroy(Object& o);
    void ProcessDestroys();
    // Runs the disable and destruction hooks of `go`'s hierarchy and deletes it. With
    // `spareDetached`, objects that a disable hook moved out of the hierarchy live on.
    void DestroyNow(SceneObject& object, bool spareDetached = false);
    void SpareDetached(SceneObject& root, std::vector<ObjectId>& ids);
    void DestroyComponentNow(Component& c);
    void DestroyScene(SceneHandle scene);
    template <class T, class... A>
    T& AddAsset(ObjectId user, A&&... args) {
        auto asset = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *asset;
        assets_.push_back({std::move(asset), user});
        return ref;
    }
    // Releases the run-time assets whose user is gone (after a scene unload).
    void ReleaseAssetsOfGoneUsers();
    void ProcessSceneLoad();
    bool LoadSceneFile(int buildIndex);
    // Replaces the current scene with `doc` (nullptr: the file could not be read), or
    // reports why it could not and keeps the current one.
    bool BuildScene(int buildIndex, const SceneEntry& entry, const nlohmann::json* doc);
    // Builds `doc`, read from `file`, into a fresh scene and takes the current one down;
    // `named` runs in between (the new scene's number and name are set there, for its
    // creation hooks to see). False, keeping the current scene, when it cannot be built.
    bool ReplaceScene(const nlohmann::json& doc, const std::filesystem::path& file, const std::function<void()>& named);
    // Whether the build list has scene `buildIndex`; an error on the log when not.
    bool IsInBuildList(int buildIndex) const;
    // The number of the scene named `name`; an error on the log when there is none.
    std::optional<int> FindScene(std::string_view name) const;
    void StartBackgroundLoad(int buildIndex);
    void ProcessBackgroundLoad();
    void Compact();

    static inline World* current_ = nullptr;

    // clock
    double gameTime_ = 0.0, realTime_ = 0.0, fixedTime_ = 0.0, accumulator_ = 0.0;
    float delta_ = 0.0f, unscaledDelta_ = 0.0f, timeScale_ = 1.0f;
    int64_t frame_ = 0;
    bool inPhysicsStep_ = false;
    PhaseObserver phaseObserver_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    struct ComponentList {
        std::vector<Component*> items;  // creation order; null slots until compacted
        size_t empty = 0;
    };
    ComponentList hookLists_[kHookListCount];
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> destroyQueue_;
    struct TimedDestroy {
        ObjectId id;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    // Subsystems found by type, by a slot each type takes on its first search (subsystems
    // stay until the world ends, so a found one stays right).
    static size_t NextSubsystemSlot();
    mutable std::vector<Subsystem*> found_;
    struct OwnedAsset {
        std::unique_ptr<Object> asset;
        ObjectId user = 0;  // the object it was made for; 0: the world's until it ends
    };
    std::vector<OwnedAsset> assets_;
    std::unique_ptr<Scheduler> scheduler_;
    int building_ = 0;
    int disablingDying_ = 0;  // DestroyNow is running the disable hooks of a dying hierarchy

    // scenes
    std::vector<SceneEntry> buildList_;
    std::optional<int> pendingLoad_;
    // A background load (defined with the scene loading) and the superseded ones, kept until
    // their workers are done so that dropping them never waits.
    struct BackgroundLoad;
    std::shared_ptr<BackgroundLoad> backgroundLoad_;
    std::vector<std::shared_ptr<BackgroundLoad>> supersededLoads_;
    int currentSceneIndex_ = -1;
    std::string currentSceneName_;
    SceneHandle currentScene_ = 0;
    SceneHandle nextScene_ = 1;
    std::vector<std::pair<std::string, SceneObject*>> templates_;
    std::vector<std::string> templatesLoading_;
};

}  // namespace engine
