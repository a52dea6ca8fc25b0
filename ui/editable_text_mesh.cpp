/*
 * Applies keyboard input to the engine::TextMesh on the same object. While the field is active,
 * each update decodes the mesh's UTF-8 text into code points, edits it at insertAt_ and encodes it
 * back, so no separate working copy is kept between frames. The static activeOne_ links the
 * instances: switching one field first deactivates the field recorded there. Active and Text also
 * store the text that escape brings back.
 */
#include "ui/editable_text_mesh.h"

#include <algorithm>

#include "core/extensions/components.h"
#include "engine/base/utf8.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"

namespace velmora {

namespace {

constexpr char32_t kBackspace = 8;
constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;

// Counts code points, not bytes: "é" takes two bytes in UTF-8 but has length 1. Capping at INT_MAX
// keeps the cast to int in range.
int Length(const std::u32string& s) { return static_cast<int>(std::min<size_t>(s.size(), INT_MAX)); }

}  // namespace

EditableTextMesh& EditableTextMesh::Create(engine::TextMesh& onText) {
    EditableTextMesh& field = UtilityExtensions::GetOrAddComponent<EditableTextMesh>(onText);
    field.escapable = true;
    return field;
}

void EditableTextMesh::OnCreate() { textMesh_ = GetComponent<engine::TextMesh>(); }

std::string EditableTextMesh::Text() const {
    const engine::TextMesh* mesh = textMesh_.Get();
    return mesh ? mesh->text : std::string();
}

void EditableTextMesh::Text(const std::string& value) {
    engine::TextMesh* mesh = textMesh_.Get();
    if (!mesh) return;
    mesh->text = value;
    insertAt_ = Length(engine::DecodeUtf8(value));
    previousText_ = value;
}

void EditableTextMesh::Active(bool value) {
    if (value == isActive_) return;
    if (EditableTextMesh* previous = activeOne_.Get()) {
        // Emptied before the nested call, which would otherwise find the same field here again and
        // recurse without end. This also covers a field that deactivates itself, where `previous`
        // is `this`.
        activeOne_ = nullptr;
        previous->Active(false);
    }
    isActive_ = value;
    // Recorded on deactivation too, which is why AnyActive also tests isActive_.
    activeOne_ = this;
    if (value && textMesh_) {
        previousText_ = textMesh_->text;
        insertAt_ = Length(engine::DecodeUtf8(previousText_));
    }
}

void EditableTextMesh::OnDisable() {
    if (activeOne_ == this) activeOne_ = nullptr;
}

void EditableTextMesh::OnUpdate() {
    using engine::Input;
    using engine::KeyCode;
    if (escapable && Input::GetKeyDown(KeyCode::Escape)) {
        if (textMesh_) textMesh_->text = previousText_;
        Active(false);
    }
    if (Input::GetKeyDown(KeyCode::Return)) Active(false);
    engine::TextMesh* mesh = textMesh_.Get();
    // An active field that has just handled escape or return stops here, so characters typed in
    // the same frame are not added to the finished text.
    if (!isActive_ || !mesh) return;

    std::u32string text = engine::DecodeUtf8(mesh->text);
    if (Input::GetKeyDown(KeyCode::Left)) --insertAt_;
    if (Input::GetKeyDown(KeyCode::Right)) ++insertAt_;
    if (Input::GetKeyDown(KeyCode::Home)) insertAt_ = 0;
    if (Input::GetKeyDown(KeyCode::End)) insertAt_ = Length(text);
    // The moves above may step outside the text, and other code may have shortened it: a cursor at
    // 5 in "abc" becomes 3. The erase and insert positions below depend on this range.
    insertAt_ = std::clamp(insertAt_, 0, Length(text));

    if (Input::GetKeyDown(KeyCode::Delete) && insertAt_ < Length(text)) {
        text.erase(static_cast<size_t>(insertAt_), 1);
    }
    for (char32_t c : engine::DecodeUtf8(Input::TypedText())) {
        if (c == kBackspace) {
            if (insertAt_ > 0) {
                text.erase(static_cast<size_t>(insertAt_ - 1), 1);
                --insertAt_;
            }
        } else if (c == kLineFeed || c == kCarriageReturn) {
            Active(false);
        } else {
            text.insert(static_cast<size_t>(insertAt_), 1, c);
            ++insertAt_;
        }
    }
    // The cut is at the end, not at the cursor: with maxLength 3, typing x after the a of "abc"
    // gives "axbc", then "axb". A negative limit counts as 0, since as a size_t it would be huge.
    if (Length(text) > maxLength) text.resize(static_cast<size_t>(std::max(maxLength, 0)));
    mesh->text = engine::EncodeUtf8(text);
}

void RegisterEditableTextMeshType() {
    engine::ReflectComponent<EditableTextMesh>("EditableTextMesh")
        .Base<engine::Script>()
        .Field("maxLength", &EditableTextMesh::maxLength)
        .Field("allowAlpha", &EditableTextMesh::allowAlpha)
        .Field("allowSymbol", &EditableTextMesh::allowSymbol)
        .Field("allowNum", &EditableTextMesh::allowNum)
        .Field("escapable", &EditableTextMesh::escapable)
        .Property("text", [](const EditableTextMesh& e) { return e.Text(); },
                  [](EditableTextMesh& e, std::string value) { e.Text(value); })
        .Property("Active", [](const EditableTextMesh& e) { return e.Active(); },
                  [](EditableTextMesh& e, bool value) { e.Active(value); });
}

}  // namespace velmora
