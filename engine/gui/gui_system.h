#pragma once
// The GUI subsystem: owns the Dear ImGui context of a world and runs its frame.
//
// Per world frame: the ImGui frame starts at the input snapshot (BeginFrame, after the
// InputSystem's), fed from the engine's input state: pointer (flipped to GUI space),
// buttons 0-2, wheel, keys and typed text; display size from the graphics picture (the
// screen size without one). Components' OnGui hooks then describe their controls
// (engine/gui/gui.h); Gui() closes the frame, and the graphics back end draws the result
// after the overlay, before the picture is shown or read. With no Graphics subsystem the
// frame still runs (capture flags and controls work) but draws nothing.

#include "engine/core/world.h"

struct SDL_Renderer;

namespace engine {
namespace detail {
struct GuiPass;
}

class GuiSystem : public Subsystem {
public:
    // True when the GUI takes the pointer: it is over a GUI window or control, or a press
    // began on one and is held. Decided at the start of the frame from this frame's pointer
    // and the windows of the previous frame (ImGui's capture flags); false without a GUI.
    static bool WantsPointer();
    // True while a GUI control (a text field) takes the keyboard; false without a GUI.
    static bool WantsKeyboard();

    GuiSystem();
    ~GuiSystem() override;
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    // Passes run so far (one per world frame).
    int64_t PassCount() const { return passes_; }
    // True between the start of this frame's GUI frame and its end.
    bool InPass() const { return inPass_; }

    void Attached(World& world) override;  // hooks the GUI into the world's Graphics, if any
    void BeginFrame() override;
    void Gui() override;
    bool TakesPointer() override { return WantsPointer(); }

    // Internal: the pass state the control functions (engine/gui/gui.h) work on.
    detail::GuiPass& PassState();

private:
    // Makes the ImGui context and its font atlas, for the first GUI frame.
    void CreateContext();
    // Starts this world frame's ImGui frame unless it has started already.
    void StartFrame();
    void Draw(SDL_Renderer& renderer);
    // Releases the ImGui renderer back end (its font texture) before its renderer goes.
    void DropBackend();

    struct Context;
    Context* context_ = nullptr;
    SDL_Renderer* backendRenderer_ = nullptr;  // the renderer the ImGui back end was set up for
    SDL_Renderer* listsRenderer_ = nullptr;    // the back end's when this frame's lists were made
    bool listsStale_ = false;                  // their textures went with that renderer
    int64_t startedFrame_ = -1;
    int64_t passes_ = 0;
    bool inPass_ = false;
    bool hooked_ = false;
};

}  // namespace engine
