/*
 * Reads and writes text, colour or sprite through a pair of references, one to an interface widget
 * and one to a scene renderer. Reads ask the widget first and fall back to the renderer, so with
 * both set the renderer's value is not seen. The plain setters write to both sides, which keeps
 * the pair in step.
 */
#include "ui/ui_or_3d_text_mesh.h"

#include "core/serialization_attributes.h"

namespace velmora {

std::string UIor3DText::Text() const {
    // A set widget decides the answer even when its text is empty; the mesh is not asked then.
    if (const engine::Text* t = uiText.Get()) return t->text;
    if (const engine::TextMesh* m = textMesh.Get()) return m->text;
    return {};
}

void UIor3DText::Text(const std::string& value) {
    if (engine::Text* t = uiText.Get()) t->text = value;
    if (engine::TextMesh* m = textMesh.Get()) m->text = value;
}

engine::Color UIor3DText::Color() const {
    if (const engine::Text* t = uiText.Get()) return t->color;
    if (const engine::TextMesh* m = textMesh.Get()) {
        if (const engine::Material* material = m->DrawnMaterial()) return material->MainColor();
    }
    return engine::Color::White();
}

void UIor3DText::Color(engine::Color value) {
    if (engine::Text* t = uiText.Get()) t->color = value;
    if (engine::TextMesh* m = textMesh.Get()) m->OwnMaterial().MainColor(value);
}

engine::Sprite* UIor3DSprite::Sprite() const {
    if (const engine::Image* i = image.Get()) return i->sprite.Get();
    if (const engine::SpriteRenderer* r = spriteRenderer.Get()) return r->sprite.Get();
    return nullptr;
}

void UIor3DSprite::Sprite(engine::Sprite* value) {
    if (engine::Image* i = image.Get()) i->sprite = value;
    if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = value;
}

// Unlike the plain setter, this leaves the sprite renderer alone when an image is set. The image's
// colour is overwritten on each call, so a tint does not survive: a sprite gives white, nullptr
// gives (0, 0, 0, 0).
void UIor3DSprite::SetSpriteNullable(engine::Sprite* value) {
    engine::Image* i = image.Get();
    if (!i) {
        if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->sprite = value;
        return;
    }
    i->sprite = value;
    i->color = value ? engine::Color::White() : engine::Color(0, 0, 0, 0);
}

void RegisterUiOr3DTypes() {
    // The lambdas choose between the overloaded getter and setter, so a write through the registry
    // reaches both sides too.
    engine::Reflect<UIor3DText>("UIor3DText")
        .TypeAnnotate(SerializableAttribute{})
        .Field("uiText", &UIor3DText::uiText)
        .Field("textMesh", &UIor3DText::textMesh)
        .Property("text", [](const UIor3DText& u) { return u.Text(); }, [](UIor3DText& u, std::string v) { u.Text(v); })
        .Property("color", [](const UIor3DText& u) { return u.Color(); },
                  [](UIor3DText& u, engine::Color v) { u.Color(v); });
    engine::Reflect<UIor3DSprite>("UIor3DSprite")
        .TypeAnnotate(SerializableAttribute{})
        .Field("spriteRenderer", &UIor3DSprite::spriteRenderer)
        .Field("image", &UIor3DSprite::image);
}

}  // namespace velmora
