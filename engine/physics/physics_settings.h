#pragma once
// Physics settings shared by every simulation: which pairs of layers collide.

#include <cstdint>

namespace engine {

class Physics {
public:
    // Layers are 0..31, as for GameObject::Layer.
    static constexpr int kLayerCount = 32;

    // Makes contacts between layers a and b ignored (or, with ignore false, reported again);
    // symmetric. A layer outside 0..31 is refused with an error on the log.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // Whether contacts between layers a and b are ignored; false (with an error on the log)
    // for a layer outside 0..31.
    static bool GetIgnoreLayerCollision(int a, int b);
    // Every pair of layers collides again (the start-up state).
    static void ResetLayerCollisions();
};

}  // namespace engine
