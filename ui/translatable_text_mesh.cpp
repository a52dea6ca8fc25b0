/*
 * Looks up the text mesh once, on the first frame, and fills it with the translated text or
 * removes the component.
 */
#include "ui/translatable_text_mesh.h"

#include "engine/base/log.h"
#include "engine/core/scene_object.h"

namespace velmora {

void TranslatableTextMesh::OnFirstFrame() {
    myText_ = Owner().GetComponentInChildren<engine::TextMesh>();
    if (!myText_) {
        engine::Log::Error("Text mesh not found: TranslatableTextMesh on '" + Owner().Name() + "' removes itself");
        engine::Destroy(this);
        return;
    }
    // The first lookup through a translator also loads its language table. A `value` without a
    // translator throws engine::NullReference here.
    myText_->text = value.ToString();
}

void RegisterTranslatableTextMeshType() {
    engine::ReflectComponent<TranslatableTextMesh>("TranslatableTextMesh")
        .Base<engine::Script>()
        .Field("value", &TranslatableTextMesh::value);
}

}  // namespace velmora
