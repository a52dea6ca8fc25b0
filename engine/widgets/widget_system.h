#pragma once
// Routing of presses to interface widgets: the top-most drawn widget under a point (the
// canvas with the highest sorting order first, then later siblings and children over
// earlier ones, as they are drawn), presses that become button clicks, and releases
// heard by PointerUpHandler components. Presses that the developer GUI takes
// (GuiSystem::WantsPointer) do not reach the widgets.

#include <map>
#include <set>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/vector2.h"
#include "engine/widgets/button.h"

namespace engine {

// Pointer routing to the drawn widgets; attached on first use.
class WidgetSystem : public Subsystem {
public:

    // The top-most drawn widget with takesPresses on whose rectangle the point lies, or nullptr.
    DrawnWidget* Raycast(Vector2 screenPoint) const;
    // Every drawn widget of the active canvases, in drawing order (bottom first).
    std::vector<DrawnWidget*> DrawnWidgetsInDrawOrder() const;
    // True when the point lies on a widget that takes presses.
    bool IsPointerOverWidget(Vector2 screenPoint) const { return Raycast(screenPoint) != nullptr; }

    // A pointer (touch id or mouse) went down, moved or came up at a screen point. A
    // release of a press that went down here first finishes the pressed button, then
    // reaches the PointerUpHandler components over which it ends.
    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);

    void BeginFrame() override;
    // Draws every drawn widget of the active canvases into the graphics overlay.
    void Render() override;

private:
    Button* ButtonAt(Vector2 screenPoint) const;
    // The enabled release handlers of the nearest object, from the top-most drawn widget at
    // the point upwards, that has any.
    std::vector<Ref<Component>> ReleaseHandlersAt(Vector2 screenPoint) const;
    std::map<int, Ref<Button>> pressed_;
    std::set<int> down_;  // pointers whose press went down to the widgets
};

void RegisterWidgetSystemTypes();

}  // namespace engine
