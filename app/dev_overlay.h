#pragma once
// The developer overlay: a dark panel at the right of the screen, in every scene, with
// the timings of the frame's phases (the profiler table) and the match scene's delivery
// and shot definitions, each with a button that traces its flight as debug lines.
// Hidden by default; F3 shows and hides it (--dev starts it shown). While hidden it
// draws nothing, takes no input and measures nothing.

#include <map>
#include <memory>
#include <string>

#include "devtools/profilator.h"
#include "engine/core/routine.h"
#include "engine/core/script.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace cricket {
class BallForce;
}

namespace cricket::demo {

class DevOverlay : public engine::Script {
public:
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::F3;
    // Width of the panel in pixels (less on a narrower screen).
    static constexpr float kPanelWidth = 900.0f;

    bool visible = false;

    // Creates the overlay on an object "Developer Overlay" kept across scene loads, shown
    // at once when `shown`; later calls answer the overlay that exists (showing it when
    // `shown`).
    static DevOverlay& Install(bool shown);
    // The live overlay, or nullptr.
    static DevOverlay* Current();
    // Traces `definition`, held by the component `holder`, with a new throw-away ball (a
    // sphere collider and a rigid body like the match ball's) that the trace destroys.
    // The trace flies a preview of the definition (FlightPreview, kept on the holder's
    // object), so that the match is not touched: no ball is counted and the delivery's
    // timing stays as it was. The routine runs on the holder's object, so it ends with the
    // definition. An empty handle, with an error on the log, when `holder` cannot run
    // routines (inactive or dying).
    static engine::RoutineHandle Trace(engine::Script& holder, BallForce& definition);
    // The preview of `definition` that traces for it, or nullptr before its first trace.
    static const BallForce* PreviewOf(const engine::Script& holder, const BallForce& definition);

protected:
    void OnCreate() override;
    // Ends the measurements in progress and gives the world's phase observer back.
    void OnDestroy() override;
    // The toggle key; measures the phases while shown.
    void OnUpdate() override;
    void OnGui() override;

private:
    // Starts or stops watching the world's phases.
    void Observe(bool on);
    void PhaseEvent(const char* phase, bool begin);
    void DrawDefinitions();

    static inline engine::Ref<DevOverlay> instance_;
    bool observing_ = false;
    std::map<std::string, std::unique_ptr<velmora::Profilator>> open_;  // phase -> its measurement
    engine::Vector2 scroll_;
};

// The previews of the definitions of a component on the same scene object: each launches
// the ball as its definition does (its origin and its own ExecuteForceOnly) without what
// launching a ball in play also does (the end of the ball three seconds later, the
// delivery's release time), and holds the trace's state and lines.
class FlightPreviews : public engine::Script {
public:
    BallForce& For(BallForce& definition);
    const BallForce* Find(const BallForce& definition) const;

private:
    std::map<const BallForce*, std::unique_ptr<BallForce>> previews_;
};

void RegisterDevOverlayTypes();

}  // namespace cricket::demo
