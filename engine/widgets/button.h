#pragma once
// A pressable widget: tints its target widget by state and, when a press that began
// on it ends on it, raises `onClick` and makes the calls the scene wired to it.

#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/stored_call.h"
#include "engine/widgets/drawn_widget.h"

namespace engine {

class Button : public SwitchableComponent {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Button() { SkipFrameHooks(); }

    bool interactable = true;
    Ref<DrawnWidget> targetWidget;  // tinted by state; also where presses land when set
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scene-wired calls, made after the subscribers of onClick.
    std::vector<StoredCall> onClickCalls;

    Event<> onClick;

    // Clicks the button as a finished press would (nothing when not interactable).
    void Click();
    State CurrentState() const;

    // Pointer routing (the widget system calls these).
    void PointerDown();
    void PointerUp(bool over);
    void PointerEnter(bool over);

private:
    void ApplyTint() const;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
