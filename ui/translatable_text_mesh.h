#pragma once
// Puts one translated text into the text mesh on its scene object (or below it) before
// its first frame. The text is set once: a later change of language does not update it.

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/render/text_mesh.h"
#include "ui/translator.h"

namespace velmora {

class TranslatableTextMesh : public engine::Script {
public:
    // The text to show (set in the scene).
    Translatable value;

protected:
    // Finds the first text mesh on this object or its descendants and gives it `value`;
    // without one, logs "Text mesh not found" and removes this component.
    void OnFirstFrame() override;

private:
    engine::Ref<engine::TextMesh> myText_;
};

void RegisterTranslatableTextMeshType();

}  // namespace velmora
