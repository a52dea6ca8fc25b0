#include "core/extensions/styles.h"

#include <map>

#include "engine/base/log.h"
#include "engine/gui/gui.h"

namespace velmora::UtilityExtensions {
namespace {

// Scroll position of each previewed skin, by the skin's identity.
std::map<uint64_t, engine::Vector2> previewscrolls;

}  // namespace

void PreviewStyles(const engine::gui::Skin* skin) {
    namespace gui = engine::gui;
    if (!skin) {
        engine::Log::Error("PreviewStyles: no skin was given");
        return;
    }
    engine::Vector2& scroll = previewscrolls[skin->Id()];
    scroll = gui::BeginScrollView(scroll);
    for (const engine::gui::Style& style : skin->customStyles) {
        gui::BeginHorizontal();
        gui::TextField(style.name, {gui::Width(250)});
        gui::Box("text TEXT text", style);
        gui::EndHorizontal();
    }
    gui::EndScrollView();
}

engine::Vector2 PreviewStylesScroll(const engine::gui::Skin* skin) {
    if (!skin) return {};
    auto it = previewscrolls.find(skin->Id());
    return it == previewscrolls.end() ? engine::Vector2() : it->second;
}

}  // namespace velmora::UtilityExtensions
