#pragma once
// Materials: how a renderer draws. A material has a draw queue (lower queues draw
// first) and named colour, float and texture-placement properties that the drawing
// reads ("_Color", "_Primary", "_MainTex" ...).

#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/texture.h"

namespace engine {

class Material : public Object {
public:
    // The draw queue of ordinary opaque geometry.
    static constexpr int kGeometryQueue = 2000;

    explicit Material(std::string name = "Material") : Object(std::move(name)) {}
    // A new material with the same properties, named "<name> (Instance)".
    Material(const Material& source, std::string name);

    int RenderQueue() const { return renderQueue_; }
    void RenderQueue(int value) { renderQueue_ = value; }

    bool HasColor(std::string_view property) const;
    // The colour property, or white when it was never set.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);

    bool HasFloat(std::string_view property) const;
    // The float property, or 0 when it was never set.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);

    // Placement of a texture property in texture space (offset 0,0 and scale 1,1 by default).
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 value);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 value);

    bool HasTexture(std::string_view property) const;
    // The texture of a texture property, or nullptr when none was set (or it was destroyed).
    Texture* GetTexture(std::string_view property) const;
    // Sets the texture of a property (nullptr clears it); its placement is kept.
    void SetTexture(std::string_view property, Texture* texture);

    // The main texture, "_MainTex".
    Texture* MainTexture() const { return GetTexture("_MainTex"); }
    void MainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

    // The main colour, "_Color".
    Color MainColor() const { return GetColor("_Color"); }
    void MainColor(Color value) { SetColor("_Color", value); }

private:
    friend void RegisterRenderTypes();
    struct Placement {
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
        Ref<Texture> texture;
    };
    int renderQueue_ = kGeometryQueue;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Placement, std::less<>> textures_;
};

}  // namespace engine
