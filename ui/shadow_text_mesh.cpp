/*
 * Finds its own text widget once, then checks the target each frame and writes only when the
 * target's text has changed.
 */
#include "ui/shadow_text_mesh.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"

namespace velmora {

void ShadowTextMesh::OnFirstFrame() {
    myMesh = GetComponent<engine::Text>();
    if (!myMesh) engine::Log::Error("ShadowTextMesh on '" + Owner().Name() + "' has no Text widget to show the copy");
}

void ShadowTextMesh::OnUpdate() {
    const engine::Text* target = shadowTarget.Get();
    engine::Text* mesh = myMesh.Get();
    // Compares with the last copy, not with the widget's own text, so a text written there by
    // other code stays until the target changes.
    if (!target || !mesh || target->text == lastText) return;
    lastText = target->text;
    mesh->text = lastText;
}

void RegisterShadowTextMeshType() {
    engine::ReflectComponent<ShadowTextMesh>("ShadowTextMesh")
        .Base<engine::Script>()
        .Field("shadowTarget", &ShadowTextMesh::shadowTarget);
}

}  // namespace velmora
