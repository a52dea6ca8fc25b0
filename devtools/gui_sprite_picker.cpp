/*
 * Lets a sprite sheet draw its pickers through the immediate-mode GUI: each static entry makes a
 * stateless picker object and hands it to the sheet, which reaches layout, boxes, buttons and
 * textures through the overrides below.
 */
#include "devtools/gui_sprite_picker.h"

#include "devtools/gui_utils.h"
#include "engine/gui/gui.h"

namespace velmora {

int32_t GUISpritePicker::PickSprite(SpriteSheet& sheet, int32_t current, int32_t show) {
    GUISpritePicker gui;
    // The picker lives only for this call, so the sheet must not keep a reference to it.
    return sheet.PickSprite(current, show, gui);
}

int32_t GUISpritePicker::PickSpriteFromFullImage(SpriteSheet& sheet, int32_t current, float size) {
    GUISpritePicker gui;
    return sheet.PickSpriteFromFullImage(current, size, gui);
}

void GUISpritePicker::BeginHorizontal() { engine::gui::BeginHorizontal(); }
void GUISpritePicker::EndHorizontal() { engine::gui::EndHorizontal(); }
engine::Vector2 GUISpritePicker::BeginScrollView(engine::Vector2 scroll) { return engine::gui::BeginScrollView(scroll); }
void GUISpritePicker::EndScrollView() { engine::gui::EndScrollView(); }
void GUISpritePicker::Label(const std::string& text) { engine::gui::Label(text); }

engine::Rect GUISpritePicker::ReserveRect(float width, float height) {
    return engine::gui::ReserveRect(width, height, {engine::gui::Width(width), engine::gui::Height(height)});
}

void GUISpritePicker::Box(const engine::Rect& area) {
    engine::gui::CurrentSkin().box.Draw(area, engine::gui::Content::None(), false, false);
}

bool GUISpritePicker::Button(const engine::Rect& area, bool depressed) {
    // Press tracking comes from GUIUtils::Button, which derives a button's identity from its
    // rectangle, so two sprites in one pass should not share an area.
    const engine::gui::Style& style = depressed ? GUIUtils::StyleDepressedButton() : engine::gui::CurrentSkin().button;
    return GUIUtils::Button(area, engine::gui::Content::None(), style);
}

void GUISpritePicker::DrawTextureRegion(const engine::Rect& area, const engine::Texture& texture, const engine::Rect& region) {
    engine::gui::DrawTexture(area, &texture, region);
}

}  // namespace velmora
