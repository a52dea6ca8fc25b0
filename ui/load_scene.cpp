/*
 * Each life-cycle hook passes its own step to LoadAt, and the one that matches `when` removes the
 * component and requests the scene.
 */
#include "ui/load_scene.h"

#include "engine/core/world.h"

namespace velmora {

void LoadScene::Load() {
    // Marks the component first, so LoadAt refuses any later step. The fields are still read
    // below, so this relies on the object outliving the call.
    engine::Destroy(this);
    engine::World& world = engine::World::Current();
    if (asynchronous && loadIndex >= 0)
        world.RequestSceneLoadInBackground(loadIndex);
    else if (asynchronous)
        world.RequestSceneLoadInBackground(std::string_view(loadName));
    else if (loadIndex >= 0)
        world.RequestSceneLoad(loadIndex);
    else
        world.RequestSceneLoad(std::string_view(loadName));
}

void LoadScene::LoadAt(Timestyle step) {
    if (when == step && !IsBeingDestroyed()) Load();
}

void LoadScene::OnCreate() { LoadAt(Timestyle::Creation); }
void LoadScene::OnFirstFrame() { LoadAt(Timestyle::FirstFrame); }
void LoadScene::OnUpdate() { LoadAt(Timestyle::PerFrame); }
void LoadScene::OnAfterFrame() { LoadAt(Timestyle::AfterFrame); }

}  // namespace velmora
