#pragma once
// Messages carried by animation frames: when an animator first shows a frame, each
// message of that frame is delivered by name to components of the animator's scene
// object or of related objects, with one optional argument. A receiver without an
// operation of that name is not an error.

#include <cstdint>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/math/vector2.h"

namespace velmora {

struct AnimatedSpriteMessage {
    // Which argument, if any, is sent.
    enum class MType : int32_t { None = 0, Int = 1, Float = 2, Bool = 3, String = 4, Vector2 = 5 };
    // Which objects receive the message.
    enum class SendType : int32_t {
        Self = 0,          // the source's components
        Descendants = 1,   // every descendant, breadth first, not the source
        ChildrenOnly = 2,  // each direct child
        ParentOnly = 3,    // the parent, when there is one
        Ancestors = 4,     // the source, then each ancestor up to the root
        Broadcast = 5,     // the source and all its descendants
    };

    int32_t frame = 0;  // frame index at which the message is sent
    std::string message;
    int32_t iOb = 0;
    float fOb = 0.0f;
    bool bOb = false;
    std::string sOb;
    engine::Vector2 v2ob;
    MType type = MType::None;
    SendType sendType = SendType::Self;

    // The argument chosen by `type` (empty for None).
    engine::Value Argument() const;
    // Delivers the message starting from `source` (the animator's scene object).
    void SendTo(engine::SceneObject& source) const;
};

// A ready-made receiver that switches other components of its object on and off by
// type name ("DisableBehaviour" / "EnableBehaviour" messages with the name as text).
class AnimatedSpriteMessageComponent : public engine::Script {
public:
    void DisableBehaviour(const std::string& behaviour);
    void EnableBehaviour(const std::string& behaviour);

private:
    void Switch(const std::string& behaviour, bool enable);
};

void RegisterAnimationMessageTypes();

}  // namespace velmora
