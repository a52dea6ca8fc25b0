/*
 * Lists a skin's custom styles in an immediate-mode GUI pass and remembers how far each skin was
 * scrolled, in a map that the scroll query reads without adding an entry.
 */
#include "core/extensions/styles.h"

#include <map>

#include "engine/base/log.h"
#include "engine/gui/gui.h"

namespace velmora::UtilityExtensions {
namespace {

// Scroll position of each previewed skin, by the skin's identity.
std::map<uint64_t, engine::Vector2> previewscrolls;

}  // namespace

void PreviewStyles(const engine::GUISkin* skin) {
    using engine::GUILayout;
    if (!skin) {
        engine::Log::Error("PreviewStyles: no skin was given");
        return;
    }
    // The first showing of a skin inserts (0, 0) here; holding a reference lets the next line
    // store the moved position for the following pass.
    engine::Vector2& scroll = previewscrolls[skin->Id()];
    scroll = GUILayout::BeginScrollView(scroll);
    for (const engine::GUIStyle& style : skin->customStyles) {
        GUILayout::BeginHorizontal();
        GUILayout::TextField(style.name, {GUILayout::Width(250)});
        GUILayout::Box("text TEXT text", style);
        GUILayout::EndHorizontal();
    }
    GUILayout::EndScrollView();
}

engine::Vector2 PreviewStylesScroll(const engine::GUISkin* skin) {
    if (!skin) return {};
    auto it = previewscrolls.find(skin->Id());
    return it == previewscrolls.end() ? engine::Vector2() : it->second;
}

}  // namespace velmora::UtilityExtensions
