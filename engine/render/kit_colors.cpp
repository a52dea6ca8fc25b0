/*
 * Tints masked textures with a material's kit colours. SetMask records which mask belongs to a
 * texture in one process-wide table, and MaskOf looks it up there, so every Cache sees the same
 * masks. Resolve passes the texture through unless it has a mask and the material sets a kit
 * colour; otherwise it compares the stored copy with the current inputs and calls Bake only on a
 * difference. Prune drops copies whose texture or material has died.
 */
#include "engine/render/kit_colors.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Keyed by texture id with the mask's id as value. Holding ids rather than pointers lets MaskOf
// notice a destroyed mask instead of following a dangling pointer.
std::unordered_map<ObjectId, ObjectId>& Masks() {
    static std::unordered_map<ObjectId, ObjectId> masks;
    return masks;
}

struct Kit {
    Color primary, secondary, skin;
    friend bool operator==(const Kit&, const Kit&) = default;
};

Kit KitOf(const Material& m) {
    return {m.GetColor(KitColors::kPrimary), m.GetColor(KitColors::kSecondary), m.GetColor(KitColors::kSkin)};
}

// Clamping comes before the cast so that a bright tint saturates instead of wrapping: 1.2 gives
// 255, and 0.5 gives 127.5, rounded to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

void KitColors::SetMask(const Texture& texture, const Texture* mask) {
    if (!mask) {
        Masks().erase(texture.InstanceId());
        return;
    }
    if (mask->Width() != texture.Width() || mask->Height() != texture.Height()) {
        Log::Error("KitColors.SetMask: the mask '" + mask->Name() + "' is " + std::to_string(mask->Width()) + "x" +
                   std::to_string(mask->Height()) + " but the texture '" + texture.Name() + "' is " +
                   std::to_string(texture.Width()) + "x" + std::to_string(texture.Height()) + "; no mask set");
        return;
    }
    Masks()[texture.InstanceId()] = mask->InstanceId();
}

const Texture* KitColors::MaskOf(const Texture& texture) {
    auto it = Masks().find(texture.InstanceId());
    if (it == Masks().end()) return nullptr;
    // Find gives a plain Object, so the cast also yields null for an id that is not a Texture;
    // either way the stale entry is erased.
    auto* mask = dynamic_cast<const Texture*>(Object::Find(it->second));
    if (!mask) Masks().erase(it);
    return mask;
}

bool KitColors::HasKitColors(const Material& material) {
    return material.HasColor(kPrimary) || material.HasColor(kSecondary) || material.HasColor(kSkin);
}

std::vector<Color32> KitColors::Bake(const Texture& texture, const Texture& mask, const Material& material) {
    const Kit kit = KitOf(material);
    std::vector<Color32> out = texture.Pixels();
    const std::vector<Color32>& weights = mask.Pixels();
    const size_t n = std::min(out.size(), weights.size());
    for (size_t i = 0; i < n; ++i) {
        float p = weights[i].r / 255.0f, s = weights[i].g / 255.0f, k = weights[i].b / 255.0f;
        // Overlapping weights are scaled to a total of 1 so that rest cannot go clearly negative:
        // a mask pixel of (255, 255, 0) becomes p = 0.5, s = 0.5, rest = 0.
        if (float sum = p + s + k; sum > 1.0f) p /= sum, s /= sum, k /= sum;
        float rest = 1.0f - p - s - k;
        auto mix = [&](float a, float b, float c) { return rest + p * a + s * b + k * c; };
        Color32& px = out[i];
        px = Color32(ToByte(px.r / 255.0f * mix(kit.primary.r, kit.secondary.r, kit.skin.r)),
                     ToByte(px.g / 255.0f * mix(kit.primary.g, kit.secondary.g, kit.skin.g)),
                     ToByte(px.b / 255.0f * mix(kit.primary.b, kit.secondary.b, kit.skin.b)),
                     ToByte(px.a / 255.0f * mix(kit.primary.a, kit.secondary.a, kit.skin.a)));
    }
    return out;
}

struct KitColors::Cache::Entry {
    std::unique_ptr<Texture> baked;
    Kit kit;
    uint64_t textureVersion = 0, maskVersion = 0;
    ObjectId maskId = 0;
};

// Defined here because destroying the map of unique_ptr needs the complete Entry, which the header
// only declares.
KitColors::Cache::Cache() = default;
KitColors::Cache::~Cache() = default;

const Texture* KitColors::Cache::Resolve(const Texture* texture, const Material* material) {
    if (!texture || !material || !HasKitColors(*material)) return texture;
    const Texture* mask = MaskOf(*texture);
    if (!mask) return texture;
    auto& entry = entries_[{texture->InstanceId(), material->InstanceId()}];
    const Kit kit = KitOf(*material);
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->baked = std::make_unique<Texture>(texture->Name() + " (" + material->Name() + ")", texture->Width(),
                                                 texture->Height());
    } else if (entry->kit == kit && entry->textureVersion == texture->Version() &&
               entry->maskVersion == mask->Version() && entry->maskId == mask->InstanceId()) {
        return entry->baked.get();
    }
    entry->baked->filterMode = texture->filterMode;
    entry->baked->SetPixels(Bake(*texture, *mask, *material));
    entry->baked->Apply();
    entry->kit = kit;
    entry->textureVersion = texture->Version();
    entry->maskVersion = mask->Version();
    entry->maskId = mask->InstanceId();
    ++bakes_;
    return entry->baked.get();
}

void KitColors::Cache::Prune() {
    std::erase_if(entries_, [](const auto& e) { return !Object::IsAlive(e.first.first) || !Object::IsAlive(e.first.second); });
}

}  // namespace engine
