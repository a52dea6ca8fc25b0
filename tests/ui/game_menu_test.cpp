/*
 * Checks how menu items get highlighted and activated, and what follows: messages sent up the
 * hierarchy, a switch of the current menu, then a highlight. Menus and receivers write what they
 * hear into one shared list, and comparing that list checks order as well as content. Activation
 * comes through the relay on the item's collider, either called directly or by a simulated tap, or
 * through a CustomInput control. Items find their menu, renderer and relay in the first frame, so
 * tests build the hierarchy, step a frame and only then act. The current menu and the list are
 * shared by all tests here and are reset around each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/mouse_message_relay.h"
#include "presentation/presentation_library.h"
#include "support/library_fixture.h"
#include "ui/custom_input.h"
#include "ui/game_menu.h"
#include "ui/ui_library.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::KeyCode;
using engine::LogLevel;
using Message = GameMenuItem::Message;
using Lines = std::vector<std::string>;

// What the menus and receivers below heard, in order.
Lines heard;

// A menu that notes its activation hooks.
class NotingMenu : public GameMenu {
public:
    // The object's name goes into the line, so one list can show which of two menus was told
    // first.
    void OnBecameActive() override { heard.push_back(Owner().Name() + " active"); }
    void OnBecameInactive() override { heard.push_back(Owner().Name() + " inactive"); }
};

// Receives the items' messages, one operation per argument kind.
struct Receiver : engine::Script {
    void Plain() { heard.push_back(Owner().Name() + " plain"); }
    void Text(const std::string& s) { heard.push_back(Owner().Name() + " text " + s); }
    void Whole(int32_t i) { heard.push_back(Owner().Name() + " whole " + std::to_string(i)); }
    // std::to_string writes a float with six decimals, so 0.5 is expected as "0.500000" below.
    void Real(float f) { heard.push_back(Owner().Name() + " real " + std::to_string(f)); }
    void Flag(bool b) { heard.push_back(Owner().Name() + (b ? " flag true" : " flag false")); }
    // An empty reference is written as "none" instead of being followed.
    void Thing(engine::Ref<engine::Object> o) { heard.push_back(Owner().Name() + " thing " + (o ? o->Name() : "none")); }
};

// Sets just the operation's name and the kind of argument. The value goes into the field that
// matches the kind, such as iarg for Int, and is filled in by the caller.
Message Msg(const std::string& name, Message::Type type = Message::Type::None) {
    Message m;
    m.name = name;
    m.type = type;
    return m;
}

// Registered set names outlast a test, so none is used twice.
std::string FreshSetName() {
    static int counter = 0;
    return "MenuSet" + std::to_string(++counter);
}

// Builds menus, items and controls in a fresh world. Its helpers step no frames, except Tap, so a
// test can still change fields before the items set themselves up.
class GameMenus : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        RegisterPresentationTypes();
        RegisterUiTypes();
        engine::ReflectComponent<NotingMenu>("NotingMenu").Base<GameMenu>();
        // Messages name their operation by a string, so a Receiver method must be listed here
        // under that name to be reached.
        engine::ReflectComponent<Receiver>("Receiver")
            .Base<engine::Script>()
            .Method("Plain", &Receiver::Plain)
            .Method("Text", &Receiver::Text)
            .Method("Whole", &Receiver::Whole)
            .Method("Real", &Receiver::Real)
            .Method("Flag", &Receiver::Flag)
            .Method("Thing", &Receiver::Thing);
    }
    void SetUp() override {
        LibraryTest::SetUp();
        // The list is a global, and the TearDown of the test before may have added an "inactive"
        // line when it cleared the current menu.
        heard.clear();
        GameMenu::currentGameMenu(nullptr);
        input_ = &world().AddSubsystem<engine::InputSystem>();
    }
    void TearDown() override {
        // Must come before the base's TearDown: clearing the current menu calls its
        // OnBecameInactive, which uses the menu's owner, so the menu has to be alive still. It
        // also keeps the next test from starting with a pointer to a menu of this world.
        GameMenu::currentGameMenu(nullptr);
        LibraryTest::TearDown();
    }

    NotingMenu& Menu(const std::string& name) { return SceneObject::Create(name).AddComponent<NotingMenu>(); }
    // An item below `menu` with a collider on a child "<name> hit".
    GameMenuItem& Item(GameMenu& menu, const std::string& name, bool withCollider = true) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetParent(&menu.GetTransform());
        if (withCollider) {
            SceneObject& hit = SceneObject::Create(name + " hit");
            hit.GetTransform().SetParent(&object.GetTransform());
            hit.AddComponent<engine::BoxCollider>();
        }
        // Added last, when the parent and the collider child are already in place for the item's
        // set-up.
        return object.AddComponent<GameMenuItem>();
    }
    // The relay the item listens to (on its collider's object).
    static MouseMessageRelay& RelayOf(GameMenuItem& item) {
        // Nothing here is checked for null. The item needs a collider below it and must have had
        // its first frame, which puts the relay there; calling this earlier would follow a null
        // pointer.
        return *item.Owner().GetComponentInChildren<engine::Collider>()->GetComponent<MouseMessageRelay>();
    }
    // A CustomInput with one set of the two controls "ok" (Return) and "steer" (Right / Left).
    std::string InstallControls() {
        // Steps no frame, so the set can't be looked up by name until the test's next StepFrames.
        std::string set = FreshSetName();
        CustomInput& ci = SceneObject::Create("Input").AddComponent<CustomInput>();
        auto ok = std::make_shared<CustomInput::Control>();
        ok->name = "ok";
        ok->positiveKeys = {KeyCode::Return};
        auto steer = std::make_shared<CustomInput::Control>();
        steer->name = "steer";
        steer->positiveKeys = {KeyCode::Right};
        steer->negativeKeys = {KeyCode::Left};
        ci.controlSets[0]->name = set;
        ci.controlSets[0]->controls = {ok, steer};
        return set;
    }
    // Down and up get a frame each, so the press is seen on its own and the release is over before
    // the next Tap, which then counts as a new press.
    void Tap(KeyCode key) {
        input_->Queue(engine::InputEvent::KeyDown(key));
        StepFrames(1);
        input_->Queue(engine::InputEvent::KeyUp(key));
        StepFrames(1);
    }

    engine::InputSystem* input_ = nullptr;
};

TEST_F(GameMenus, MakingAMenuCurrentSwitchesTheHooksOnce) {
    NotingMenu& a = Menu("A");
    NotingMenu& b = Menu("B");
    GameMenu::currentGameMenu(&a);
    GameMenu::currentGameMenu(&a);  // already current: no hooks
    GameMenu::currentGameMenu(&b);
    // Passing null leaves no menu current and still tells the last one, here B, that it became
    // inactive.
    GameMenu::currentGameMenu(nullptr);
    EXPECT_EQ(heard, (Lines{"A active", "A inactive", "B active", "B inactive"}));
    EXPECT_EQ(GameMenu::currentGameMenu(), nullptr);

    // A destroyed current menu hears nothing; the next one is activated.
    GameMenu::currentGameMenu(&a);
    // The frame carries out the destruction. Clearing the list afterwards drops the "A active"
    // line from above, so whatever A might still say would show up in the final comparison.
    engine::Destroy(a.Owner());
    StepFrames(1);
    heard.clear();
    GameMenu::currentGameMenu(&b);
    EXPECT_EQ(heard, (Lines{"B active"}));
}

TEST_F(GameMenus, ActivationSendsMessagesThenSwitchesMenuThenHighlights) {
    NotingMenu& a = Menu("A");
    NotingMenu& b = Menu("B");
    // The receiver sits on the menu and not on the item, so the messages must climb from the item
    // to its parent to be heard.
    a.Owner().AddComponent<Receiver>();
    GameMenuItem& object = Item(a, "Go");
    GameMenuItem& target = Item(b, "Target");
    object.messages = {Msg("Plain"), Msg("Whole", Message::Type::Int)};
    object.messages[1].iarg = 7;
    object.menuWhenActivated = &b;
    object.itemWhenActivated = &target;
    GameMenu::currentGameMenu(&a);
    StepFrames(1);
    // Drops the "A active" line that making the menu current has written, leaving only what the
    // activation causes.
    heard.clear();

    RelayOf(object).OnTouchUpAsButton();
    EXPECT_EQ(heard, (Lines{"A plain", "A whole 7", "A inactive", "B active"}));
    EXPECT_EQ(GameMenu::currentGameMenu(), &b);
    // The highlight goes to the menu that was switched to. The menu left behind gets none.
    EXPECT_EQ(b.currentItem.Get(), &target);
    EXPECT_EQ(a.currentItem.Get(), nullptr);
}

TEST_F(GameMenus, WithoutAMenuToSwitchToTheItemIsHighlightedInItsOwnMenu) {
    NotingMenu& a = Menu("A");
    GameMenuItem& object = Item(a, "Go");
    GameMenuItem& next = Item(a, "Next");
    object.itemWhenActivated = &next;
    GameMenu::currentGameMenu(&a);
    StepFrames(1);
    heard.clear();
    RelayOf(object).OnTouchUpAsButton();
    EXPECT_EQ(a.currentItem.Get(), &next);
    // No menu is named, so the current one stays and no hook runs; an empty list shows that A was
    // not switched off and on again.
    EXPECT_EQ(heard, Lines{});
}

TEST_F(GameMenus, ATapOnTheItemsColliderActivatesIt) {
    // An orthographic camera at the origin looking along +Z (half-height 5 on 1280 x 720):
    // the screen's centre sees the item's unit box at (0, 0, 10).
    input_->TouchSupported(true);
    auto& cam = SceneObject::Create("Camera").AddComponent<engine::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5.0f;
    NotingMenu& a = Menu("A");
    NotingMenu& b = Menu("B");
    GameMenuItem& item = Item(a, "Play");
    // Moves the collider's object alone. With a half-height of 5 on 720 pixels a unit is 72
    // pixels, so the box covers 36 pixels to each side of the centre at (640, 360).
    SceneObject::Find("Play hit")->GetTransform().Position({0, 0, 10});
    item.menuWhenActivated = &b;
    StepFrames(3);  // the item adds the relay, the relay puts a projector on the camera

    // Pressing only highlights; the switch to B waits for the release. No menu was made current in
    // this test, so null is the expected answer in between.
    input_->Queue(engine::InputEvent::TouchDown(0, {640, 360}));
    StepFrames(1);
    EXPECT_EQ(a.currentItem.Get(), &item);
    EXPECT_EQ(GameMenu::currentGameMenu(), nullptr);
    input_->Queue(engine::InputEvent::TouchUp(0, {640, 360}));
    StepFrames(1);
    EXPECT_EQ(GameMenu::currentGameMenu(), &b);
}

TEST_F(GameMenus, PointerEnterAndPressHighlightReleaseAndExitDoNot) {
    NotingMenu& a = Menu("A");
    GameMenuItem& first = Item(a, "First");
    GameMenuItem& second = Item(a, "Second");
    StepFrames(1);
    EXPECT_EQ(first.Menu(), &a);

    // The relay is called directly, which needs neither camera nor touch and lets the four kinds
    // of event be told apart. Entering and pressing move the highlight; the later release and exit
    // on the first item must not take it back.
    RelayOf(first).OnTouchEnter();
    EXPECT_EQ(a.currentItem.Get(), &first);
    RelayOf(second).OnTouchDown();
    EXPECT_EQ(a.currentItem.Get(), &second);
    RelayOf(first).OnTouchUp();
    RelayOf(first).OnTouchExit();
    EXPECT_EQ(a.currentItem.Get(), &second);
}

TEST_F(GameMenus, SetUpFindsTheRendererAndPutsARelayOnTheCollider) {
    NotingMenu& a = Menu("A");
    GameMenuItem& item = Item(a, "Item");
    SceneObject& art = SceneObject::Create("Art");
    art.GetTransform().SetParent(&item.GetTransform());
    auto& sprite = art.AddComponent<engine::SpriteRenderer>();
    // A relay already on the collider's object is reused.
    SceneObject& hit = *SceneObject::Find("Item hit");
    MouseMessageRelay& existing = hit.AddComponent<MouseMessageRelay>();
    // The item's set-up runs in this frame, so the sprite and the extra relay had to be added
    // before it.
    StepFrames(1);
    EXPECT_EQ(item.coloredObject.Get(), &sprite);
    EXPECT_EQ(hit.GetComponents<MouseMessageRelay>().size(), 1u);
    // Shows that the item listens to the relay it found: a press on it still moves the highlight.
    existing.OnTouchDown();
    EXPECT_EQ(a.currentItem.Get(), &item);
}

TEST_F(GameMenus, AnItemWithoutAMenuRemovesItself) {
    SceneObject& loose = SceneObject::Create("Loose");
    loose.AddComponent<GameMenuItem>();
    // Only the component goes; its object stays, so the reference can still be used to ask for it.
    StepFrames(2);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Loose menuitem has no menu parent"));
    EXPECT_EQ(loose.GetComponent<GameMenuItem>(), nullptr);
}

TEST_F(GameMenus, AnItemWithoutAColliderStillAnswersItsHotControl) {
    std::string set = InstallControls();
    NotingMenu& a = Menu("A");
    NotingMenu& b = Menu("B");
    GameMenuItem& item = Item(a, "Bare", false);
    item.hotControl = ControlLink(set, "ok");
    item.menuWhenActivated = &b;
    StepFrames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Bare must have a collider child to be a menu item!"));
    // The missing collider is logged as an error, but unlike a missing menu it does not remove the
    // item. It can't be clicked, yet its control still works.
    ASSERT_NE(item.Owner().GetComponent<GameMenuItem>(), nullptr);

    // The item acts although its menu was never made current, so a hot control does not depend on
    // that.
    Tap(KeyCode::Return);
    EXPECT_EQ(GameMenu::currentGameMenu(), &b);
}

TEST_F(GameMenus, AKeyPressActivatesOncePerPress) {
    std::string set = InstallControls();
    NotingMenu& a = Menu("A");
    a.Owner().AddComponent<Receiver>();
    GameMenuItem& item = Item(a, "Item");
    item.hotControl = ControlLink(set, "ok");
    item.messages = {Msg("Plain")};
    StepFrames(1);

    input_->Queue(engine::InputEvent::KeyDown(KeyCode::Return));
    // The key is held for five frames and gives one message, so the item reacts to the press and
    // not to the key being down.
    StepFrames(5);
    EXPECT_EQ(heard, (Lines{"A plain"}));
    input_->Queue(engine::InputEvent::KeyUp(KeyCode::Return));
    StepFrames(1);
    Tap(KeyCode::Return);
    EXPECT_EQ(heard, (Lines{"A plain", "A plain"}));
}

TEST_F(GameMenus, AnAxisEdgeActivatesOnlyInItsDirection) {
    std::string set = InstallControls();
    NotingMenu& a = Menu("A");
    a.Owner().AddComponent<Receiver>();
    GameMenuItem& left = Item(a, "Left");
    left.hotControl = ControlLink(set, "steer");
    // Turns the control from a key into an axis with a direction: -1 asks for the edge of the
    // negative key, here Left.
    left.hotControl.axisEdge = -1;
    left.messages = {Msg("Plain")};
    StepFrames(1);

    // Right gives an edge of 1, which is not the one asked for. The release inside Tap brings the
    // axis back to 0, so the press of Left that follows is a new edge.
    Tap(KeyCode::Right);
    EXPECT_EQ(heard, Lines{});
    input_->Queue(engine::InputEvent::KeyDown(KeyCode::Left));
    StepFrames(4);  // held: one edge
    EXPECT_EQ(heard, (Lines{"A plain"}));
}

TEST_F(GameMenus, AnEmptyHotControlIsNeverLookedUpAndClicksStillWork) {
    NotingMenu& a = Menu("A");
    NotingMenu& b = Menu("B");
    GameMenuItem& item = Item(a, "Item");
    item.hotControl = ControlLink("", "ok");  // no set: no control, even with a name
    item.menuWhenActivated = &b;
    StepFrames(3);
    // There is no CustomInput in this world, so the test would notice a lookup by its complaint in
    // the log. Three frames give the item several chances to make one.
    EXPECT_FALSE(log.Contains("CustomInput"));
    RelayOf(item).OnTouchUpAsButton();
    EXPECT_EQ(GameMenu::currentGameMenu(), &b);
}

TEST_F(GameMenus, MessagesCarryTheArgumentOfTheirTypeUpTheHierarchy) {
    NotingMenu& a = Menu("A");
    a.Owner().AddComponent<Receiver>();
    GameMenuItem& item = Item(a, "Item");
    item.Owner().AddComponent<Receiver>();
    struct Case {
        Message message;
        Lines expected;
    };
    // Each message fills the field for its own type. They are sent with SendFrom, without
    // activating the item, so no frame, relay or collider plays a part.
    Message text = Msg("Text", Message::Type::String);
    text.sarg = "hello";
    text.iarg = 3;  // ignored: the type picks the argument
    Message whole = Msg("Whole", Message::Type::Int);
    whole.iarg = -4;
    Message real = Msg("Real", Message::Type::Float);
    real.farg = 0.5f;
    Message flag = Msg("Flag", Message::Type::Bool);
    flag.barg = true;
    Message thing = Msg("Thing", Message::Type::Object);
    thing.oarg = &a.Owner();
    // Both the item and its menu carry a receiver, and both must hear the message, the item first:
    // being handled on the item does not stop it from climbing. The last case has a type outside
    // the enum and reaches neither.
    const Case cases[] = {
        {Msg("Plain"), {"Item plain", "A plain"}},
        {text, {"Item text hello", "A text hello"}},
        {whole, {"Item whole -4", "A whole -4"}},
        {real, {"Item real 0.500000", "A real 0.500000"}},
        {flag, {"Item flag true", "A flag true"}},
        {thing, {"Item thing A", "A thing A"}},
        {Msg("Plain", static_cast<Message::Type>(9)), {}},
    };
    for (const Case& c : cases) {
        heard.clear();
        c.message.SendFrom(item);
        EXPECT_EQ(heard, c.expected) << c.message.name << " " << static_cast<int>(c.message.type);
    }
    // No receiver anywhere up the hierarchy is reported.
    Msg("Nowhere").SendFrom(item);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(GameMenus, ControlLinkListsTheSetsAndControlsOfTheCustomInput) {
    ControlLink link;
    // Without a CustomInput in the scene both lists are empty and nothing is thrown, unlike the
    // queries for a control by name.
    EXPECT_EQ(link.GetSets(), Lines{});
    EXPECT_EQ(ControlLink("x", "").GetControls(), Lines{});

    std::string set = InstallControls();
    auto& ci = *SceneObject::FindFirst<CustomInput>();
    auto extra = std::make_shared<CustomInput::Set>();
    extra->name = "Extra";
    // No frame runs in this test, so neither set is registered. Both are listed all the same, so
    // the names come from the component's own list and not from the registry.
    ci.controlSets.push_back(extra);
    EXPECT_EQ(link.GetSets(), (Lines{set, "Extra"}));
    EXPECT_EQ(link.GetControls(), Lines{});  // no set chosen
    EXPECT_EQ(ControlLink(set, "").GetControls(), (Lines{"ok", "steer"}));
    // A new Set holds one unnamed control, hence a list with one empty name. An unknown set,
    // below, gives a list with nothing in it.
    EXPECT_EQ(ControlLink("Extra", "").GetControls(), (Lines{""}));
    EXPECT_EQ(ControlLink("Other", "").GetControls(), Lines{});
}

}  // namespace
}  // namespace velmora
