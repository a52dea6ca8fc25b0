#include "ui/ui_library.h"

#include "engine/core/game_object.h"
#include "ui/control_link.h"
#include "ui/custom_input.h"
#include "ui/game_menu.h"
#include "ui/load_scene.h"
#include "ui/shadow_text_mesh.h"

namespace velmora {

void RegisterUiTypes() {
    engine::ReflectEnum<LoadScene::Timestyle>("LoadScene.Timestyle")
        .Value("PerFrame", LoadScene::Timestyle::PerFrame)
        .Value("FirstFrame", LoadScene::Timestyle::FirstFrame)
        .Value("Creation", LoadScene::Timestyle::Creation)
        .Value("AfterFrame", LoadScene::Timestyle::AfterFrame);
    engine::ReflectComponent<LoadScene>("LoadScene")
        .Base<engine::Script>()
        .Field("when", &LoadScene::when)
        .Field("loadName", &LoadScene::loadName)
        .Field("loadIndex", &LoadScene::loadIndex)
        .Field("asynchronous", &LoadScene::asynchronous)
        .Method("Load", &LoadScene::Load);
    RegisterShadowTextMeshType();
    RegisterControlLinkType();
    RegisterCustomInputTypes();
    RegisterGameMenuTypes();
}

}  // namespace velmora
