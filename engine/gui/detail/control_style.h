#pragma once
// The engine's styles and colours carried over to ImGui for the GUI's controls (internal).

#include <imgui.h>

#include <algorithm>

#include "engine/gui/gui.h"
#include "engine/gui/style.h"
#include "engine/math/color.h"

namespace engine::detail {

// A colour tinted by gui::tint, packed for ImGui's draw lists or as ImGui's style colour.
inline ImU32 ToIm(const Color& c) {
    const Color t = c * gui::tint;
    return ImGui::ColorConvertFloat4ToU32(ImVec4(t.r, t.g, t.b, t.a));
}
inline ImVec4 ToIm4(const Color& c) {
    const Color t = c * gui::tint;
    return ImVec4(t.r, t.g, t.b, t.a);
}
// The hovered and pressed looks of a colour: brighter by `amount`, alpha kept.
inline Color Lighter(const Color& c, float amount) {
    return {std::min(c.r + amount, 1.0f), std::min(c.g + amount, 1.0f), std::min(c.b + amount, 1.0f), c.a};
}

// Applies a style's font size to ImGui's current font for the lifetime of the scope.
class FontScope {
public:
    explicit FontScope(const gui::Style& style) {
        font_ = ImGui::GetFont();
        saved_ = font_->Scale;
        if (style.fontSize > 0 && font_->FontSize > 0.0f) font_->Scale = static_cast<float>(style.fontSize) / font_->FontSize;
        ImGui::PushFont(font_);
    }
    ~FontScope() {
        font_->Scale = saved_;  // before PopFont, which takes the size from the scale
        ImGui::PopFont();
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    ImFont* font_;
    float saved_;
};

// A style's colours and padding for ImGui's own controls, for the lifetime of the scope.
class StyleScope {
public:
    StyleScope(const gui::Style& style, bool pressed = false) : font_(style) {
        const Color base = pressed ? Lighter(style.backgroundColor, 0.2f) : style.backgroundColor;
        Push(ImGuiCol_Text, style.textColor);
        Push(ImGuiCol_Button, base);
        Push(ImGuiCol_ButtonHovered, Lighter(base, 0.1f));
        Push(ImGuiCol_ButtonActive, Lighter(base, 0.2f));
        Push(ImGuiCol_FrameBg, base);
        Push(ImGuiCol_FrameBgHovered, Lighter(base, 0.05f));
        Push(ImGuiCol_FrameBgActive, Lighter(base, 0.1f));
        Push(ImGuiCol_Header, Lighter(base, 0.2f));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(static_cast<float>(style.padding.left), static_cast<float>(style.padding.top)));
    }
    ~StyleScope() {
        ImGui::PopStyleVar();
        ImGui::PopStyleColor(colors_);
    }
    StyleScope(const StyleScope&) = delete;
    StyleScope& operator=(const StyleScope&) = delete;

private:
    void Push(ImGuiCol slot, const Color& c) {
        ImGui::PushStyleColor(slot, ToIm4(c));
        ++colors_;
    }
    FontScope font_;
    int colors_ = 0;
};

}  // namespace engine::detail
