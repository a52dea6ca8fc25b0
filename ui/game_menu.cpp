/*
 * Switches the current menu and activates menu items. On its first frame an item looks up its menu
 * and hooks its handlers to the relay on its collider. From then on pointer events set the menu's
 * currentItem, while a button release and the hot control both end in HandleOnUpAsButton. That
 * handler sends the messages first and only then changes the menu or the highlight, so receivers
 * run while the old menu is still current unless they change it themselves.
 */
#include "ui/game_menu.h"

#include "core/annotations.h"
#include "core/extensions/components.h"
#include "core/extensions/hierarchy.h"
#include "core/serialization_attributes.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/reflect/registry.h"
#include "presentation/mouse_message_relay.h"
#include "ui/custom_input.h"

namespace velmora {

// The old menu is told while current_ still refers to it, and the new one after current_ has
// changed, so each sees itself as current during its own callback. Passing nullptr leaves the
// program without a current menu.
void GameMenu::currentGameMenu(GameMenu* menu) {
    GameMenu* old = current_.Get();
    if (old == menu) return;
    if (old) old->OnBecameInactive();
    current_ = menu;
    if (menu) menu->OnBecameActive();
}

void GameMenuItem::Message::SendFrom(const engine::Component& mb) const {
    constexpr auto kReport = engine::SendOptions::RequireReceiver;
    // Only the argument picked by `type` is passed: with Type::Int, iarg 3 and sarg "x", the
    // receiver gets 3. The other fields may hold leftover values without effect.
    switch (type) {
        case Type::None: mb.SendUpwards(name, {}, kReport); return;
        case Type::String: mb.SendUpwards(name, sarg, kReport); return;
        case Type::Int: mb.SendUpwards(name, iarg, kReport); return;
        case Type::Float: mb.SendUpwards(name, farg, kReport); return;
        case Type::Bool: mb.SendUpwards(name, barg, kReport); return;
        case Type::Object: mb.SendUpwards(name, oarg, kReport); return;
    }
}

void GameMenuItem::OnFirstFrame() {
    myMenu_ = UtilityExtensions::GetComponentInParents<GameMenu>(this);
    if (!myMenu_) {
        engine::Log::Info(Owner().Name() + " menuitem has no menu parent");
        engine::Destroy(this);
        return;
    }
    // A renderer assigned beforehand is kept; the search only fills an empty reference.
    if (!coloredObject) coloredObject = Owner().GetComponentInChildren<engine::Renderer>();
    auto* collider = Owner().GetComponentInChildren<engine::Collider>();
    if (!collider) {
        engine::Log::Error(Owner().Name() + " must have a collider child to be a menu item!");
        // The item stays alive without pointer handlers. Its hot control still works, because
        // OnUpdate needs no collider.
        return;
    }
    // The relay is placed with the collider, which may be on a child object, and one that is
    // already there is reused.
    auto& relay = UtilityExtensions::GetOrAddComponent<MouseMessageRelay>(collider);
    relay.OnDown += MouseMessageRelay::Relay::Bind<&GameMenuItem::HandleOnDown>(this);
    relay.OnUp += MouseMessageRelay::Relay::Bind<&GameMenuItem::HandleOnUp>(this);
    relay.OnUpAsButton += MouseMessageRelay::Relay::Bind<&GameMenuItem::HandleOnUpAsButton>(this);
    relay.OnEnter += MouseMessageRelay::Relay::Bind<&GameMenuItem::HandleOnEnter>(this);
    relay.OnExit += MouseMessageRelay::Relay::Bind<&GameMenuItem::HandleOnExit>(this);
}

void GameMenuItem::OnUpdate() {
    if (hotControl.set.empty()) return;
    // An axisEdge of 0 treats the control as a key. Any other value must equal the edge reported
    // this frame: with axisEdge -1, an edge of 1 does not fire.
    bool fired = hotControl.axisEdge == 0
                     ? CustomInput::GetKeyDown(hotControl)
                     : CustomInput::GetAxisEdge(hotControl) == static_cast<float>(hotControl.axisEdge);
    // A null relay is fine because the handler does not use its parameter.
    if (fired) HandleOnUpAsButton(nullptr);
}

void GameMenuItem::HandleOnEnter(MouseMessageRelay*) {
    if (GameMenu* menu = myMenu_.Get()) menu->currentItem = this;
}

void GameMenuItem::HandleOnDown(MouseMessageRelay*) {
    if (GameMenu* menu = myMenu_.Get()) menu->currentItem = this;
}

void GameMenuItem::HandleOnUpAsButton(MouseMessageRelay*) {
    // Receivers may destroy this item: keep copies of what is needed afterwards.
    engine::Ref<GameMenuItem> self = this;
    // Iterating over a copy keeps the loop valid when a receiver changes `messages` or destroys
    // the item that owns it.
    const std::vector<Message> toSend = messages;
    for (const Message& m : toSend) {
        if (!self) return;
        m.SendFrom(*this);
    }
    // The check in the loop runs before each message, so the last message needs this one before
    // any member is read again.
    if (!self) return;
    if (GameMenu* menu = menuWhenActivated.Get()) {
        GameMenu::currentGameMenu(menu);
        // The current menu is read again because OnBecameActive may have switched further: if menu
        // B hands over to C at once, the highlight is set in C.
        if (itemWhenActivated)
            if (GameMenu* now = GameMenu::currentGameMenu()) now->currentItem = itemWhenActivated;
    } else if (itemWhenActivated) {
        // Without a menu to switch to, the highlight moves within the item's own menu.
        if (GameMenu* mine = myMenu_.Get()) mine->currentItem = itemWhenActivated;
    }
}

void GameMenuItem::HandleOnUp(MouseMessageRelay*) {}

void GameMenuItem::HandleOnExit(MouseMessageRelay*) {}

// Needs the friend declarations in both classes, because it registers the private current_ and
// myMenu_. The value names given to DisplayIf are those registered for Message::Type, so renaming
// one means changing both places.
void RegisterGameMenuTypes() {
    using M = GameMenuItem::Message;
    using I = GameMenuItem;
    using engine::Access;
    engine::ReflectComponent<GameMenu>("GameMenu")
        .Base<VelmoraBehaviour>()
        .Field("currentItem", &GameMenu::currentItem)
        .StaticField("_current", &GameMenu::current_, Access::NonPublic)
        .Property("currentGameMenu", [] { return engine::Ref<GameMenu>(GameMenu::currentGameMenu()); },
                  [](engine::Ref<GameMenu> menu) { GameMenu::currentGameMenu(menu.Get()); })
        .Method("OnBecameActive", &GameMenu::OnBecameActive)
        .Method("OnBecameInactive", &GameMenu::OnBecameInactive);
    engine::ReflectEnum<M::Type>("GameMenuItem.Message.Type")
        .Value("None", M::Type::None)
        .Value("String", M::Type::String)
        .Value("Int", M::Type::Int)
        .Value("Float", M::Type::Float)
        .Value("Bool", M::Type::Bool)
        .Value("Object", M::Type::Object);
    engine::Reflect<M>("GameMenuItem.Message")
        .TypeAnnotate(SerializableAttribute{})
        .Field("name", &M::name)
        .Field("type", &M::type)
        .Field("sarg", &M::sarg)
        .Annotate(DisplayIf("type", "String", true))
        .Field("iarg", &M::iarg)
        .Annotate(DisplayIf("type", "Int", true))
        .Field("farg", &M::farg)
        .Annotate(DisplayIf("type", "Float", true))
        .Field("barg", &M::barg)
        .Annotate(DisplayIf("type", "Bool", true))
        .Field("oarg", &M::oarg)
        .Annotate(DisplayIf("type", "Object", true));
    engine::ReflectComponent<I>("GameMenuItem")
        .Base<engine::Script>()
        .Field("itemLeft", &I::itemLeft)
        .Field("itemAbove", &I::itemAbove)
        .Field("itemBelow", &I::itemBelow)
        .Field("itemRight", &I::itemRight)
        .Field("itemWhenActivated", &I::itemWhenActivated)
        .Field("menuWhenActivated", &I::menuWhenActivated)
        .Field("coloredObject", &I::coloredObject)
        .Field("messages", &I::messages)
        .Field("hotControl", &I::hotControl)
        .Field("myMenu", &I::myMenu_, Access::NonPublic);
}

}  // namespace velmora
