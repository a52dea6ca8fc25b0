#pragma once
// Sprite sheets: the frames cut from one texture and the named animations over them,
// which an AnimatedSprite plays.

#include <cstdint>
#include <string>
#include <vector>

#include "core/annotations.h"
#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "presentation/animated_sprite_message.h"

namespace velmora {

// What an animation does when its position passes either end.
enum class RepeatStyle : int32_t { Loop = 0, PingPong = 1, StayAtEnd = 2, DieAtEnd = 3, PlayAnimation = 4 };
// A plain range of sheet indices, or a list of frames with their own lengths.
enum class AnimationStyle : int32_t { Simple = 0, Advanced = 1 };

struct SpriteAnimation {
    // One frame of an Advanced animation.
    struct ComplexFrame {
        int32_t sprite = 0;           // index into the sheet's sprites
        float lengthInFrames = 1.0f;  // how many base frames it lasts
    };

    std::string name;
    std::string nextAnimation;  // played at either end when `repeat` is PlayAnimation
    int32_t frameFirst = 0;     // first sheet index of a Simple animation (inclusive)
    int32_t frameLast = 0;      // last sheet index of a Simple animation (inclusive)
    RepeatStyle repeat = RepeatStyle::Loop;
    std::string messageOnEnd;  // sent to the animator's object at each end; empty = none
    std::vector<AnimatedSpriteMessage> messages;  // keyed by their frame index
    AnimationStyle animationStyle = AnimationStyle::Simple;
    std::vector<ComplexFrame> complexFrames;  // the frames of an Advanced animation, in play order
};

// The drawing a sprite picker needs from the immediate-mode GUI pass. Rectangles are GUI
// pixels, origin top-left, y down; texture regions are fractions of the texture with
// (0, 0) at its lower-left corner.
class SpritePickerGui {
public:
    virtual ~SpritePickerGui() = default;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    // Opens a scroll view at `scroll`; answers the scroll position after this pass's input.
    virtual engine::Vector2 BeginScrollView(engine::Vector2 scroll) = 0;
    virtual void EndScrollView() = 0;
    virtual void Label(const std::string& text) = 0;
    // Reserves a rectangle of exactly that size in the current layout.
    virtual engine::Rect ReserveRect(float width, float height) = 0;
    virtual void Box(const engine::Rect& area) = 0;
    // An unlabelled button; true when it was clicked in this pass.
    virtual bool Button(const engine::Rect& area, bool depressed) = 0;
    virtual void DrawTextureRegion(const engine::Rect& area, const engine::Texture& texture, const engine::Rect& region) = 0;
};

class SpriteSheet : public engine::Script {
public:
    // Space in GUI pixels around each picker button.
    static inline int32_t buttonPad = 6;

    engine::Ref<engine::Texture> sourceTexture;  // the texture all sprites are cut from
    std::vector<engine::Ref<engine::Sprite>> sprites;  // the frames animations index into
    std::vector<SpriteAnimation> animations;
    float spriteDrawingSize = 2.0f;   // magnification of sprites in the strip picker
    int32_t inspectorSpriteSize = 2;  // magnification for editing tools' own drawing

    // A strip of sprite buttons around `current` (from current − 4, `show` + 1 of them);
    // answers the picked index (0 when there is nothing to pick).
    int32_t PickSprite(int32_t current, int32_t show, SpritePickerGui& gui);
    // The whole texture at `size` GUI pixels per texture pixel, with a button over each
    // sprite; answers the picked index.
    int32_t PickSpriteFromFullImage(int32_t current, float size, SpritePickerGui& gui);

private:
    engine::Vector2 pickerScroll;
};

void RegisterSpriteSheetTypes();

}  // namespace velmora
