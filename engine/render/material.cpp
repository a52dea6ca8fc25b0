/*
 * Stores a material's properties in maps by name, separately for colours, floats and texture
 * placements. Reads never add an entry: a missing name gives white, 0, or a placement with offset
 * 0,0, scale 1,1 and no texture. Writes create the entry on first use.
 */
#include "engine/render/material.h"

namespace engine {

// Copies the property values under a new object identity and the name given. The texture
// references are copied, not the textures, so both materials draw the same images.
Material::Material(const Material& source, std::string name)
    : Object(std::move(name)),
      renderQueue_(source.renderQueue_),
      colors_(source.colors_),
      floats_(source.floats_),
      textures_(source.textures_) {}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color(1.0f, 1.0f, 1.0f, 1.0f) : it->second;
}

void Material::SetColor(std::string_view property, Color value) { colors_.insert_or_assign(std::string(property), value); }

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) { floats_.insert_or_assign(std::string(property), value); }

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2(0.0f, 0.0f) : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, Vector2 value) {
    // A new entry starts with scale 1,1 and no texture, so setting the offset alone leaves the
    // rest at its defaults.
    textures_[std::string(property)].offset = value;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2(1.0f, 1.0f) : it->second.scale;
}

void Material::SetTextureScale(std::string_view property, Vector2 value) {
    textures_[std::string(property)].scale = value;
}

// Asks for a live texture, not for an entry: a property with only an offset or scale set answers
// false.
bool Material::HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }

Texture* Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture.Get();
}

void Material::SetTexture(std::string_view property, Texture* texture) {
    textures_[std::string(property)].texture = texture;
}

}  // namespace engine
