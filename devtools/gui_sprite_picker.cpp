/*
 * Draws the sprite pickers by handing a temporary GUISpritePicker to the sheet, which does the
 * picking and draws through the overridden methods. Those pass scopes, labels, boxes and textures
 * on to the immediate-mode GUI, while buttons go through GUIUtils for their press handling.
 */
#include "devtools/gui_sprite_picker.h"

#include "devtools/gui_utils.h"
#include "engine/gui/gui.h"

namespace velmora {

int32_t GUISpritePicker::PickSprite(SpriteSheet& sheet, int32_t current, int32_t show) {
    GUISpritePicker gui;
    return sheet.PickSprite(current, show, gui);
}

int32_t GUISpritePicker::PickSpriteFromFullImage(SpriteSheet& sheet, int32_t current, float size) {
    GUISpritePicker gui;
    return sheet.PickSpriteFromFullImage(current, size, gui);
}

void GUISpritePicker::BeginHorizontal() { engine::GUILayout::BeginHorizontal(); }
void GUISpritePicker::EndHorizontal() { engine::GUILayout::EndHorizontal(); }
engine::Vector2 GUISpritePicker::BeginScrollView(engine::Vector2 scroll) { return engine::GUILayout::BeginScrollView(scroll); }
void GUISpritePicker::EndScrollView() { engine::GUILayout::EndScrollView(); }
void GUISpritePicker::Label(const std::string& text) { engine::GUILayout::Label(text); }

engine::Rect GUISpritePicker::ReserveRect(float width, float height) {
    // The size is passed a second time as width and height options, to hold the reserved rectangle
    // to exactly that size.
    return engine::GUILayoutUtility::GetRect(width, height, {engine::GUILayout::Width(width), engine::GUILayout::Height(height)});
}

void GUISpritePicker::Box(const engine::Rect& area) {
    engine::GUI::CurrentSkin().box.Draw(area, engine::GUIContent::None(), false, false);
}

bool GUISpritePicker::Button(const engine::Rect& area, bool depressed) {
    // The flag chooses the look only; a depressed button still answers clicks like the others.
    const engine::GUIStyle& style = depressed ? GUIUtils::StyleDepressedButton() : engine::GUI::CurrentSkin().button;
    return GUIUtils::Button(area, engine::GUIContent::None(), style);
}

void GUISpritePicker::DrawTextureRegion(const engine::Rect& area, const engine::Texture& texture, const engine::Rect& region) {
    engine::GUI::DrawTexture(area, &texture, region);
}

}  // namespace velmora
