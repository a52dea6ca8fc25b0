#pragma once
// The library root and the library's base component.
//
// Velmora is one scene object that the library creates for itself on first use and
// keeps across scene loads: it runs routines that must outlive the component that
// started them, and announces changes of the screen size. VelmoraBehaviour is the
// base of most of the library's and the game's components: it caches its own parts
// at creation and lets the visual effects below it finish on their own when it is
// disabled.

#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/physics/rigid_body.h"

namespace velmora {

class Velmora final : public engine::Script {
public:
    using Empty = engine::Delegate<void()>;

    // Subscribing makes sure the root exists, so that it is there to watch the screen.
    class ScreenSizeEvent {
    public:
        void Subscribe(const Empty& callback);
        void Unsubscribe(const Empty& callback) { event_.Unsubscribe(callback); }
        ScreenSizeEvent& operator+=(const Empty& callback) { Subscribe(callback); return *this; }
        ScreenSizeEvent& operator-=(const Empty& callback) { Unsubscribe(callback); return *this; }
        bool HasSubscribers() const { return event_.HasSubscribers(); }
        void Clear() { event_.Clear(); }

    private:
        friend class Velmora;
        engine::Event<> event_;
    };

    // Raised once in each frame in which the screen size differs from the last one
    // recorded (never on the root's first frame).
    static inline ScreenSizeEvent onScreenSizeChanged;

    // Starts `routine` on the root: it runs to its end whatever happens to the caller.
    static engine::RoutineHandle StartFloatingCoroutine(engine::Routine routine);
    // The root component, created with its scene object "Velmora" on first use (again
    // after the world that held it has ended).
    static Velmora& Instance();

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    static inline engine::Ref<Velmora> instance;
    engine::Vector2 lastScreenSize;
};

// The base component: tx, rb, rb2 and rt are the component's own transform, rigid
// body, 2D rigid body and rectangle transform, looked up once at creation (empty when
// absent; not refreshed when parts are added or removed later).
class VelmoraBehaviour : public engine::Script {
public:
    engine::Ref<engine::Transform> tx;
    engine::Ref<engine::RigidBody> rb;
    engine::Ref<engine::RigidBody2D> rb2;
    engine::Ref<engine::RectangleTransform> rt;

protected:
    // Subclasses that override these call the base version first.
    void OnCreate() override;
    // Hands every visual effect on this object and its active descendants over to
    // itself (VFX::ParentSuiciding), so that they finish playing on their own.
    void OnDisable() override;
};

// The empty base of the library's data assets.
class VelmoraScriptable : public engine::Object {
public:
    using engine::Object::Object;
};

}  // namespace velmora
