/*
 * Turns an animation frame's message into calls on scene objects and provides a receiver that
 * switches scripts by type name. SendTo builds the argument once through Argument, then picks the
 * receivers by sendType: some modes are handed to the engine whole, others are walked here. The
 * walks go through handles, because a receiver may destroy or move objects while the message is
 * still being delivered. The register function at the end makes the enums, the message fields and
 * the receiver's methods known by name.
 */
#include "presentation/animated_sprite_message.h"

#include <deque>

#include "core/annotations.h"
#include "core/serialization_attributes.h"
#include "engine/base/log.h"
#include "engine/core/transform.h"

namespace velmora {

// Only the field that type selects is read: with type Int, iOb 3 and fOb 2.5 the result is 3, and
// fOb is ignored.
engine::Value AnimatedSpriteMessage::Argument() const {
    switch (type) {
        case MType::None: return {};
        case MType::Int: return iOb;
        case MType::Float: return fOb;
        case MType::Bool: return bOb;
        case MType::String: return sOb;
        case MType::Vector2: return v2ob;
    }
    // Reached when type holds a number outside its enumerators; the argument is then empty, as for
    // None.
    return {};
}

void AnimatedSpriteMessage::SendTo(engine::SceneObject& source) const {
    const engine::Value arg = Argument();
    engine::Ref<engine::SceneObject> from = &source;
    switch (sendType) {
        case SendType::Self:
            source.Send(message, arg);
            break;
        case SendType::Descendants: {
            // Receivers may change the hierarchy: hold handles, not pointers.
            std::deque<engine::Ref<engine::SceneObject>> work{from};
            while (!work.empty()) {
                engine::SceneObject* at = work.front().Get();
                work.pop_front();
                // An object queued earlier may have been destroyed by a later receiver, which
                // leaves its handle empty.
                if (!at) continue;
                // The children are listed before the first send, so a receiver that adds or
                // removes siblings does not disturb this loop.
                std::vector<engine::Ref<engine::SceneObject>> children;
                for (engine::Transform* child : at->GetTransform().Children()) children.emplace_back(&child->Owner());
                for (auto& child : children) {
                    if (!child) continue;
                    child->Send(message, arg);
                    // Queued at the back, which gives the breadth-first order: with children B and
                    // C, and D under B, the order is B, C, D. The children of B are read only when
                    // B is taken out, so those it gains while handling the message are reached
                    // too.
                    work.push_back(child);
                }
            }
            break;
        }
        case SendType::ChildrenOnly: {
            std::vector<engine::Ref<engine::SceneObject>> children;
            for (engine::Transform* child : source.GetTransform().Children()) children.emplace_back(&child->Owner());
            for (auto& child : children)
                if (child) child->Send(message, arg);
            break;
        }
        case SendType::ParentOnly:
            if (engine::Transform* parent = source.GetTransform().Parent()) parent->Owner().Send(message, arg);
            break;
        case SendType::Ancestors:
            source.SendUpwards(message, arg);
            break;
        case SendType::Broadcast:
            source.Broadcast(message, arg);
            break;
    }
}

void AnimatedSpriteMessageComponent::DisableBehaviour(const std::string& behaviour) { Switch(behaviour, false); }

void AnimatedSpriteMessageComponent::EnableBehaviour(const std::string& behaviour) { Switch(behaviour, true); }

// An unknown name is ignored silently, while a component that is found but is not a script is
// logged, since only scripts are switched here.
void AnimatedSpriteMessageComponent::Switch(const std::string& behaviour, bool enable) {
    engine::Component* c = Owner().GetComponent(std::string_view(behaviour));
    if (!c) return;
    if (auto* script = dynamic_cast<engine::Script*>(c)) {
        script->Enabled(enable);
        return;
    }
    engine::Log::Error("Type '" + behaviour + (enable ? "' can't be enabled" : "' can't be disabled"));
}

void RegisterAnimationMessageTypes() {
    using M = AnimatedSpriteMessage;
    engine::ReflectEnum<M::MType>("AnimatedSpriteMessage.MType")
        .Value("None", M::MType::None)
        .Value("Int", M::MType::Int)
        .Value("Float", M::MType::Float)
        .Value("Bool", M::MType::Bool)
        .Value("String", M::MType::String)
        .Value("Vector2", M::MType::Vector2);
    engine::ReflectEnum<M::SendType>("AnimatedSpriteMessage.SendType")
        .Value("Self", M::SendType::Self)
        .Value("Descendants", M::SendType::Descendants)
        .Value("ChildrenOnly", M::SendType::ChildrenOnly)
        .Value("ParentOnly", M::SendType::ParentOnly)
        .Value("Ancestors", M::SendType::Ancestors)
        .Value("Broadcast", M::SendType::Broadcast);
    engine::Reflect<M>("AnimatedSpriteMessage")
        .TypeAnnotate(SerializableAttribute{})
        .Field("frame", &M::frame)
        .Field("message", &M::message)
        .Field("iOb", &M::iOb)
        .Field("fOb", &M::fOb)
        .Field("bOb", &M::bOb)
        .Field("sOb", &M::sOb)
        .Field("v2ob", &M::v2ob)
        .Field("type", &M::type)
        .Field("sendType", &M::sendType)
        .Annotate(OptionalWhenLoading{});
    // The two methods are registered under the names a frame message must carry to reach them.
    engine::ReflectComponent<AnimatedSpriteMessageComponent>("AnimatedSpriteMessageComponent")
        .Base<engine::Script>()
        .Method("DisableBehaviour", &AnimatedSpriteMessageComponent::DisableBehaviour)
        .Method("EnableBehaviour", &AnimatedSpriteMessageComponent::EnableBehaviour);
}

}  // namespace velmora
