/*
 * Draws two sprite pickers through the abstract GUI interface and registers the sheet's types with
 * the reflection system. Each picker handles one GUI pass: it lays out buttons, draws the sprites
 * over them and returns an index, which the caller has to keep and pass in again next time. The
 * scroll position of the full-image picker is the one piece of state kept in the sheet between
 * passes.
 */
#include "presentation/sprite_sheet.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace velmora {
namespace {

// The sprite's rectangle as fractions of its texture.
engine::Rect Region(const engine::Sprite& sprite, const engine::Texture& texture) {
    // A 64-pixel-wide sprite at x = 128 in a texture 256 wide gives x = 0.5 and width 0.25. The y
    // fraction stays counted from the bottom, as DrawTextureRegion expects.
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    return {sprite.rect.x / w, sprite.rect.y / h, sprite.rect.width / w, sprite.rect.height / h};
}

}  // namespace

int32_t SpriteSheet::PickSprite(int32_t current, int32_t show, SpritePickerGui& gui) {
    gui.BeginHorizontal();
    const engine::Texture* texture = sourceTexture.Get();
    // This early exit has to close the horizontal group opened above, or the GUI layout stays
    // unbalanced.
    if (!texture || sprites.empty()) {
        gui.Label("No sprites to pick...");
        gui.EndHorizontal();
        return 0;
    }
    // Both ends are fixed before the loop, so a click does not shift the strip within the pass.
    // With current = 10 and show = 8 the strip runs from 6 to 14; with current = 2 it starts at 0.
    const int32_t first = std::max(0, current - 4);
    const int32_t last = std::min(static_cast<int32_t>(sprites.size()) - 1, show + first);
    const float inset = static_cast<float>(buttonPad / 2);
    for (int32_t i = first; i <= last; ++i) {
        // An empty reference still gets a button, made of padding alone (12 x 12 with a pad of 6),
        // so each button keeps its sheet index.
        const engine::Sprite* sprite = sprites[static_cast<size_t>(i)].Get();
        const engine::Rect r = sprite ? sprite->rect : engine::Rect();
        const engine::Rect area = gui.ReserveRect(r.width * spriteDrawingSize + 2.0f * static_cast<float>(buttonPad),
                                                  r.height * spriteDrawingSize + 2.0f * static_cast<float>(buttonPad));
        if (gui.Button(area, i == current)) current = i;
        if (sprite)
            gui.DrawTextureRegion({area.x + inset, area.y + inset, area.width - 2 * inset, area.height - 2 * inset},
                                  *texture, Region(*sprite, *texture));
    }
    gui.EndHorizontal();
    return current;
}

int32_t SpriteSheet::PickSpriteFromFullImage(int32_t current, float size, SpritePickerGui& gui) {
    // The returned position is stored because the next pass must open the view where this one left
    // it.
    pickerScroll = gui.BeginScrollView(pickerScroll);
    const engine::Texture* texture = sourceTexture.Get();
    if (!texture) {  // nothing to lay out without the texture
        gui.Label("No sprites to pick...");
        gui.EndScrollView();
        return current;
    }
    const engine::Rect p = gui.ReserveRect(size * static_cast<float>(texture->Width()),
                                           size * static_cast<float>(texture->Height()));
    gui.Box(p);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const engine::Sprite* sprite = sprites[i].Get();
        if (!sprite) continue;
        // In a texture 256 high, drawn at size 1 from p.y = 0, a sprite with y = 192 and height 64
        // lands at 256 - 192 - 64 = 0, the top of the box.
        const engine::Rect& r = sprite->rect;
        // Texture rows count upwards, GUI rows downwards.
        engine::Rect b(p.x + size * r.x, p.y + p.height - size * r.y - size * r.height, size * r.width, size * r.height);
        if (gui.Button(b, false)) current = static_cast<int32_t>(i);
        b = {b.x + 2, b.y + 2, b.width - 2, b.height - 2};
        gui.DrawTextureRegion(b, *texture, Region(*sprite, *texture));
    }
    gui.EndScrollView();
    return current;
}

// The strings are the names the registry knows these members by, so renaming a C++ member does not
// require changing its string. The scroll position is not registered.
void RegisterSpriteSheetTypes() {
    using A = SpriteAnimation;
    engine::ReflectEnum<RepeatStyle>("RepeatStyle")
        .Value("Loop", RepeatStyle::Loop)
        .Value("PingPong", RepeatStyle::PingPong)
        .Value("StayAtEnd", RepeatStyle::StayAtEnd)
        .Value("DieAtEnd", RepeatStyle::DieAtEnd)
        .Value("PlayAnimation", RepeatStyle::PlayAnimation);
    engine::ReflectEnum<AnimationStyle>("AnimationStyle")
        .Value("Simple", AnimationStyle::Simple)
        .Value("Advanced", AnimationStyle::Advanced);
    engine::Reflect<A::ComplexFrame>("SpriteAnimation.ComplexFrame")
        .Field("sprite", &A::ComplexFrame::sprite)
        .Field("lengthInFrames", &A::ComplexFrame::lengthInFrames);
    engine::Reflect<A>("SpriteAnimation")
        .Field("name", &A::name)
        .Field("nextAnimation", &A::nextAnimation)
        .Field("frameFirst", &A::frameFirst)
        .Field("frameLast", &A::frameLast)
        .Field("repeat", &A::repeat)
        .Field("messageOnEnd", &A::messageOnEnd)
        .Field("messages", &A::messages).Annotate(OptionalWhenLoading{})
        .Field("animationStyle", &A::animationStyle).Annotate(OptionalWhenLoading{})
        .Field("complexFrames", &A::complexFrames).Annotate(OptionalWhenLoading{});
    engine::ReflectComponent<SpriteSheet>("SpriteSheet")
        .Base<engine::Script>()
        .Field("sourceTexture", &SpriteSheet::sourceTexture)
        .Field("sprites", &SpriteSheet::sprites)
        .Field("animations", &SpriteSheet::animations).Annotate(HiddenInInspector{})
        .StaticField("buttonPad", &SpriteSheet::buttonPad)
        .Field("spriteDrawingSize", &SpriteSheet::spriteDrawingSize)
        .Field("inspectorSpriteSize", &SpriteSheet::inspectorSpriteSize);
}

}  // namespace velmora
