#pragma once
// An animated sprite repeated side by side along its own right axis a fractional
// number of times (a beam, a rope, a fuse): this component plays on its own object, the
// first tile, and drives the extra tiles it creates as children ("extender"), which show
// its frame every frame; the last tile is cut to the remaining fraction from its left.
//
// Tiles are created when first needed and afterwards only switched on and off. The
// tile animators are kept disabled: they only mirror this one, so frame messages, end
// callbacks and DieAtEnd happen once, on the first tile.

#include <vector>

#include "engine/core/ref_traits.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "presentation/animated_sprite.h"

namespace velmora {

class AnimatedTiledSprite : public AnimatedSprite {
public:
    // Length of the strip in tiles; fractional allowed, raised to at least 1e-5 each frame.
    float tileCount = 1.0f;

    // The first tile's sprite renderer colour (white without a renderer).
    engine::Color GetColor() const;
    // Tints every tile's sprite renderer, switched-off tiles included.
    void SetColor(engine::Color value);

    // Lays the strip from `from` to `to`: tileCount = distance ÷ world width of one tile,
    // the object placed at `from`, its right axis turned (LookRightAt) along from − to.
    // NullReference when there is no sprite to measure a tile by.
    void SetEndpoints(const engine::Vector3& from, const engine::Vector3& to);

protected:
    void OnCreate() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    friend void RegisterAnimatedTiledSpriteTypes();

    // The sprite whose width is a whole tile: the sprite shown at creation, or else the
    // one shown now. NullReference naming `operation` when there is none.
    const engine::Sprite& WholeTile(const char* operation) const;
    // A new extender object following this one, placed after the present tiles.
    void AddTile();
    // Makes `tile` show what this component shows.
    void Follow(AnimatedSprite& tile);
    // Replaces the cut sprite by `next` (may be nullptr), deleting the old one.
    void ReplaceEndSprite(engine::Sprite* next);

    static engine::Vector2 leftPivot_;  // pivot of the cut last tile: left edge, centred
    std::vector<engine::Ref<AnimatedSprite>> cache_;  // [0] = this, then the tiles made
    float lastSize_ = 1.0f;                           // tileCount at the last arrangement
    engine::Ref<engine::Sprite> endSprite_;           // the cut sprite (owned)
    engine::Ref<engine::Sprite> originalSprite_;      // shown at creation: a whole tile
    engine::Ref<engine::Sprite> cutFrom_;             // the frame endSprite_ was cut from
};

void RegisterAnimatedTiledSpriteTypes();

}  // namespace velmora
