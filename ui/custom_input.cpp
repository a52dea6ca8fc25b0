/*
 * Turns raw keys, axes and touches into named controls that can be switched off. A static query
 * goes through Find to the `control` registry, then to the set's dictionary, and ends in a Control
 * that polls engine::Input. OnFirstFrame fills both lookups, so name queries work only after it
 * has run. Smoothing and edge state live in the Control itself, so all callers of one control
 * share them. The touch functions use neither the registry nor the controls.
 */
#include "ui/custom_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/serialization_attributes.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflect/registry.h"

namespace velmora {
namespace {

constexpr const char* kDuplicateKey = "An element with the same key already exists in the dictionary.";

// +1 for x >= 0, -1 below, as a float to compare with a blocked direction.
float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

// A disabledDirection of 0 matches neither result of Sign, so it blocks nothing. A value of 0
// counts as positive, which does no harm because callers return 0 for a blocked value anyway.
bool Blocked(float value, int32_t disabledDirection) { return Sign(value) == static_cast<float>(disabledDirection); }

// Returns `to` itself once it is within maxStep, so the value cannot overshoot and swing around
// the target.
float MoveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

// --- Control --------------------------------------------------------------------------

void CustomInput::Control::SetActive(bool active) { active_ = active; }

// The stored number is compared with the +1 or -1 of Sign, so any other number blocks nothing.
void CustomInput::Control::DisableDirection(int32_t active) { disabledDirection_ = active; }

float CustomInput::Control::GetAxisRaw() {
    if (!active_) return 0.0f;
    float v = 0.0f;
    // Later assignments win: a held negative key replaces the positive one, and a non-zero named
    // axis replaces both.
    if (std::any_of(positiveKeys.begin(), positiveKeys.end(), engine::Input::GetKey)) v = 1.0f;
    if (std::any_of(negativeKeys.begin(), negativeKeys.end(), engine::Input::GetKey)) v = -1.0f;
    if (type == AxisType::Axis)
        for (const std::string& axis : axes)
            if (float reading = engine::Input::GetAxisRaw(axis); reading != 0.0f) v = reading;
    // Inversion comes before the block, so the disabled direction refers to the value callers see,
    // not to the physical key.
    if (inverted) v = -v;
    // Tested before blocking: a key held in the blocked direction returns 0 to the caller but does
    // not re-arm the edge.
    if (v == 0.0f) axisReset_ = true;
    return Blocked(v, disabledDirection_) ? 0.0f : v;
}

float CustomInput::Control::GetAxis() {
    if (!active_) return 0.0f;
    float target = GetAxisRaw();
    // The first call only starts the clock: no time has elapsed, so the value stays where it was.
    if (lastAxisTime_ == 0.0f) lastAxisTime_ = engine::Time::RealTime();
    // Growing magnitudes use acceleration, others gravity. With the defaults, 0.1 s of a held key
    // moves 0 to 0.4, and 0.1 s after release it is back at 0.2. On a flip from 1 to -1 the
    // magnitudes are equal, so the first step uses gravity.
    float rate = std::fabs(target) > std::fabs(lastAxisValue_) ? acceleration : gravity;
    // The step covers the time since the previous call, whoever made it. Several callers in a
    // frame therefore share the elapsed time instead of speeding up the motion, and a long gap
    // between calls gives one large step.
    float value = MoveTowards(lastAxisValue_, target, (engine::Time::RealTime() - lastAxisTime_) * rate);
    lastAxisTime_ = engine::Time::RealTime();
    // The value is kept before the dead zone and the block are applied. Storing the returned 0
    // instead would hold a small step inside the dead zone for good.
    lastAxisValue_ = value;
    if (std::fabs(value) <= deadZone) return 0.0f;
    return Blocked(value, disabledDirection_) ? 0.0f : value;
}

// Fires once per push. Pressed in frame 10, each caller in that frame gets the edge; in frame 11
// the key is still held and the result is 0. A raw reading of 0 must be seen by some GetAxisRaw
// call, direct or through GetAxis or this method, before a new push can fire.
float CustomInput::Control::GetAxisEdge() {
    if (!active_) return 0.0f;
    float raw = GetAxisRaw();
    auto frame = static_cast<int32_t>(engine::Time::FrameCount());
    // The edge has already fired this frame and cleared axisReset_, so later callers are
    // recognised by the frame number instead.
    if (frame == axisFireFrame_) {
        if (raw == 0.0f) return 0.0f;
    } else {
        if (raw == 0.0f || !axisReset_) return 0.0f;
        axisFireFrame_ = frame;
        axisReset_ = false;
    }
    // Sign turns a partial axis reading such as 0.3 into a full 1.
    return Blocked(raw, disabledDirection_) ? 0.0f : Sign(raw);
}

// Looks at positiveKeys alone, so a control driven only by a named axis gives false here, as it
// does in AnyDown and AnyUp.
bool CustomInput::Control::Any() const {
    return KeysReadable() && std::any_of(positiveKeys.begin(), positiveKeys.end(), engine::Input::GetKey);
}

bool CustomInput::Control::AnyDown() const {
    return KeysReadable() && std::any_of(positiveKeys.begin(), positiveKeys.end(), engine::Input::GetKeyDown);
}

bool CustomInput::Control::AnyUp() const {
    return KeysReadable() && std::any_of(positiveKeys.begin(), positiveKeys.end(), engine::Input::GetKeyUp);
}

bool CustomInput::Control::All() const {
    return KeysReadable() && std::all_of(positiveKeys.begin(), positiveKeys.end(), engine::Input::GetKey);
}

// Shared body of the Which methods, which differ only in the engine predicate they pass. With the
// first and third positive keys matching, the result is {0, 2}; an unreadable control gives an
// empty list.
template <class Pred>
std::vector<int32_t> CustomInput::Control::Indices(Pred pred) const {
    std::vector<int32_t> out;
    if (!KeysReadable()) return out;
    for (size_t i = 0; i < positiveKeys.size(); ++i)
        if (pred(positiveKeys[i])) out.push_back(static_cast<int32_t>(i));
    return out;
}

std::vector<int32_t> CustomInput::Control::Which() const { return Indices(engine::Input::GetKey); }
std::vector<int32_t> CustomInput::Control::WhichDown() const { return Indices(engine::Input::GetKeyDown); }
std::vector<int32_t> CustomInput::Control::WhichUp() const { return Indices(engine::Input::GetKeyUp); }

// --- Set ------------------------------------------------------------------------------

CustomInput::Set::Set() : controls{std::make_shared<Control>()} {}

// The lookup reflects the names at the time of this call. Controls added, removed or renamed
// afterwards are not found correctly until it runs again.
void CustomInput::Set::SetUpDictionary() {
    dictionary_ = {};
    for (const auto& c : controls) {
        if (!c) {
            engine::Log::Info("(empty) not added; the set '" + name + "' holds an empty control entry");
            continue;
        }
        // emplace leaves an existing entry alone, which is what makes the first control of a name
        // win.
        if (!dictionary_.emplace(c->name, c).second) engine::Log::Info(c->name + " not added; " + kDuplicateKey);
    }
}

// Searches the dictionary, not `controls`, so every name is unknown until SetUpDictionary has run.
std::shared_ptr<CustomInput::Control> CustomInput::Set::Find(const std::string& controlName) const {
    auto it = dictionary_.find(controlName);
    if (it == dictionary_.end())
        throw engine::KeyNotFound("CustomInput: the control set '" + name + "' has no control named '" + controlName +
                                  "'");
    return it->second;
}

// The temporary shared pointer ends here, but the dictionary still owns the control, so the
// reference holds until that entry is dropped, for instance by a rebuild.
CustomInput::Control& CustomInput::Set::operator[](const std::string& controlName) const { return *Find(controlName); }

// --- CustomInput ------------------------------------------------------------------------

CustomInput::CustomInput() : controlSets{std::make_shared<Set>()} {}

void CustomInput::OnFirstFrame() {
    // The comparison with `this` keeps the live instance from destroying its own object if it gets
    // here again.
    if (CustomInput* first = single_.Get(); first && first != this) {
        engine::Log::Info(Owner().Name() + " is a CustomInput but " + first->Owner().Name() +
                          " is already the CustomInput");
        engine::Destroy(&Owner());
        return;
    }
    single_ = this;
    for (const auto& set : controlSets) {
        if (!set) {
            engine::Log::Warning("(empty) control not added (the entry holds no control set)");
            continue;
        }
        // The set's own lookup is built before the set is published, so a query that finds the set
        // can also find its controls.
        set->SetUpDictionary();
        // The registry shares ownership, so registered sets do not depend on this component's
        // lifetime. A name that is already registered keeps its earlier set.
        if (!control.emplace(set->name, set).second)
            engine::Log::Warning(set->name + " control not added (" + kDuplicateKey + ")");
    }
    Owner().KeepAcrossLoads();
}

CustomInput::Set& CustomInput::FindSet(const std::string& setName) {
    auto it = control.find(setName);
    if (it == control.end()) throw engine::KeyNotFound("CustomInput: no control set named '" + setName + "' is registered");
    // Dereferenced without a check, relying on OnFirstFrame to skip null sets. Code that adds to
    // the public `control` map directly must keep to that rule.
    return *it->second;
}

CustomInput::Control& CustomInput::Find(const std::string& setName, const std::string& controlName) {
    return FindSet(setName)[controlName];
}

// The ControlLink overloads only unpack the two names. An empty set name gets no special treatment
// and is looked up like any other, so callers must test for "no control" themselves.
float CustomInput::GetAxisRaw(const ControlLink& link) { return GetAxisRaw(link.set, link.control); }
float CustomInput::GetAxisRaw(const std::string& set, const std::string& axis) { return Find(set, axis).GetAxisRaw(); }
float CustomInput::GetAxis(const ControlLink& link) { return GetAxis(link.set, link.control); }
float CustomInput::GetAxis(const std::string& set, const std::string& axis) { return Find(set, axis).GetAxis(); }
float CustomInput::GetAxisEdge(const ControlLink& link) { return GetAxisEdge(link.set, link.control); }
float CustomInput::GetAxisEdge(const std::string& set, const std::string& axis) { return Find(set, axis).GetAxisEdge(); }
bool CustomInput::GetKey(const ControlLink& link) { return GetKey(link.set, link.control); }
bool CustomInput::GetKey(const std::string& set, const std::string& keys) { return Find(set, keys).Any(); }
bool CustomInput::GetKeyDown(const ControlLink& link) { return GetKeyDown(link.set, link.control); }
bool CustomInput::GetKeyDown(const std::string& set, const std::string& keys) { return Find(set, keys).AnyDown(); }
bool CustomInput::GetKeyUp(const ControlLink& link) { return GetKeyUp(link.set, link.control); }
bool CustomInput::GetKeyUp(const std::string& set, const std::string& keys) { return Find(set, keys).AnyUp(); }
bool CustomInput::AllKeys(const ControlLink& link) { return AllKeys(link.set, link.control); }
bool CustomInput::AllKeys(const std::string& set, const std::string& keys) { return Find(set, keys).All(); }
std::vector<int32_t> CustomInput::WhichKeys(const ControlLink& link) { return WhichKeys(link.set, link.control); }
std::vector<int32_t> CustomInput::WhichKeys(const std::string& set, const std::string& keys) {
    return Find(set, keys).Which();
}
std::vector<int32_t> CustomInput::WhichKeysDown(const ControlLink& link) {
    return WhichKeysDown(link.set, link.control);
}
std::vector<int32_t> CustomInput::WhichKeysDown(const std::string& set, const std::string& keys) {
    return Find(set, keys).WhichDown();
}
std::vector<int32_t> CustomInput::WhichKeysUp(const ControlLink& link) { return WhichKeysUp(link.set, link.control); }
std::vector<int32_t> CustomInput::WhichKeysUp(const std::string& set, const std::string& keys) {
    return Find(set, keys).WhichUp();
}

CustomInput::Control& CustomInput::GetControl(const std::string& setName, const std::string& controlName) {
    return Find(setName, controlName);
}

// Undoes both forms of DisableControl, which either clears the active flag or sets a blocked
// direction.
void CustomInput::EnableControl(const std::string& setName, const std::string& controlName) {
    Control& c = Find(setName, controlName);
    c.SetActive(true);
    c.DisableDirection(0);
}

// Only one direction is stored: blocking 1 and then -1 leaves just -1 blocked. Blocking 1 also
// silences the key queries, through KeysReadable.
void CustomInput::DisableControl(const std::string& setName, const std::string& controlName, int32_t axisDirection) {
    Control& c = Find(setName, controlName);
    if (axisDirection != 0)
        c.DisableDirection(axisDirection);
    else
        c.SetActive(false);
}

// Walks `controls` rather than the dictionary, so controls left out of the lookup for a repeated
// name are switched too. Unlike EnableControl, it leaves a blocked direction in place.
void CustomInput::SetControlSetActive(const std::string& set, bool active) {
    for (const auto& c : FindSet(set).controls)
        if (c) c->SetActive(active);
}

namespace {

// This frame's touch `index`, or nullopt when there are not that many.
std::optional<engine::Touch> TouchAt(int32_t index, const char* operation) {
    if (index < 0)
        throw engine::IndexOutOfRange(std::string("CustomInput.") + operation + ": touch index " +
                                      std::to_string(index) + " is negative");
    // An index past the end is an ordinary case, not an error: with two touches, 0 and 1 are read
    // and 2 gives nullopt. The test must come before GetTouch.
    if (index >= engine::Input::TouchCount()) return std::nullopt;
    return engine::Input::GetTouch(index);
}

}  // namespace

bool CustomInput::Touching(int32_t index) {
    auto touch = TouchAt(index, "Touching");
    return touch && (touch->phase == engine::TouchPhase::Began || touch->phase == engine::TouchPhase::Moved ||
                     touch->phase == engine::TouchPhase::Stationary);
}

bool CustomInput::Touched(int32_t index) {
    auto touch = TouchAt(index, "Touched");
    return touch && touch->phase == engine::TouchPhase::Began;
}

engine::Vector3 CustomInput::TouchPosition(int32_t index) {
    auto touch = TouchAt(index, "TouchPosition");
    // The zero vector for a missing touch looks the same as a touch at the origin; call Touching
    // first where the difference matters.
    return touch ? engine::Vector3(touch->position.x, touch->position.y, 0.0f) : engine::Vector3();
}

void RegisterCustomInputTypes() {
    using C = CustomInput::Control;
    using S = CustomInput::Set;
    using engine::Access;
    engine::ReflectEnum<C::AxisType>("CustomInput.Control.AxisType")
        .Value("Axis", C::AxisType::Axis)
        .Value("Keys", C::AxisType::Keys);
    // The private members can be named here because Control declares this function a friend. They
    // are registered without their trailing underscore and marked NonPublic.
    engine::Reflect<C>("CustomInput.Control")
        .Base<InspectorHelper>()
        .TypeAnnotate(SerializableAttribute{})
        .Field("nameLocked", &C::nameLocked)
        .Field("type", &C::type)
        .Field("visName", &C::visName)
        .Field("description", &C::description)
        .Field("axes", &C::axes)
        .Field("positiveKeys", &C::positiveKeys)
        .Field("negativeKeys", &C::negativeKeys)
        .Field("gravity", &C::gravity)
        .Field("acceleration", &C::acceleration)
        .Field("axisSensitivity", &C::axisSensitivity)
        .Field("deadZone", &C::deadZone)
        .Field("inverted", &C::inverted)
        .Field("active", &C::active_, Access::NonPublic)
        .Field("disabledDirection", &C::disabledDirection_, Access::NonPublic)
        .Field("axisFireFrame", &C::axisFireFrame_, Access::NonPublic)
        .Field("axisReset", &C::axisReset_, Access::NonPublic)
        .Field("lastAxisTime", &C::lastAxisTime_, Access::NonPublic)
        .Field("lastAxisValue", &C::lastAxisValue_, Access::NonPublic)
        .Method("SetActive", &C::SetActive)
        .Method("DisableDirection", &C::DisableDirection)
        .Method("GetAxisRaw", &C::GetAxisRaw)
        .Method("GetAxis", &C::GetAxis)
        .Method("GetAxisEdge", &C::GetAxisEdge)
        .Method("Any", &C::Any)
        .Method("AnyDown", &C::AnyDown)
        .Method("AnyUp", &C::AnyUp)
        .Method("All", &C::All)
        .Method("Which", &C::Which)
        .Method("WhichDown", &C::WhichDown)
        .Method("WhichUp", &C::WhichUp);
    engine::Reflect<S>("CustomInput.Set")
        .Base<InspectorHelper>()
        .TypeAnnotate(SerializableAttribute{})
        .Field("nameLocked", &S::nameLocked)
        .Field("controls", &S::controls)
        .Method("SetUpDictionary", &S::SetUpDictionary);
    engine::ReflectComponent<CustomInput>("CustomInput")
        .Base<engine::Component>()
        .Field("controlSets", &CustomInput::controlSets)
        .Field("knownAxes", &CustomInput::knownAxes)
        .StaticField("single", &CustomInput::single_, Access::NonPublic)
        .StaticField("control", &CustomInput::control);
}

}  // namespace velmora
