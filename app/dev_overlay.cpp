/*
 * Draws a panel of phase timings and flight definitions, and launches trial flights from it.
 * OnUpdate turns `visible` into watching or not watching the world's phases; while watched, each
 * phase's begin and end open and close a Profilator, and OnGui shows the resulting table. A press
 * on "Trace" goes from DefinitionRows to Trace, which finds or makes a FlightPreviews beside the
 * definition's holder and runs the simulation on a Preview that borrows the definition. The rows
 * read that same preview back through PreviewOf to show whether it is still in flight.
 */
#include "app/dev_overlay.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "core/extensions/components.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/os/screen.h"
#include "engine/reflect/registry.h"
#include "game/ball_force.h"
#include "game/hit_data.h"
#include "game/pitch_data.h"

namespace cricket::demo {
namespace {

// The match ball's collider and body (assets/scenes/match.json).
constexpr float kBallRadius = 0.122f;
constexpr float kBallMass = 0.16f;

constexpr float kMargin = 10.0f;
// The fixed columns take 220 + 330 + 70 = 620 of the panel's 900 pixels, which leaves 280 for the
// padding, the flexible gap and the button. Widening one eats into that.
constexpr float kNameWidth = 220.0f;
constexpr float kLaunchWidth = 330.0f;
constexpr float kStateWidth = 70.0f;

// Built on the first call and then shared, so the pointer OnGui hands to BeginArea stays valid.
const engine::gui::Style& PanelStyle() {
    static const engine::gui::Style style = [] {
        engine::gui::Style s("dev panel");
        s.backgroundColor = engine::Color(0.05f, 0.06f, 0.08f, 0.9f);
        s.padding = {14, 14, 12, 12};
        return s;
    }();
    return style;
}

// Copies the current skin's label on each call, so a change of skin shows at the next draw, unlike
// PanelStyle, which keeps its first values.
engine::gui::Style TextStyle(int fontSize, engine::Color colour) {
    engine::gui::Style s = engine::gui::CurrentSkin().label;
    s.fontSize = fontSize;
    s.textColor = colour;
    return s;
}

// Rounds to one decimal to fit the column: a velocity of (0, 2, -30) reads "v (0.0, 2.0, -30.0)".
// Text beyond the buffer's 127 characters would be cut off, not overrun it.
std::string LaunchText(const BallForce& f) {
    char text[128];
    std::snprintf(text, sizeof text, "v (%.1f, %.1f, %.1f)  F (%.1f, %.1f, %.1f)", static_cast<double>(f.ballVelocity.x),
                  static_cast<double>(f.ballVelocity.y), static_cast<double>(f.ballVelocity.z),
                  static_cast<double>(f.ballForce.x), static_cast<double>(f.ballForce.y),
                  static_cast<double>(f.ballForce.z));
    return text;
}

// One row per definition: its name, its launch, whether it is tracing, and "Trace".
template <class F>
void DefinitionRows(engine::Script& holder, std::vector<F>& definitions) {
    const engine::gui::Style dim = TextStyle(0, engine::Color(0.62f, 0.66f, 0.72f, 1.0f));
    const engine::gui::Style busy = TextStyle(0, engine::Color(1.0f, 0.85f, 0.2f, 1.0f));
    for (size_t i = 0; i < definitions.size(); ++i) {
        F& definition = definitions[i];
        engine::gui::BeginHorizontal();
        // The index counts from 0, so a nameless third definition shows as "(unnamed 2)".
        const std::string name = definition.name.empty() ? "(unnamed " + std::to_string(i) + ")" : definition.name;
        engine::gui::Label(name, {engine::gui::Width(kNameWidth)});
        engine::gui::Label(LaunchText(definition), dim, {engine::gui::Width(kLaunchWidth)});
        // Null until the definition's first trace. It is read before the button below, so a press
        // shows "tracing" from the next draw at the earliest.
        const BallForce* preview = DevOverlay::PreviewOf(holder, definition);
        engine::gui::Label(preview && preview->simming ? "tracing" : "", busy,
                                 {engine::gui::Width(kStateWidth)});
        engine::gui::FlexibleSpace();
        if (engine::gui::Button("Trace", {engine::gui::ExpandWidth(false)}))
            DevOverlay::Trace(holder, definition);
        engine::gui::EndHorizontal();
    }
}

}  // namespace

DevOverlay& DevOverlay::Install(bool shown) {
    DevOverlay* overlay = Current();
    if (!overlay) {
        engine::SceneObject& object = engine::SceneObject::Create("Developer Overlay");
        object.KeepAcrossLoads();
        overlay = &object.AddComponent<DevOverlay>();
    }
    // Passing false leaves an overlay that is already showing as it is; this never hides one.
    if (shown) overlay->visible = true;
    return *overlay;
}

DevOverlay* DevOverlay::Current() { return instance_.Get(); }

engine::RoutineHandle DevOverlay::Trace(engine::Script& holder, BallForce& definition) {
    // Checked before the ball is made: the trace's routine is what destroys the ball, so without a
    // routine it would stay in the scene.
    if (holder.IsBeingDestroyed() || !holder.Owner().ActiveInHierarchy()) {
        engine::Log::Error("Developer overlay: cannot trace '" + definition.name + "': its " + holder.GetType().Name() +
                           " on '" + holder.Owner().Name() + "' is inactive or being destroyed");
        return {};
    }
    engine::SceneObject& ball = engine::SceneObject::Create("Flight Preview Ball");
    ball.AddComponent<engine::SphereCollider>().radius = kBallRadius;
    ball.AddComponent<engine::RigidBody>().mass = kBallMass;
    engine::Log::Info("Developer overlay: tracing '" + definition.name + "'");
    // The routine is started on the component that owns the preview, not on `holder`, so the
    // routine and the object it simulates with belong to the same component.
    auto& previews = velmora::UtilityExtensions::GetOrAddComponent<FlightPreviews>(holder);
    return previews.StartRoutine(previews.For(definition).RunSimulate(engine::Ref<engine::SceneObject>(ball)));
}

// Only looks the component up. Drawing a row must not add a FlightPreviews to an object that has
// never traced.
const BallForce* DevOverlay::PreviewOf(const engine::Script& holder, const BallForce& definition) {
    const auto* previews = holder.GetComponent<FlightPreviews>();
    return previews ? previews->Find(definition) : nullptr;
}

namespace {

// Flies like its definition, and only that.
class Preview final : public BallForce {
public:
    // Keeps a reference, so the definition must stay at its address as long as the preview is
    // used; adding to the vector that holds it can move it. The name, in contrast, is copied once
    // and does not follow a later rename.
    explicit Preview(BallForce& source) : source_(source) { name = source.name; }
    void Execute(engine::SceneObject& ball) override {
        // The ball is new and has not been placed, so it goes to the origin before the force is
        // applied. Both lines read the source at launch, so edited values count from the next
        // trace.
        ball.GetTransform().Position(source_.ballOrigin);
        source_.ExecuteForceOnly(ball);
    }

private:
    BallForce& source_;
};

}  // namespace

BallForce& FlightPreviews::For(BallForce& definition) {
    // The first lookup inserts an empty pointer under the definition's address, and the next line
    // fills it. Later traces of the same definition get the same preview back.
    std::unique_ptr<BallForce>& preview = previews_[&definition];
    if (!preview) preview = std::make_unique<Preview>(definition);
    return *preview;
}

const BallForce* FlightPreviews::Find(const BallForce& definition) const {
    // Uses find, since operator[] would insert an empty entry for a definition that was never
    // traced.
    auto it = previews_.find(&definition);
    return it == previews_.end() ? nullptr : it->second.get();
}

void DevOverlay::OnCreate() {
    // The first overlay keeps the place. A second one leaves it alone, and the comparison in
    // OnDestroy stops that second one from clearing it.
    if (!instance_) instance_ = this;
}

void DevOverlay::OnDestroy() {
    // The observer captured `this`, so it has to be gone before the object is.
    Observe(false);
    if (instance_.Get() == this) instance_ = nullptr;
}

void DevOverlay::OnUpdate() {
    if (engine::Input::GetKeyDown(kToggleKey)) visible = !visible;
    // Called every frame, so it also picks up a `visible` set elsewhere, as Install does. When
    // nothing changed, Observe returns at once.
    Observe(visible);
}

void DevOverlay::Observe(bool on) {
    if (on == observing_) return;
    observing_ = on;
    engine::World* world = engine::World::TryCurrent();
    if (on) {
        if (world) world->SetPhaseObserver([this](const char* phase, bool begin) { PhaseEvent(phase, begin); });
    } else {
        if (world) world->SetPhaseObserver({});
        // The phases still open end here, at the switch.
        open_.clear();
    }
}

void DevOverlay::PhaseEvent(const char* phase, bool begin) {
    if (begin) {
        // Keyed by name, so phases that overlap or nest are measured side by side. A second begin
        // of the same phase replaces the measurement still open.
        open_[phase] = std::make_unique<velmora::Profilator>(phase);
        return;
    }
    auto it = open_.find(phase);
    // A phase already running when watching starts sends an end without a begin; it is ignored.
    if (it == open_.end()) return;
    it->second->Dispose();
    open_.erase(it);
}

void DevOverlay::OnGui() {
    if (!visible) return;
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    // At 1280 pixels wide the panel is 900 and starts at x = 370; at 800 it shrinks to 780 and
    // starts at 10. The floor of 1 keeps the size positive on a tiny screen.
    const float width = std::max(1.0f, std::min(kPanelWidth, screenWidth - 2.0f * kMargin));
    const float height = std::max(1.0f, screenHeight - 2.0f * kMargin);
    engine::gui::BeginArea(engine::Rect(screenWidth - width - kMargin, kMargin, width, height), &PanelStyle());
    // The scroll position goes in and comes back on each draw; dropping the result would lose the
    // player's scrolling.
    scroll_ = engine::gui::BeginScrollView(scroll_);

    const engine::gui::Style title = TextStyle(20, engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    const engine::gui::Style heading = TextStyle(16, engine::Color(0.55f, 0.8f, 1.0f, 1.0f));
    const engine::gui::Style note = TextStyle(0, engine::Color(0.62f, 0.66f, 0.72f, 1.0f));
    engine::gui::BeginHorizontal();
    engine::gui::Label("Developer overlay", title);
    engine::gui::FlexibleSpace();
    engine::gui::Label("F3 hides it", note);
    engine::gui::EndHorizontal();
    engine::gui::Space(8);

    engine::gui::Label("Frame phases", heading);
    engine::gui::Label("Seconds of real time and frames per phase of the engine's frame", note);
    velmora::Profilator::ShowAll();
    engine::gui::Space(12);

    engine::gui::Label("Flight previews", heading);
    DrawDefinitions();

    // Closed in the reverse order of opening: the scroll view lies inside the area.
    engine::gui::EndScrollView();
    engine::gui::EndArea();
}

void DevOverlay::DrawDefinitions() {
    const engine::gui::Style note = TextStyle(0, engine::Color(0.62f, 0.66f, 0.72f, 1.0f));
    const engine::gui::Style sub = TextStyle(0, engine::Color(0.85f, 0.9f, 1.0f, 1.0f));
    // Looked up on each draw, not cached, so no pointer outlives a scene change.
    PitchData* deliveries = engine::SceneObject::FindFirst<PitchData>();
    HitData* shots = engine::SceneObject::FindFirst<HitData>();
    // Only when both are absent does the hint about the match scene appear; if just one is, its
    // section says "none".
    if (!deliveries && !shots) {
        engine::gui::Label("This scene has no delivery or shot definitions: they are in the match scene (scene " +
                                     std::to_string(kMatchScene) + " of the build list).",
                                 note);
        return;
    }
    engine::gui::Label("Trace launches a throw-away ball and draws its path for 3 seconds", note);
    engine::gui::Space(4);
    engine::gui::Label("Deliveries", sub);
    if (deliveries && !deliveries->pitches.empty())
        DefinitionRows(*deliveries, deliveries->pitches);
    else
        engine::gui::Label("none", note);
    engine::gui::Space(6);
    engine::gui::Label("Shots", sub);
    if (shots && !shots->hits.empty())
        DefinitionRows(*shots, shots->hits);
    else
        engine::gui::Label("none", note);
}

void RegisterDevOverlayTypes() {
    engine::ReflectComponent<DevOverlay>("DevOverlay").Base<engine::Script>().Field("visible", &DevOverlay::visible);
    engine::ReflectComponent<FlightPreviews>("FlightPreviews").Base<engine::Script>();
}

}  // namespace cricket::demo
