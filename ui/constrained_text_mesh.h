#pragma once
// Keeps a text mesh within a target width by wrapping its lines at spaces.
//
// TextSize learns the rendered width of each character once, by showing it alone in the
// text mesh and reading the x extent of the mesh's world bounding box, and keeps it: widths
// are world units, so they hold only while the mesh's font, size and scale stay the same.
// Every measuring operation gives the mesh back the text it had.

#include <map>
#include <memory>
#include <string>

#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/render/text_mesh.h"

namespace velmora {

class TextSize {
public:
    // Measures for `textMesh` (learning the width of the space and of 'a' at once).
    explicit TextSize(engine::TextMesh& textMesh);

    // World width of the last line of `s` (a line feed starts the count again).
    float GetTextWidth(const std::string& s);
    // Wraps the mesh's text line by line (WrapLine) when its last line is wider than
    // `wantedWidth` world units; otherwise leaves it as it is.
    void FitToWidth(float wantedWidth);
    // `s` wrapped greedily at spaces to lines narrower than `w` world units: a word carries
    // the space in front of it, which becomes the line break; a word wider than `w` is
    // never broken. `s` unchanged when `w` ≤ 0 or `s` is empty.
    std::string WrapLine(const std::string& s, float w);

    // GetTextWidth of the mesh's current text.
    float Width();
    // Height of the mesh's world bounding box.
    float Height() const;

    // The widths learned so far, by character (Unicode code point).
    const std::map<char32_t, float>& LearnedWidths() const { return dict_; }

private:
    // World x extent of `text` shown in the mesh.
    float MeasuredWidth(const std::string& text);
    // The width of `c`, measured and kept on first use.
    float WidthOf(char32_t c);
    void GetSpace();

    std::map<char32_t, float> dict_;
    engine::Ref<engine::TextMesh> textMesh_;
    // The renderer on the text mesh's scene object: the text mesh draws itself.
    engine::Ref<engine::TextMesh> renderer_;
};

class ConstrainedTextMesh : public engine::Script {
public:
    // The widest a line may be, in world units.
    float targetWidth = 0.0f;

    // The mesh's text ("" when there is no mesh).
    std::string Text() const;
    // Sets the mesh's text, then wraps it to targetWidth.
    void Text(const std::string& value);
    // The measurer of the mesh; nullptr when there is no mesh.
    TextSize* Sizer() const { return sizer_.get(); }

protected:
    // Finds the first text mesh on this object or its descendants; without one, logs
    // "No text mesh in children of <name>" and removes this component.
    void OnCreate() override;

private:
    engine::Ref<engine::TextMesh> mesh_;
    std::unique_ptr<TextSize> sizer_;
};

void RegisterConstrainedTextMeshType();

}  // namespace velmora
