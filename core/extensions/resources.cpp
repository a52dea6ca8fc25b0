/*
 * Copies templates into the scene and links type descriptors to the typed helpers of the header.
 * The typed InstantiateAsResource ends in InstantiateTemplate, while the form taking a descriptor
 * goes through the registry to the typed one and turns the handle it answers back into an object
 * pointer. That second route needs the type's helpers registered first, and again after the
 * registry is reset.
 */
#include "core/extensions/resources.h"

#include <exception>

#include "engine/base/errors.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace velmora::UtilityExtensions {

namespace detail {

void LogUnlessSilent(bool silent, const std::string& text) {
    if (!silent) engine::Log::Error(text);
}

engine::SceneObject* InstantiateTemplate(std::string_view str, const engine::Vector3& at, const engine::Quaternion& rot) {
    if (str.empty()) return nullptr;
    // Both checks throw into the handler below, so a missing resource, one of another kind and a
    // failed copy share one form of log line and a null result.
    try {
        engine::Object* o = engine::Resources::Load(str);
        if (o == nullptr) throw engine::KeyNotFound("there is no such resource");
        auto* original = dynamic_cast<engine::SceneObject*>(o);
        if (original == nullptr) throw engine::InvalidCast("it is a " + o->GetType().Name() + ", not a scene object");
        return &engine::Copy(*original, at, rot);
    } catch (const std::exception& e) {
        engine::Log::Error("Error instantiating " + std::string(str) + ": " + e.what());
        return nullptr;
    }
}

}  // namespace detail

engine::Object* InstantiateAsResource(std::string_view str, const engine::Type& type, const engine::Vector3& at,
                                      const engine::Quaternion& rot) {
    if (str.empty()) return nullptr;
    try {
        // The registered helpers are lambdas without a target, so this empty object just fills the
        // parameter; path, position and rotation travel in the list, in the lambda's order.
        ExtensionMethods holder;
        const engine::Value copy = CallGenericExtensionMethod(holder, engine::TypeOf<ExtensionMethods>(),
                                                              "InstantiateAsResource", {std::string(str), at, rot}, {&type});
        // An empty value means that no method of that name was found, which the call itself does
        // not log.
        if (copy.IsEmpty() || copy.Type()->Kind() != engine::TypeKind::Handle) {
            throw engine::InvalidOperation("no InstantiateAsResource is registered for " + type.Name());
        }
        return engine::Object::Find(copy.Type()->HandleGetId(copy.Data()));
    } catch (const std::exception& e) {
        engine::Log::Error("Error instantiating " + std::string(str) + ": " + e.what());
        return nullptr;
    }
}

// Repeated calls add nothing, because a type whose LoadResource is already registered is skipped.
// Types that are neither components nor SceneObject get LoadResource alone.
void RegisterEngineResourceHelpers() {
    RegisterResourceHelpers<engine::SceneObject>();
    RegisterResourceHelpers<engine::Component>();
    RegisterResourceHelpers<engine::Transform>();
    RegisterResourceHelpers<engine::RectangleTransform>();
    RegisterResourceHelpers<engine::Image>();
    RegisterResourceHelpers<engine::Text>();
    RegisterResourceHelpers<engine::Renderer>();
    RegisterResourceHelpers<engine::ParticleSystem>();
    RegisterResourceHelpers<engine::RigidBody>();
    RegisterResourceHelpers<engine::RigidBody2D>();
    RegisterResourceHelpers<engine::TextResource>();
    RegisterResourceHelpers<engine::Sprite>();
    RegisterResourceHelpers<engine::Material>();
}

}  // namespace velmora::UtilityExtensions
