/*
 * Keeps the matrix of ignored layer pairs and resets the shared physics settings. The matrix and
 * its change counter are function-local statics, one copy for all simulations. A simulation
 * compares the counter with the value it saw last to learn that its pairs must be filtered again.
 */
#include "engine/physics/physics_settings.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace engine {
namespace {

// Row a, bit b: contacts between a and b are ignored. Kept symmetric.
std::array<std::uint32_t, Physics::kLayerCount>& IgnoredPairs() {
    static std::array<std::uint32_t, Physics::kLayerCount> ignored{};
    return ignored;
}

uint32_t& Version() {
    static uint32_t version = 0;
    return version;
}

bool CheckLayers(std::string_view operation, int a, int b) {
    for (int layer : {a, b}) {
        if (layer < 0 || layer >= Physics::kLayerCount) {
            Log::Error(std::string(operation) + ": layer " + std::to_string(layer) + " is out of range 0..31");
            return false;
        }
    }
    return true;
}

}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!CheckLayers("Physics::IgnoreLayerCollision", a, b)) return;
    auto& ignored = IgnoredPairs();
    // Raised even when the bits already hold the wanted value; that costs the simulations a
    // needless refresh and nothing else.
    ++Version();
    if (ignore) {
        // Layers 3 and 5 set bit 5 of row 3 and bit 3 of row 5, so a lookup can read either row.
        ignored[a] |= 1u << b;
        ignored[b] |= 1u << a;
    } else {
        ignored[a] &= ~(1u << b);
        ignored[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!CheckLayers("Physics::GetIgnoreLayerCollision", a, b)) return false;
    return (IgnoredPairs()[a] >> b & 1u) != 0;
}

void Physics::ResetLayerCollisions() {
    IgnoredPairs().fill(0);
    ++Version();
}

uint32_t Physics::LayerCollisionVersion() { return Version(); }

void Physics::ResetSettings() {
    ResetLayerCollisions();
    gravity = Vector3(0.0f, -9.81f, 0.0f);
    queriesHitTriggers = true;
}

}  // namespace engine
