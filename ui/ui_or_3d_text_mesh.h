#pragma once
// Records that let one field address either an interface widget or a scene renderer:
// UIor3DText a text widget or a text mesh, UIor3DSprite a sprite renderer or an image
// widget. Either side may be empty; writes go to every side that is set.

#include "engine/core/ref_traits.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

#include <string>

namespace velmora {

struct UIor3DText {
    engine::Ref<engine::Text> uiText;
    engine::Ref<engine::TextMesh> textMesh;

    // True when either side is set.
    explicit operator bool() const { return uiText || textMesh; }

    // The text widget's text when set, else the text mesh's ("" when neither is set).
    std::string Text() const;
    void Text(const std::string& value);
    // The text widget's colour when set, else the main colour of the material the text
    // mesh draws with (white when neither is set or the mesh has no material).
    engine::Color Color() const;
    // Sets the text widget's colour and the main colour of the text mesh's own material.
    void Color(engine::Color value);
};

struct UIor3DSprite {
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Image> image;

    operator engine::SpriteRenderer*() const { return spriteRenderer.Get(); }
    operator engine::Image*() const { return image.Get(); }

    // The image's sprite when the image is set, else the sprite renderer's (nullptr when neither).
    engine::Sprite* Sprite() const;
    void Sprite(engine::Sprite* value);
    // Without an image the sprite renderer gets `value`; with one the image gets it and turns
    // fully transparent for nullptr (so that no white block is drawn), white otherwise.
    void SetSpriteNullable(engine::Sprite* value);
};

void RegisterUiOr3DTypes();

}  // namespace velmora
