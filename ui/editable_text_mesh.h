#pragma once
// Keyboard typing into the text mesh on the same scene object: a cursor moved by the
// arrow, home and end keys, delete and backspace, a length limit, escape to cancel (the
// text goes back to what it was when the field was last activated or set) and return to
// confirm. At most one editable text is active at a time; a field is inactive until its
// owner sets Active.

#include <climits>
#include <string>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/render/text_mesh.h"

namespace velmora {

class EditableTextMesh : public engine::Script {
public:
    // Longest text kept, in characters (code points).
    int maxLength = INT_MAX;
    // Declared filters, not consulted: every typed character is accepted.
    bool allowAlpha = true;
    bool allowSymbol = true;
    bool allowNum = true;
    // Escape gives the text back (whether or not the field is active).
    bool escapable = true;

    // The editable text on `onText`'s scene object, added when there is none; escapable.
    static EditableTextMesh& Create(engine::TextMesh& onText);

    // The text mesh's text; "" without a text mesh.
    std::string Text() const;
    // Sets the text (when there is a text mesh), puts the cursor at its end and keeps it
    // as the text escape restores.
    void Text(const std::string& value);

    // Whether the field receives typing.
    bool Active() const { return isActive_; }
    // Deactivates the field activated (or deactivated) last, then switches this one; on
    // activation the cursor goes to the end and the text is kept for escape.
    void Active(bool value);

    // Whether some field receives typing now (keys that mean something else elsewhere,
    // such as Escape, then belong to it).
    static bool AnyActive() {
        const EditableTextMesh* one = activeOne_.Get();
        return one && one->isActive_;
    }

    // The cursor: the number of characters before it.
    int InsertAt() const { return insertAt_; }

protected:
    void OnCreate() override;
    // Escape, return, then (while active) the cursor keys, delete and the typed characters.
    void OnUpdate() override;
    void OnDisable() override;

private:
    static inline engine::Ref<EditableTextMesh> activeOne_;

    int insertAt_ = 0;
    bool isActive_ = false;
    std::string previousText_;
    engine::Ref<engine::TextMesh> textMesh_;
};

void RegisterEditableTextMeshType();

}  // namespace velmora
