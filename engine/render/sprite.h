#pragma once
// Sprites: a rectangle of a texture drawn as a 2D image, placed by its pivot and sized
// by its pixels per world unit.

#include <string>

#include "engine/core/object.h"
#include "engine/core/ref_traits.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/texture.h"

namespace engine {

class SceneObject;

// An asset (owned by the world or the resources, never by a scene object).
class Sprite : public Object {
public:
    explicit Sprite(std::string name = "Sprite") : Object(std::move(name)) {}

    // A sprite showing `area` of `texture` (the whole texture when `area` is empty), owned
    // by the current world: made for `user` (see World::CreateAssetFor), or until the world
    // ends without one.
    static Sprite& Create(Texture& texture, Rect area = {}, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                          const SceneObject* user = nullptr);

    // Size in world units (the rectangle divided by pixels per unit).
    Vector2 WorldSize() const;

    Ref<Texture> texture;
    Rect rect;                     // the texture area, in pixels
    Vector2 pivot{0.5f, 0.5f};     // the drawing origin, as a fraction of rect (0,0 lower left)
    float pixelsPerUnit = 100.0f;  // texture pixels per world unit
};

// Registers Sprite with the type registry (part of RegisterRenderTypes).
void RegisterSpriteType();

}  // namespace engine
