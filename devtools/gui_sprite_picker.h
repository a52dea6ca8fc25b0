#pragma once
// The sprite pickers of a sprite sheet drawn in the immediate-mode GUI pass, with the
// layout scopes and the depressed button style of GUIUtils.

#include <cstdint>

#include "presentation/sprite_sheet.h"

namespace velmora {

class GUISpritePicker : public SpritePickerGui {
public:
    // A strip of sprite buttons around `current`; answers the picked index.
    static int32_t PickSprite(SpriteSheet& sheet, int32_t current, int32_t show);
    // The whole texture at `size` GUI pixels per texture pixel in a scroll view bound to the
    // sheet's pickerScroll; answers the picked index.
    static int32_t PickSpriteFromFullImage(SpriteSheet& sheet, int32_t current, float size);

    void BeginHorizontal() override;
    void EndHorizontal() override;
    engine::Vector2 BeginScrollView(engine::Vector2 scroll) override;
    void EndScrollView() override;
    void Label(const std::string& text) override;
    engine::Rect ReserveRect(float width, float height) override;
    void Box(const engine::Rect& area) override;
    bool Button(const engine::Rect& area, bool depressed) override;
    void DrawTextureRegion(const engine::Rect& area, const engine::Texture& texture, const engine::Rect& region) override;
};

}  // namespace velmora
