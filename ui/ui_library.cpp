/*
 * Gives the type registry the names and members of the interface kit's types through one call.
 * LoadScene and its Timestyle enum are described right here; the other types go through
 * registration functions of their own, so a new type is covered by this call only once its
 * function is added to the list.
 */
#include "ui/ui_library.h"

#include "engine/core/scene_object.h"
#include "ui/constrained_text_mesh.h"
#include "ui/control_link.h"
#include "ui/custom_input.h"
#include "ui/editable_text_mesh.h"
#include "ui/game_menu.h"
#include "ui/load_scene.h"
#include "ui/shadow_text_mesh.h"
#include "ui/translatable_text_mesh.h"
#include "ui/translator.h"
#include "ui/ui_or_3d_text_mesh.h"
#include "ui/value_slider.h"
#include "ui/velmora_ui_button.h"

namespace velmora {

void RegisterUiTypes() {
    engine::ReflectEnum<LoadScene::Timestyle>("LoadScene.Timestyle")
        .Value("PerFrame", LoadScene::Timestyle::PerFrame)
        .Value("FirstFrame", LoadScene::Timestyle::FirstFrame)
        .Value("Creation", LoadScene::Timestyle::Creation)
        .Value("AfterFrame", LoadScene::Timestyle::AfterFrame);
    // The strings are the names the registry knows, independent of the C++ identifiers, so
    // renaming a member leaves them as they are.
    engine::ReflectComponent<LoadScene>("LoadScene")
        .Base<engine::Script>()
        .Field("when", &LoadScene::when)
        .Field("loadName", &LoadScene::loadName)
        .Field("loadIndex", &LoadScene::loadIndex)
        .Field("asynchronous", &LoadScene::asynchronous)
        .Method("Load", &LoadScene::Load);
    RegisterShadowTextMeshType();
    RegisterVelmoraUIButtonTypes();
    RegisterTranslatorTypes();
    RegisterTranslatableTextMeshType();
    RegisterConstrainedTextMeshType();
    RegisterEditableTextMeshType();
    RegisterUiOr3DTypes();
    RegisterControlLinkType();
    RegisterCustomInputTypes();
    RegisterGameMenuTypes();
    RegisterValueSliderType();
}

}  // namespace velmora
