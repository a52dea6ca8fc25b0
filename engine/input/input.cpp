/*
 * Answers the static Input queries by looking up the current world's InputSystem on each call and
 * forwarding to it, so no input state is held here. Without a world or a system the queries fall
 * back to fixed defaults and the setters do nothing. Mouse buttons are first turned into key codes
 * and then take the same path as keys. Bad button numbers and touch indices end in an exception
 * instead of a default.
 */
#include "engine/input/input.h"

#include "engine/base/errors.h"
#include "engine/input/input_system.h"
#include "engine/os/screen.h"
#include "engine/reflect/registry.h"

namespace engine {
namespace {

// The input subsystem of the current world, or nullptr.
InputSystem* System() {
    World* world = World::TryCurrent();
    return world ? world->GetSubsystem<InputSystem>() : nullptr;
}

// Button 7 gives "Input.GetMouseButton: mouse button 7 does not exist (buttons are 0 to 6)"; the
// operation name tells the reader which query was called.
KeyCode ButtonKey(int button, const char* operation) {
    if (auto key = MouseButtonKey(button)) return *key;
    throw IndexOutOfRange(std::string("Input.") + operation + ": mouse button " + std::to_string(button) +
                          " does not exist (buttons are 0 to " + std::to_string(kMouseButtonCount - 1) + ")");
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    auto* s = System();
    return s && s->Held(key);
}

bool Input::GetKeyDown(KeyCode key) {
    auto* s = System();
    return s && s->WentDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    auto* s = System();
    return s && s->WentUp(key);
}

bool Input::AnyKey() {
    auto* s = System();
    return s && s->AnyHeld();
}

bool Input::AnyKeyDown() {
    auto* s = System();
    return s && s->AnyWentDown();
}

Vector2 Input::MousePosition() {
    auto* s = System();
    return s ? s->MousePosition() : Vector2::Zero();
}

Vector2 Input::MouseScrollDelta() {
    auto* s = System();
    return s ? s->ScrollDelta() : Vector2::Zero();
}

// The number is checked before any system is looked up, so a bad one throws even when no
// InputSystem exists.
bool Input::GetMouseButton(int button) { return GetKey(ButtonKey(button, "GetMouseButton")); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(ButtonKey(button, "GetMouseButtonDown")); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(ButtonKey(button, "GetMouseButtonUp")); }

int Input::TouchCount() {
    auto* s = System();
    return s ? static_cast<int>(s->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    // With no system, or while the pointer is withheld, the count is 0 and every index throws.
    int count = TouchCount();
    if (index < 0 || index >= count)
        throw IndexOutOfRange("Input.GetTouch: touch " + std::to_string(index) + " does not exist (there are " +
                              std::to_string(count) + " this frame)");
    // System() needs no null test here: an index that passed the check means the count was above
    // 0, which only an existing system can report.
    return System()->Touches()[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view name) {
    auto* s = System();
    return s ? s->Axis(name, false) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    auto* s = System();
    return s ? s->Axis(name, true) : 0.0f;
}

std::string Input::TypedText() {
    auto* s = System();
    return s ? s->TypedText() : std::string();
}

bool Input::MousePresent() {
    auto* s = System();
    // The default without a system is true, matching the initial value of a new InputSystem.
    return s ? s->MousePresent() : true;
}

void Input::MousePresent(bool value) {
    // Without a system the value is dropped, not remembered for one created later.
    if (auto* s = System()) s->MousePresent(value);
}

bool Input::TouchSupported() {
    auto* s = System();
    return s && s->TouchSupported();
}

void Input::TouchSupported(bool value) {
    if (auto* s = System()) s->TouchSupported(value);
}

Vector2 Input::ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

void RegisterInputTypes() {
    auto keys = ReflectEnum<KeyCode>("KeyCode");
    // Taken from the name table, so a key added there is registered without a change here.
    for (const auto& [key, name] : KeyCodeNames()) keys.Value(name, key);
    ReflectEnum<TouchPhase>("TouchPhase")
        .Value("Began", TouchPhase::Began)
        .Value("Moved", TouchPhase::Moved)
        .Value("Stationary", TouchPhase::Stationary)
        .Value("Ended", TouchPhase::Ended)
        .Value("Canceled", TouchPhase::Canceled);
    Reflect<Touch>("Touch")
        .Field("fingerId", &Touch::fingerId)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("phase", &Touch::phase);
}

}  // namespace engine
