/*
 * Wraps a text mesh's lines at spaces, using widths measured on that same mesh.
 * ConstrainedTextMesh::OnCreate binds the mesh and builds a TextSize; after that, Text stores a
 * string in the mesh and FitToWidth rewrites it through WrapLine. Measuring overwrites the mesh's
 * text for a moment, so callers of MeasuredWidth hold a KeepText first.
 */
#include "ui/constrained_text_mesh.h"

#include <utility>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/core/scene_object.h"

namespace velmora {

namespace {

// Gives a text mesh back its text when a measurement ends, however it ends.
class KeepText {
public:
    explicit KeepText(engine::TextMesh& mesh) : mesh_(mesh), text_(mesh.text) {}
    ~KeepText() { mesh_.text = std::move(text_); }
    KeepText(const KeepText&) = delete;
    KeepText& operator=(const KeepText&) = delete;

private:
    engine::TextMesh& mesh_;
    std::string text_;
};

}  // namespace

TextSize::TextSize(engine::TextMesh& textMesh) : textMesh_(textMesh), renderer_(textMesh) { GetSpace(); }

float TextSize::MeasuredWidth(const std::string& text) {
    engine::TextMesh* renderer = renderer_.Get();
    if (!renderer) throw engine::NullReference("TextSize: the measured text mesh no longer exists");
    renderer->text = text;
    return renderer->WorldBounds().Size().x;
}

// A character seen before costs one map lookup; a new one is rendered. The inner scope ends
// KeepText, restoring the text, before the width is stored.
float TextSize::WidthOf(char32_t c) {
    if (auto it = dict_.find(c); it != dict_.end()) return it->second;
    float width = 0.0f;
    {
        engine::TextMesh* mesh = textMesh_.Get();
        if (!mesh) throw engine::NullReference("TextSize: the measured text mesh no longer exists");
        KeepText keep(*mesh);
        width = MeasuredWidth(engine::EncodeUtf8(std::u32string(1, c)));
    }
    dict_.emplace(c, width);
    return width;
}

void TextSize::GetSpace() {
    engine::TextMesh* mesh = textMesh_.Get();
    if (!mesh) throw engine::NullReference("TextSize: no text mesh to measure");
    KeepText keep(*mesh);
    // The space is derived by subtraction: if "a" is 2 wide and "a a" is 5, the space is 5 - 2 * 2
    // = 1. WidthOf then finds it in dict_ and never shows it alone.
    const float wa = MeasuredWidth("a");
    const float waa = MeasuredWidth("a a");
    dict_[U' '] = waa - 2.0f * wa;
    dict_[U'a'] = wa;
}

float TextSize::GetTextWidth(const std::string& s) {
    float total = 0.0f;
    // Width passes the mesh's own text as `s`, which WidthOf may overwrite; decoding finishes
    // before the first measurement.
    for (char32_t c : engine::DecodeUtf8(s)) total = c == U'\n' ? 0.0f : total + WidthOf(c);
    return total;
}

float TextSize::Width() {
    const engine::TextMesh* mesh = textMesh_.Get();
    return mesh ? GetTextWidth(mesh->text) : 0.0f;
}

float TextSize::Height() const {
    const engine::TextMesh* renderer = renderer_.Get();
    return renderer ? renderer->WorldBounds().Size().y : 0.0f;
}

void TextSize::FitToWidth(float wantedWidth) {
    engine::TextMesh* mesh = textMesh_.Get();
    if (!mesh || Width() <= wantedWidth) return;
    const std::string text = mesh->text;
    std::string wrapped;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        wrapped += WrapLine(text.substr(start, end == std::string::npos ? end : end - start), wantedWidth);
        wrapped += '\n';
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Each segment got a line feed, the last one included, so one is surplus here.
    wrapped.pop_back();
    mesh->text = std::move(wrapped);
}

std::string TextSize::WrapLine(const std::string& s, float w) {
    if (w <= 0.0f || s.empty()) return s;
    const std::u32string chars = engine::DecodeUtf8(s);
    std::u32string result, word;
    float wordWidth = 0.0f, lineWidth = 0.0f;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const bool last = i + 1 == chars.size();
        if (c == U' ' || last) {
            if (last) {
                // The final character joins the word before the flush, since no later pass would
                // write it out; the append at the loop's end then goes into a word that is
                // discarded.
                word += c;
                wordWidth += WidthOf(c);
            }
            lineWidth += wordWidth;
            // With every character 1 wide and w = 4, "aa bb" first writes "aa" (2); " bb" brings
            // the line to 5, so its space becomes the break and lineWidth restarts at 3, that
            // space included.
            if (lineWidth < w) {
                result += word;
            } else {
                for (char32_t& k : word)
                    if (k == U' ') k = U'\n';
                result += word;
                lineWidth = wordWidth;
            }
            word.clear();
            wordWidth = 0.0f;
        }
        word += c;
        wordWidth += WidthOf(c);
    }
    return engine::EncodeUtf8(result);
}

std::string ConstrainedTextMesh::Text() const {
    const engine::TextMesh* mesh = mesh_.Get();
    return mesh ? mesh->text : std::string();
}

void ConstrainedTextMesh::Text(const std::string& value) {
    engine::TextMesh* mesh = mesh_.Get();
    if (!mesh || !sizer_) {
        engine::Log::Error("ConstrainedTextMesh on '" + Owner().Name() + "' has no text mesh to show \"" + value + "\"");
        return;
    }
    // Stored first, because FitToWidth reads the text from the mesh. A targetWidth of 0 or less
    // makes WrapLine return lines unchanged.
    mesh->text = value;
    sizer_->FitToWidth(targetWidth);
}

void ConstrainedTextMesh::OnCreate() {
    engine::TextMesh* mesh = Owner().GetComponentInChildren<engine::TextMesh>();
    if (!mesh) {
        engine::Log::Error("No text mesh in children of " + Owner().Name());
        engine::Destroy(this);
        return;
    }
    mesh_ = mesh;
    sizer_ = std::make_unique<TextSize>(*mesh);
}

void RegisterConstrainedTextMeshType() {
    // Assigning "text" by reflection runs the setter and wraps; "targetWidth" is a plain field, so
    // a new value takes effect at the next text assignment.
    engine::ReflectComponent<ConstrainedTextMesh>("ConstrainedTextMesh")
        .Base<engine::Script>()
        .Field("targetWidth", &ConstrainedTextMesh::targetWidth)
        .Property("text", [](const ConstrainedTextMesh& c) { return c.Text(); },
                  [](ConstrainedTextMesh& c, std::string value) { c.Text(value); });
}

}  // namespace velmora
