#pragma once
// Menus built from scene objects. A GameMenu sits on a menu's root object; at most one
// menu is current in the whole program. A GameMenuItem is an entry below a menu: a click
// on its collider (through a MouseMessageRelay) or its bound input control (through
// CustomInput) activates it, which sends its messages up its hierarchy and may switch
// the current menu and the highlighted item. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/velmora.h"
#include "engine/core/object.h"
#include "engine/core/script.h"
#include "engine/render/renderer.h"
#include "ui/control_link.h"

namespace velmora {

class GameMenuItem;
class MouseMessageRelay;

class GameMenu : public VelmoraBehaviour {
public:
    // The item of this menu that is highlighted (last entered, pressed or chosen).
    engine::Ref<GameMenuItem> currentItem;

    // The current menu of the program, or nullptr.
    static GameMenu* currentGameMenu() { return current_.Get(); }
    // Makes `menu` current: nothing when it already is; otherwise the live current menu
    // hears OnBecameInactive, then the new one (when not null) OnBecameActive.
    static void currentGameMenu(GameMenu* menu);

    // Called when this menu becomes the current one; does nothing here.
    virtual void OnBecameActive() {}
    // Called when this menu stops being the current one; does nothing here.
    virtual void OnBecameInactive() {}

private:
    friend void RegisterGameMenuTypes();
    static inline engine::Ref<GameMenu> current_;
};

class GameMenuItem : public engine::Script {
public:
    // One by-name call sent up the item's hierarchy on activation, with at most one argument.
    struct Message {
        // Which argument is sent.
        enum class Type : int32_t { None = 0, String = 1, Int = 2, Float = 3, Bool = 4, Object = 5 };

        std::string name;  // the operation to call
        Type type = Type::None;
        std::string sarg;
        int32_t iarg = 0;
        float farg = 0.0f;
        bool barg = false;
        engine::Ref<engine::Object> oarg;

        // Calls `name` on every component of `mb`'s scene object and of each ancestor that
        // has it, with the argument chosen by `type`; an operation found nowhere is
        // reported on the log. An unknown `type` sends nothing.
        void SendFrom(const engine::Component& mb) const;
    };

    // Neighbouring items; kept with the item, not read here.
    engine::Ref<GameMenuItem> itemLeft, itemAbove, itemBelow, itemRight;
    // The item to highlight when this one is activated, or empty.
    engine::Ref<GameMenuItem> itemWhenActivated;
    // The menu to make current when this one is activated, or empty.
    engine::Ref<GameMenu> menuWhenActivated;
    // The renderer that shows the item; the first one on or below the item when left empty.
    engine::Ref<engine::Renderer> coloredObject;
    // Sent in order on activation.
    std::vector<Message> messages;
    // The control that activates the item; an empty set name means none.
    ControlLink hotControl;

    // The menu that owns this item (set before the first frame).
    GameMenu* Menu() const { return myMenu_.Get(); }

    // Pointer handlers, subscribed to the collider's relay before the first frame.
    // Entering or pressing highlights the item; a release as a button activates it (the
    // hot control calls it with no relay).
    void HandleOnEnter(MouseMessageRelay* relayer);
    void HandleOnDown(MouseMessageRelay* relayer);
    void HandleOnUpAsButton(MouseMessageRelay* relayer);
    void HandleOnUp(MouseMessageRelay* relayer);
    void HandleOnExit(MouseMessageRelay* relayer);

protected:
    // Finds the owning menu (removing the item when there is none), the renderer, and
    // subscribes to the relay of the first collider on or below the item.
    void OnFirstFrame() override;
    // Activates the item when its hot control fires this frame.
    void OnUpdate() override;

private:
    friend void RegisterGameMenuTypes();
    engine::Ref<GameMenu> myMenu_;
};

// Registers GameMenu, GameMenuItem and its Message with the type registry.
void RegisterGameMenuTypes();

}  // namespace velmora
