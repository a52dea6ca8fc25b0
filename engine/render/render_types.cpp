/*
 * Holds the material rules that renderers share, starts a particle system's clock, and registers
 * the render types with the reflection registry. A renderer draws with its shared material until
 * OwnMaterial makes a private copy, which then wins until SharedMaterial is set again.
 * RegisterRenderTypes ties field names to members and leaves sprites and meshes to their own
 * functions.
 */
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite.h"

namespace engine {

void Renderer::SharedMaterial(Material* material) {
    sharedMaterial_ = material;
    // Destroys the copy, so a reference kept from OwnMaterial dangles afterwards, even when the
    // same shared material is set again.
    ownMaterial_.reset();
}

int Renderer::Layer() const { return Owner().Layer(); }

void Renderer::Draw(DrawContext&) const {}

Bounds Renderer::WorldBounds() const { return Bounds(GetTransform().Position(), Vector3()); }

Material& Renderer::OwnMaterial() {
    if (!ownMaterial_) {
        // The copy takes the shared one's name with a suffix: "Wood" gives "Wood (Instance)".
        if (Material* shared = SharedMaterial())
            ownMaterial_ = std::make_unique<Material>(*shared, shared->Name() + " (Instance)");
        else
            ownMaterial_ = std::make_unique<Material>("Default (Instance)");
    }
    return *ownMaterial_;
}

void ParticleSystem::Play() {
    playing_ = true;
    // Calling Play on a system that is already playing moves its start to the present game time.
    playStart_ = World::Current().GameTime();
}

void ParticleSystem::OnCreate() {
    if (playOnCreate) Play();
}

void RegisterRenderTypes() {
    Reflect<Material>("Material").Base<Object>();
    RegisterSpriteType();
    // The private member can be named here because Renderer declares this function a friend;
    // ownMaterial_ is not registered.
    ReflectComponent<Renderer>("Renderer")
        .Base<SwitchableComponent>()
        .Field("sharedMaterial", &Renderer::sharedMaterial_, Access::NonPublic)
        .Field("sortingOrder", &Renderer::sortingOrder);
    ReflectEnum<SpriteFacing>("SpriteFacing")
        .Value("Transform", SpriteFacing::Transform)
        .Value("Upright", SpriteFacing::Upright)
        .Value("Camera", SpriteFacing::Camera);
    ReflectComponent<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("facing", &SpriteRenderer::facing)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    // The running state, playing_ and playStart_, is not among the registered fields.
    ReflectComponent<ParticleSystem>("ParticleSystem")
        .Base<Component>()
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnCreate", &ParticleSystem::playOnCreate)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled_, Access::NonPublic);
    // The registered name differs from the C++ one, Camera::ClearMode.
    ReflectEnum<Camera::ClearMode>("CameraClearMode")
        .Value("SolidColor", Camera::ClearMode::SolidColor)
        .Value("DepthOnly", Camera::ClearMode::DepthOnly)
        .Value("Nothing", Camera::ClearMode::Nothing);
    ReflectComponent<Camera>("Camera")
        .Base<SwitchableComponent>()
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearMode", &Camera::clearMode)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect);
    RegisterMeshTypes();
}

}  // namespace engine
