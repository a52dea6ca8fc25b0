#pragma once
// The input subsystem: sources queue raw events between frames; at the start of each
// frame (the world's input snapshot) BeginFrame turns the queue into the state that
// Input (engine/input/input.h) answers for the whole frame.
//
// Rules of the snapshot:
//   - edges (went down, went up) and a touch's Began, Ended and Canceled phases last
//     exactly one frame;
//   - a key, button or touch changes at most once per frame: an event that would change
//     it again (a release in the frame of its press, a press in the frame of its release)
//     waits for the next frame together with every event queued after it, so that fast
//     taps are never lost and the order of events is kept;
//   - while Input::TouchSupported() is false, the primary mouse button acts as touch 0
//     (Began on press, Moved or Stationary while held, Ended on release).
//
// Usage: world.AddSubsystem<InputSystem>(), then AddSource<SdlInputSource>() for a
// window or AddSource<ScriptedInputSource>() for a timeline.

#include <bitset>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace engine {

// One raw event. Positions are pixels, bottom-left origin.
struct InputEvent {
    enum class Kind {
        KeyDown,      // key: a keyboard key, mouse button (at the pointer) or joystick button
        KeyUp,
        MouseMove,    // position: the pointer's new position
        Scroll,       // delta: wheel notches, y up
        TouchDown,    // finger: the source's id of the finger; position
        TouchMove,
        TouchUp,
        TouchCancel,
        Text,         // text: typed characters, UTF-8
    };
    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    Vector2 position;
    Vector2 delta;
    std::int64_t finger = 0;
    std::string text;

    static InputEvent KeyDown(KeyCode key) { return {Kind::KeyDown, key, {}, {}, 0, {}}; }
    static InputEvent KeyUp(KeyCode key) { return {Kind::KeyUp, key, {}, {}, 0, {}}; }
    static InputEvent MouseMove(Vector2 position) { return {Kind::MouseMove, KeyCode::None, position, {}, 0, {}}; }
    static InputEvent Scroll(Vector2 notches) { return {Kind::Scroll, KeyCode::None, {}, notches, 0, {}}; }
    static InputEvent TouchDown(std::int64_t finger, Vector2 position) { return {Kind::TouchDown, KeyCode::None, position, {}, finger, {}}; }
    static InputEvent TouchMove(std::int64_t finger, Vector2 position) { return {Kind::TouchMove, KeyCode::None, position, {}, finger, {}}; }
    static InputEvent TouchUp(std::int64_t finger, Vector2 position) { return {Kind::TouchUp, KeyCode::None, position, {}, finger, {}}; }
    static InputEvent TouchCancel(std::int64_t finger) { return {Kind::TouchCancel, KeyCode::None, {}, {}, finger, {}}; }
    static InputEvent Text(std::string utf8) { return {Kind::Text, KeyCode::None, {}, {}, 0, std::move(utf8)}; }
};

// The frame a source is asked to deliver for.
struct InputFrame {
    std::int64_t frame = 0;   // the world's frame number (the first frame is 1)
    double gameTime = 0.0;    // scaled game time at the start of that frame, seconds
};

class InputSystem;

// Something that produces raw events. Pump runs at the start of every frame, before the
// snapshot, and queues on `input` what belongs to this frame; Applied then hears every
// event the snapshot applied, in order (recorders listen there).
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Pump(const InputFrame& frame, InputSystem& input) = 0;
    virtual void Applied(const InputFrame& /*frame*/, const InputEvent& /*event*/) {}
};

class InputSystem : public Subsystem {
public:
    // Becomes the system Input reads (the newest one while several exist; none again once
    // the current one is destroyed).
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Adds a source owned by this system; sources are pumped in the order they were added.
    template <class S, class... A>
    S& AddSource(A&&... args) {
        auto source = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *source;
        sources_.push_back(std::move(source));
        return ref;
    }

    // Queues an event for the next snapshot.
    void Queue(InputEvent event) { queue_.push_back(std::move(event)); }
    // Events waiting for a later snapshot.
    size_t QueuedCount() const { return queue_.size(); }

    // The input snapshot: pumps the sources and applies the queue (see the rules above).
    void BeginFrame() override;
    // The frame of the last snapshot.
    const InputFrame& Frame() const { return frame_; }

    // Withholds this frame's pointer from everyone who reads it afterwards (something
    // drawn over the scene took it): the mouse buttons read as up with no edges, the
    // mouse does not move or scroll, and there are no touches, until the next snapshot.
    // The keyboard and the pointer's position are untouched.
    void WithholdPointer() { pointerWithheld_ = true; }
    bool PointerWithheld() const { return pointerWithheld_; }

    // --- the state of this frame (read through Input) ---------------------------------
    bool Held(KeyCode key) const { return Visible(key) && Test(held_, key); }
    bool WentDown(KeyCode key) const { return Visible(key) && Test(down_, key); }
    bool WentUp(KeyCode key) const { return Visible(key) && Test(up_, key); }
    bool AnyHeld() const { return pointerWithheld_ ? (held_ & ~PointerKeys()).any() : held_.any(); }
    bool AnyWentDown() const { return pointerWithheld_ ? (down_ & ~PointerKeys()).any() : down_.any(); }
    Vector2 MousePosition() const { return mouse_; }
    Vector2 MouseDelta() const { return pointerWithheld_ ? Vector2::Zero() : mouseDelta_; }
    Vector2 ScrollDelta() const { return pointerWithheld_ ? Vector2::Zero() : scroll_; }
    const std::vector<Touch>& Touches() const { return pointerWithheld_ ? noTouches_ : touches_; }
    const std::string& TypedText() const { return text_; }
    // Axis values (see Input::GetAxis); 0 with an error logged once per unknown name.
    float Axis(std::string_view name, bool raw);
    bool MousePresent() const { return mousePresent_; }
    void MousePresent(bool value) { mousePresent_ = value; }
    bool TouchSupported() const { return touchSupported_; }
    void TouchSupported(bool value) { touchSupported_ = value; }

private:
    static constexpr size_t kKeySlots = 1024;
    using KeySet = std::bitset<kKeySlots>;
    static bool IsPointerKey(KeyCode key);
    static const KeySet& PointerKeys();
    bool Visible(KeyCode key) const { return !pointerWithheld_ || !IsPointerKey(key); }
    static bool Test(const KeySet& set, KeyCode key) {
        auto v = static_cast<std::int64_t>(key);
        return v >= 0 && v < static_cast<std::int64_t>(kKeySlots) && set.test(static_cast<size_t>(v));
    }

    // One touch in progress: where its events come from and its slot in touches_.
    struct Finger {
        std::int64_t sourceId = 0;
        bool fromMouse = false;
        bool changedThisFrame = false;  // began, ended or was canceled in this frame
    };

    void StartFrame();
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const InputEvent& event);
    bool ApplyKey(KeyCode key, bool down);
    bool TouchBegin(std::int64_t id, bool fromMouse, Vector2 position);
    void TouchMoveTo(std::int64_t id, bool fromMouse, Vector2 position);
    bool TouchEnd(std::int64_t id, bool fromMouse, Vector2 position, TouchPhase phase);
    int FindTouch(std::int64_t id, bool fromMouse) const;
    float RawAxis(std::string_view name) const;


    std::vector<std::unique_ptr<InputSource>> sources_;
    std::vector<InputEvent> queue_;
    InputFrame frame_;

    KeySet held_, down_, up_, changed_;
    Vector2 mouse_, mouseDelta_, scroll_;
    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;  // parallel to touches_
    std::vector<Touch> noTouches_;  // what Touches() answers while the pointer is withheld
    bool pointerWithheld_ = false;
    std::string text_;
    float horizontal_ = 0.0f, vertical_ = 0.0f;
    std::set<std::string, std::less<>> unknownAxes_;
    bool mousePresent_ = true;
    bool touchSupported_ = false;
    std::int64_t ownFrame_ = 0;  // frame numbers when there is no world
};

}  // namespace engine
