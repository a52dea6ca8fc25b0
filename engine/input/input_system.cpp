/*
 * Turns queued raw events into one steady input state per frame. BeginFrame lets the sources fill
 * the queue, clears what lasted only one frame, then applies events in order until one would
 * change the same key or touch twice; that event and those behind it stay queued. Keys live in
 * bitsets indexed by key code, and touches in two parallel vectors that must change together. The
 * left mouse button also drives a touch, so key and mouse events reach the touch methods too. The
 * smoothed axes move last, because they depend on the keys just applied.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Lands exactly on the target once it is within maxDelta, so the value never overshoots or swings
// around it.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

InputSystem::InputSystem() = default;

bool InputSystem::IsPointerKey(KeyCode key) { return IsMouseButton(key); }

// Built once, on first use, as a mask for the "any key" queries. It relies on the mouse buttons
// having consecutive key codes from MouseLeft.
const InputSystem::KeySet& InputSystem::PointerKeys() {
    static const KeySet keys = [] {
        KeySet set;
        for (int b = 0; b < kMouseButtonCount; ++b) set.set(static_cast<size_t>(KeyCode::MouseLeft) + static_cast<size_t>(b));
        return set;
    }();
    return keys;
}

InputSystem::~InputSystem() = default;

void InputSystem::BeginFrame() {
    World* world = World::TryCurrent();
    if (world) {
        frame_.frame = world->FrameCount();
        frame_.gameTime = world->GameTime();
    } else {
        // Without a world the system counts its own frames, and gameTime keeps its previous value.
        frame_.frame = ++ownFrame_;
    }
    // Pump appends to the queue, so events left over from the last frame still come first.
    for (auto& source : sources_) source->Pump(frame_, *this);

    StartFrame();
    size_t applied = 0;
    // Stops at the first event that has to wait. For A down, A up, B down, only A down is applied
    // now; the other two wait, so B cannot overtake the release of A.
    while (applied < queue_.size() && Apply(queue_[applied])) {
        for (auto& source : sources_) source->Applied(frame_, queue_[applied]);
        ++applied;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

    // At 0.02 seconds per frame the step is 0.06, so an axis goes from 0 to 1 in 17 frames.
    // Without a world the step is 0 and the smoothed values stay where they are.
    const float step = Input::kAxisRate * (world ? world->UnscaledDeltaTime() : 0.0f);
    horizontal_ = MoveTowards(horizontal_, RawAxis(Input::kHorizontal), step);
    vertical_ = MoveTowards(vertical_, RawAxis(Input::kVertical), step);
}

void InputSystem::StartFrame() {
    pointerWithheld_ = false;
    down_.reset();
    up_.reset();
    changed_.reset();
    text_.clear();
    mouseDelta_ = Vector2::Zero();
    scroll_ = Vector2::Zero();
    size_t kept = 0;
    for (size_t i = 0; i < touches_.size(); ++i) {
        // Touches that ended were visible for their one frame and go now. The rest move down in
        // both vectors alike, keeping their order and their shared index.
        if (IsOver(touches_[i].phase)) continue;
        touches_[kept] = touches_[i];
        touches_[kept].phase = TouchPhase::Stationary;
        touches_[kept].deltaPosition = Vector2::Zero();
        fingers_[kept] = fingers_[i];
        fingers_[kept].changedThisFrame = false;
        ++kept;
    }
    touches_.resize(kept);
    fingers_.resize(kept);
}

bool InputSystem::Apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown: return ApplyKey(e.key, true);
        case Kind::KeyUp: return ApplyKey(e.key, false);
        case Kind::MouseMove:
            // Several moves in one frame add up, while the position keeps only the last one.
            mouseDelta_ += e.position - mouse_;
            mouse_ = e.position;
            TouchMoveTo(0, true, mouse_);
            return true;
        case Kind::Scroll: scroll_ += e.delta; return true;
        case Kind::TouchDown: return TouchBegin(e.finger, false, e.position);
        case Kind::TouchMove: TouchMoveTo(e.finger, false, e.position); return true;
        case Kind::TouchUp: return TouchEnd(e.finger, false, e.position, TouchPhase::Ended);
        case Kind::TouchCancel: {
            int i = FindTouch(e.finger, false);
            // A cancel carries no position, so the touch's own is passed and the cancel adds no
            // movement. For an unknown finger the empty position is never used, as TouchEnd
            // returns first.
            return TouchEnd(e.finger, false, i < 0 ? Vector2{} : touches_[static_cast<size_t>(i)].position,
                            TouchPhase::Canceled);
        }
        case Kind::Text: text_ += e.text; return true;
    }
    return true;
}

bool InputSystem::ApplyKey(KeyCode key, bool down) {
    auto v = static_cast<std::int64_t>(key);
    // Keys outside the bitset count as applied; returning false would leave them at the head of
    // the queue and block everything behind them.
    if (key == KeyCode::None || v < 0 || v >= static_cast<std::int64_t>(kKeySlots)) return true;
    const auto slot = static_cast<size_t>(v);
    if (held_.test(slot) == down) return true;  // repeats and stray releases change nothing
    if (changed_.test(slot)) return false;      // second change in one frame: next frame
    held_.set(slot, down);
    changed_.set(slot);
    (down ? down_ : up_).set(slot);
    if (key == KeyCode::MouseLeft) {
        // Touch support is tested on the press only, so a mouse touch already begun still ends on
        // release if support is switched on in between.
        if (down && !touchSupported_) TouchBegin(0, true, mouse_);
        else if (!down) TouchEnd(0, true, mouse_, TouchPhase::Ended);
    }
    return true;
}

// There is only one mouse touch, so its id is ignored. Touches already over are skipped, so later
// events cannot change them. Returns -1 when nothing matches.
int InputSystem::FindTouch(std::int64_t id, bool fromMouse) const {
    for (size_t i = 0; i < touches_.size(); ++i)
        if (fingers_[i].fromMouse == fromMouse && (fromMouse || fingers_[i].sourceId == id) && !IsOver(touches_[i].phase))
            return static_cast<int>(i);
    return -1;
}

bool InputSystem::TouchBegin(std::int64_t id, bool fromMouse, Vector2 position) {
    // A second press of a finger that is already down counts as a move, so no duplicate touch
    // appears.
    if (FindTouch(id, fromMouse) >= 0) {
        TouchMoveTo(id, fromMouse, position);
        return true;
    }
    // Takes the lowest id not in use: with 0 and 2 taken, the new finger gets 1. A touch that
    // ended in this frame is still listed and keeps its id until the next.
    int fingerId = 0;
    while (std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; })) ++fingerId;
    touches_.push_back(Touch{fingerId, position, Vector2::Zero(), TouchPhase::Began});
    fingers_.push_back(Finger{id, fromMouse, true});
    return true;
}

void InputSystem::TouchMoveTo(std::int64_t id, bool fromMouse, Vector2 position) {
    int i = FindTouch(id, fromMouse);
    if (i < 0) return;
    Touch& t = touches_[static_cast<size_t>(i)];
    // In its first frame a touch takes the new position but stays Began with no movement. Later
    // moves add up, and Moved stays even if the finger returns to where it started.
    if (t.phase != TouchPhase::Began) {
        t.deltaPosition += position - t.position;
        if (position != t.position) t.phase = TouchPhase::Moved;
    }
    t.position = position;
}

bool InputSystem::TouchEnd(std::int64_t id, bool fromMouse, Vector2 position, TouchPhase phase) {
    int i = FindTouch(id, fromMouse);
    if (i < 0) return true;
    auto slot = static_cast<size_t>(i);
    // A tap within one frame stops here: TouchBegin set the flag, so the release waits and Ended
    // shows in the next frame. An unknown finger, above, is dropped instead of waiting.
    if (fingers_[slot].changedThisFrame) return false;
    Touch& t = touches_[slot];
    t.deltaPosition += position - t.position;
    t.position = position;
    t.phase = phase;
    fingers_[slot].changedThisFrame = true;
    return true;
}

float InputSystem::RawAxis(std::string_view name) const {
    // Two keys for the same direction still give 1, and opposite directions cancel: Right with A
    // held gives 0.
    auto pair = [this](KeyCode a, KeyCode b) { return Held(a) || Held(b) ? 1.0f : 0.0f; };
    if (name == Input::kHorizontal)
        return pair(KeyCode::Right, KeyCode::D) - pair(KeyCode::Left, KeyCode::A);
    if (name == Input::kVertical) return pair(KeyCode::Up, KeyCode::W) - pair(KeyCode::Down, KeyCode::S);
    // Read through the accessor, so a withheld pointer gives 0. A move of 12 pixels gives 1.2;
    // mouse axes are not limited to 1.
    if (name == Input::kMouseX) return MouseDelta().x * Input::kMouseAxisScale;
    if (name == Input::kMouseY) return MouseDelta().y * Input::kMouseAxisScale;
    if (name == Input::kMouseScrollWheel) return ScrollDelta().y * Input::kMouseAxisScale;
    return 0.0f;
}

float InputSystem::Axis(std::string_view name, bool raw) {
    if (name == Input::kHorizontal) return raw ? RawAxis(name) : horizontal_;
    if (name == Input::kVertical) return raw ? RawAxis(name) : vertical_;
    if (name == Input::kMouseX || name == Input::kMouseY || name == Input::kMouseScrollWheel) return RawAxis(name);
    // The set remembers names already reported, so a query repeated every frame logs a single
    // error.
    if (unknownAxes_.find(name) == unknownAxes_.end()) {
        unknownAxes_.emplace(name);
        Log::Error("Input: there is no axis named \"" + std::string(name) +
                   "\" (the axes are Horizontal, Vertical, Mouse X, Mouse Y and Mouse ScrollWheel)");
    }
    return 0.0f;
}

}  // namespace engine
