/*
 * Checks which objects a sprite message reaches, in what order and with what argument. The fixture
 * builds a small tree in which each object carries an Ear, and the Ears append to one shared list,
 * so the list shows both receivers and order. Messages are sent by method name, which works here
 * because RegisterMoreTypes registers the methods under those names. The last test aims a message
 * at the component that switches other components on and off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "presentation/animated_sprite_message.h"
#include "presentation/presentation_library.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using Message = AnimatedSpriteMessage;

// Records who heard a message, and with which argument.
struct Ear : engine::Script {
    static inline std::vector<std::string> heard;
    void Ping() { heard.push_back(Owner().Name()); }
    // to_string gives 2.500000 for 2.5, and the first three characters keep 2.5; that fits values
    // with one digit before the point.
    void Level(float v) { heard.push_back(Owner().Name() + ":" + std::to_string(v).substr(0, 3)); }
};

struct Spinner : engine::Script {};

class AnimationMessages : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        RegisterPresentationTypes();
        engine::ReflectComponent<Ear>("Ear").Base<engine::Script>().Method("Ping", &Ear::Ping).Method("Level", &Ear::Level);
        engine::ReflectComponent<Spinner>("Spinner").Base<engine::Script>();
    }
    void SetUp() override {
        LibraryTest::SetUp();
        Ear::heard.clear();
        // Root -> Source -> (A -> (A1, A2), B)
        root = Make("Root", nullptr);
        source = Make("Source", root);
        // Siblings are made in the order the tests expect them to be visited: A before B, and A1
        // before A2.
        SceneObject* a = Make("A", source);
        Make("A1", a);
        Make("A2", a);
        Make("B", source);
    }
    SceneObject* Make(const char* name, SceneObject* parent) {
        auto& object = SceneObject::Create(name);
        object.AddComponent<Ear>();
        if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
        return &object;
    }
    std::vector<std::string> Send(Message::SendType sendType, SceneObject* from) {
        Ear::heard.clear();
        Message m;
        m.message = "Ping";
        m.sendType = sendType;
        m.SendTo(*from);
        return Ear::heard;
    }

    SceneObject* root = nullptr;
    SceneObject* source = nullptr;
};

TEST_F(AnimationMessages, ReceiversInOrderForEachSendType) {
    using S = Message::SendType;
    using V = std::vector<std::string>;
    EXPECT_EQ(Send(S::Self, source), (V{"Source"}));
    // Descendants goes level by level and leaves out the sender, while Broadcast below starts with
    // the sender and finishes A's branch before B.
    EXPECT_EQ(Send(S::Descendants, source), (V{"A", "B", "A1", "A2"}));
    EXPECT_EQ(Send(S::ChildrenOnly, source), (V{"A", "B"}));
    EXPECT_EQ(Send(S::ParentOnly, source), (V{"Root"}));
    EXPECT_EQ(Send(S::ParentOnly, root), V{});
    EXPECT_EQ(Send(S::Ancestors, source), (V{"Source", "Root"}));
    EXPECT_EQ(Send(S::Broadcast, source), (V{"Source", "A", "A1", "A2", "B"}));
}

TEST_F(AnimationMessages, ArgumentFollowsTheType) {
    Message m;
    m.message = "Level";
    // The type picks the field that is sent: iOb is set to 7 as a decoy, and 2.5 from fOb arrives.
    m.type = Message::MType::Float;
    m.fOb = 2.5f;
    m.iOb = 7;
    m.SendTo(*source);
    EXPECT_EQ(Ear::heard, (std::vector<std::string>{"Source:2.5"}));
    Ear::heard.clear();
    m.message = "Ping";
    m.type = Message::MType::None;
    m.SendTo(*source);
    EXPECT_EQ(Ear::heard, (std::vector<std::string>{"Source"}));
    EXPECT_TRUE(m.Argument().IsEmpty());
    m.type = Message::MType::Vector2;
    m.v2ob = {1, 2};
    EXPECT_EQ(m.Argument().As<engine::Vector2>(), engine::Vector2(1, 2));
}

TEST_F(AnimationMessages, UnhandledMessageIsDroppedSilently) {
    Message m;
    m.message = "NobodyListens";
    m.sendType = Message::SendType::Broadcast;
    m.SendTo(*root);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimationMessages, ReceiverSwitchesComponentsByTypeName) {
    auto& receiver = source->AddComponent<AnimatedSpriteMessageComponent>();
    auto& spinner = source->AddComponent<Spinner>();
    Message m;
    m.message = "DisableBehaviour";
    m.type = Message::MType::String;
    m.sOb = "Spinner";
    m.SendTo(*source);
    EXPECT_FALSE(spinner.Enabled());
    receiver.EnableBehaviour("Spinner");
    EXPECT_TRUE(spinner.Enabled());

    // A type name that isn't on the object is ignored without a log line, whereas a component that
    // is there but can't be switched, such as Transform, logs an error.
    receiver.DisableBehaviour("Absent");
    EXPECT_TRUE(log.Lines().empty());
    receiver.DisableBehaviour("Transform");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Type 'Transform' can't be disabled"));
    source->AddComponent<engine::RigidBody>();
    receiver.EnableBehaviour("RigidBody");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Type 'RigidBody' can't be enabled"));
}

}  // namespace
}  // namespace velmora
