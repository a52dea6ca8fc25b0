/*
 * Builds and maintains a strip of tiles that show one animation, the last tile being cut to a
 * fraction. SetEndpoints only sets tileCount and the object's placement; the tiles follow in the
 * next OnAfterFrame. That step takes back the previous cut, adds or switches tiles when the count
 * has changed, makes the tiles in use follow this component and cuts the last one anew. Slot 0 of
 * cache_ is this component itself, so loops over the extra tiles start at 1. The cut sprite is
 * owned here and passes through ReplaceEndSprite, which deletes the one before it.
 */
#include "presentation/animated_tiled_sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/utility_extensions.h"
#include "engine/base/errors.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"

namespace velmora {

// With the pivot at x = 0, narrowing the cut moves only its right edge; the left edge stays at the
// tile's position and so joins the tile before it.
engine::Vector2 AnimatedTiledSprite::leftPivot_{0.0f, 0.5f};

namespace {

// A sprite over `area` of `source`'s texture (which may be missing), made for `user`.
engine::Sprite& SpriteOver(const engine::SceneObject& user, const engine::Sprite& source, engine::Rect area,
                           engine::Vector2 pivot, float ppu) {
    // Each call makes a new asset, so the caller must hand the result to ReplaceEndSprite, or the
    // sprites would pile up frame by frame.
    engine::Sprite& s = engine::World::Current().CreateAssetFor<engine::Sprite>(user, source.Name());
    s.texture = source.texture;
    s.rect = area;
    s.pivot = pivot;
    s.pixelsPerUnit = ppu;
    return s;
}

}  // namespace

engine::Color AnimatedTiledSprite::GetColor() const {
    const engine::SpriteRenderer* r = sprender.Get();
    return r ? r->color : engine::Color::White();
}

// Tiles made later need no call of their own, since AddTile copies the colour from the first
// renderer.
void AnimatedTiledSprite::SetColor(engine::Color value) {
    if (engine::SpriteRenderer* r = sprender.Get()) r->color = value;
    for (size_t i = 1; i < cache_.size(); ++i)
        if (AnimatedSprite* tile = cache_[i].Get())
            if (engine::SpriteRenderer* r = tile->sprender.Get()) r->color = value;
}

// The sprite kept from creation comes first because the renderer may be showing the cut: in a
// strip of 0.25 tiles, measuring that one would give a quarter of the true width.
const engine::Sprite& AnimatedTiledSprite::WholeTile(const char* operation) const {
    if (const engine::Sprite* s = originalSprite_.Get()) return *s;
    if (const engine::SpriteRenderer* r = sprender.Get())
        if (const engine::Sprite* s = r->sprite.Get()) return *s;
    throw engine::NullReference(std::string("AnimatedTiledSprite.") + operation + " on '" + Owner().Name() +
                                "': there is no sprite to measure a tile by");
}

void AnimatedTiledSprite::SetEndpoints(const engine::Vector3& from, const engine::Vector3& to) {
    // The world width of a whole tile along the object's own right axis.
    const float tileWidth = WholeTile("SetEndpoints").WorldSize().x * GetTransform().WorldScale().x;
    // Written as a negated test so that NaN is refused along with zero and negative widths, such
    // as those from a mirrored x scale.
    if (!(tileWidth > 0.0f))
        throw engine::InvalidOperation("AnimatedTiledSprite.SetEndpoints on '" + Owner().Name() +
                                       "': a tile is " + std::to_string(tileWidth) + " world units wide");
    // Points 5 units apart with a tile 2 units wide give 2.5 tiles. Equal points give 0, which
    // OnAfterFrame raises to its minimum.
    tileCount = (from - to).Magnitude() / tileWidth;
    GetTransform().Position(from);
    UtilityExtensions::LookRightAt(&GetTransform(), from - to);
}

void AnimatedTiledSprite::OnCreate() {
    // Must come first: the base class finds sprender, which is read below for the original sprite.
    AnimatedSprite::OnCreate();
    // A copy of a laid-out strip brings its tiles along: keep those that are its children.
    std::vector<engine::Ref<AnimatedSprite>> tiles{this};
    // A handle whose tile is gone or hangs under another object is dropped, so this strip does not
    // drive tiles belonging to the one it was copied from.
    for (size_t i = 1; i < cache_.size(); ++i)
        if (AnimatedSprite* tile = cache_[i].Get(); tile && tile->GetTransform().Parent() == &GetTransform())
            tiles.emplace_back(tile);
    cache_ = std::move(tiles);
    originalSprite_ = sprender ? sprender->sprite : engine::Ref<engine::Sprite>();
    if (const engine::Sprite* s = originalSprite_.Get())
        ReplaceEndSprite(&SpriteOver(Owner(), *s, s->rect, s->pivot, s->pixelsPerUnit));
}

void AnimatedTiledSprite::OnDestroy() {
    // The cut sprite goes with the strip; a lone component removal leaves it shown.
    if (Owner().IsBeingDestroyed()) ReplaceEndSprite(nullptr);
}

// Passing the sprite already held deletes nothing, and nullptr just gives up the present one.
void AnimatedTiledSprite::ReplaceEndSprite(engine::Sprite* next) {
    engine::Sprite* old = endSprite_.Get();
    endSprite_ = next;
    if (old && old != next) engine::World::Current().DestroyAsset(old);
}

// Copy throws InvalidOperation when its source has played nothing, hence the separate branch for a
// still sprite.
void AnimatedTiledSprite::Follow(AnimatedSprite& tile) {
    if (currentAnimation)
        tile.Copy(*this);
    else  // nothing played: the tiles show the same still sprite
        tile.SetSprite(sprender ? sprender->sprite.Get() : nullptr);
}

void AnimatedTiledSprite::AddTile() {
    // Counts slot 0 as well, so it equals the number of tiles to the left of the new one: with
    // three slots filled and a width of 2, the new tile goes to local x = 6.
    const size_t before = cache_.size();
    const float width = WholeTile("tiling").WorldSize().x;  // checked before anything is made
    engine::SceneObject& object = engine::SceneObject::Create("extender");
    engine::SpriteRenderer& r = object.AddComponent<engine::SpriteRenderer>();
    if (const engine::SpriteRenderer* own = sprender.Get()) {
        r.color = own->color;
        r.sortingOrder = own->sortingOrder;
        r.SharedMaterial(own->SharedMaterial());
    }
    AnimatedSprite& tile = object.AddComponent<AnimatedSprite>();
    tile.Enabled(false);
    Follow(tile);
    UtilityExtensions::CopyAndParentTo(&object.GetTransform(), &GetTransform(), true, true, false);
    // Local units of this object: a whole tile's unscaled width per tile before it.
    object.GetTransform().LocalPosition(engine::Vector3(width * static_cast<float>(before), 0.0f, 0.0f));
    cache_.emplace_back(&tile);
}

void AnimatedTiledSprite::OnAfterFrame() {
    // A first tile left showing last frame's cut shows the whole frame again.
    if (engine::SpriteRenderer* own = sprender.Get(); own && endSprite_ && own->sprite == endSprite_ && cutFrom_)
        own->sprite = cutFrom_;

    // The minimum keeps count at 1 or more, so count - 1 below cannot wrap around. NaN also
    // becomes 1e-5, because std::max returns its first argument when the comparison fails.
    tileCount = std::max(1e-5f, tileCount);
    // A count of 2.4 needs three tiles; exactly 3 also needs three, the last at full width.
    const auto count = static_cast<size_t>(std::ceil(tileCount));
    if (tileCount != lastSize_) {
        while (cache_.size() < count) AddTile();
        for (size_t i = 1; i < cache_.size(); ++i) {
            AnimatedSprite* tile = cache_[i].Get();
            if (!tile) continue;
            if (i < count) {
                tile->Owner().SetActive(true);
                Follow(*tile);
            } else {
                tile->Owner().SetActive(false);
            }
        }
    }
    lastSize_ = tileCount;
    // Runs every frame, even when the length is unchanged, because the animation may have moved
    // on. It also replaces last frame's cut on these tiles before the new cut is made.
    for (size_t i = 1; i < cache_.size() && i < count; ++i)
        if (AnimatedSprite* tile = cache_[i].Get()) Follow(*tile);

    // With a count of 1 this is slot 0, so the cut goes onto this object's own renderer.
    AnimatedSprite* last = count - 1 < cache_.size() ? cache_[count - 1].Get() : nullptr;
    engine::SpriteRenderer* lastRenderer = last ? last->sprender.Get() : nullptr;
    engine::Sprite* shown = lastRenderer ? lastRenderer->sprite.Get() : nullptr;
    if (!shown) return;
    // Go back to the full frame: the old cut is deleted below, and cutFrom_ must not be left
    // pointing at it.
    if (shown == endSprite_.Get() && cutFrom_) shown = cutFrom_.Get();
    const float wholeWidth = originalSprite_ ? originalSprite_->rect.width : shown->rect.width;
    engine::Rect area = shown->rect;
    // At 2.4 tiles and a whole width of 32 the last tile gets 0.4 × 32 = 12.8; at exactly 2 tiles
    // it gets 1 × 32. The rest of the area stays that of the current frame.
    area.width = (tileCount - static_cast<float>(count - 1)) * wholeWidth;
    engine::Sprite& cut = SpriteOver(Owner(), *shown, area, leftPivot_, shown->pixelsPerUnit);
    cutFrom_ = shown;
    // The renderer gets the new cut before the old one is deleted, so it is not left holding a
    // deleted sprite.
    lastRenderer->sprite = &cut;
    ReplaceEndSprite(&cut);
}

// The private members can be named here because the class declares this function a friend.
void RegisterAnimatedTiledSpriteTypes() {
    using S = AnimatedTiledSprite;
    using engine::Access;
    engine::ReflectComponent<S>("AnimatedTiledSprite")
        .Base<AnimatedSprite>()
        .Field("tileCount", &S::tileCount)
        .StaticField("leftPivot", &S::leftPivot_, Access::NonPublic)
        .Field("cache", &S::cache_, Access::NonPublic)
        .Field("lastSize", &S::lastSize_, Access::NonPublic)
        .Field("endSprite", &S::endSprite_, Access::NonPublic)
        .Field("originalSprite", &S::originalSprite_, Access::NonPublic)
        .Property("color", &S::GetColor, &S::SetColor)
        .Method("SetEndpoints", &S::SetEndpoints);
}

}  // namespace velmora
