#pragma once
// Routing of presses to interface widgets: the top-most graphic under a point (the
// canvas with the highest sorting order first, then later siblings and children over
// earlier ones, as they are drawn), and presses that become button clicks. Presses that
// the developer GUI takes (GuiSystem::WantsPointer) do not reach the widgets.

#include <map>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/vector2.h"
#include "engine/widgets/button.h"

namespace engine {

class WidgetSystem : public Subsystem {
public:
    // The system of the current world, added on first use.
    static WidgetSystem& Get();

    // The top-most graphic with raycastTarget on whose rectangle the point lies, or nullptr.
    Graphic* Raycast(Vector2 screenPoint) const;
    // Every graphic of the active canvases, in drawing order (bottom first).
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // True when the point lies on a widget that takes presses.
    bool IsPointerOverWidget(Vector2 screenPoint) const { return Raycast(screenPoint) != nullptr; }

    // A pointer (touch id or mouse) went down, moved or came up at a screen point.
    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);

    void BeginFrame() override;
    // Draws every graphic of the active canvases into the graphics overlay.
    void Render() override;

private:
    Button* ButtonAt(Vector2 screenPoint) const;
    std::map<int, Ref<Button>> pressed_;
};

void RegisterWidgetSystemTypes();

}  // namespace engine
