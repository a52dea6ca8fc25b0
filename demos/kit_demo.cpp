/*
 * Drives a scene of resizable panels, a menu and a name field from one script. Button messages
 * only move a step index or set state; each frame then eases the panels towards the size for that
 * step and writes the labels from the scale they have reached. The caret and the menu ring are
 * placed again at the end of every update, because they follow what the field and the menu report
 * at that moment. A language change reloads the scene, so the step and the typed name travel
 * through static members that the first frame reads and resets.
 */
#include "demos/kit_demo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/os/language.h"
#include "engine/reflect/registry.h"

namespace cricket::demo {

namespace {

// A size as the labels show it: "4.5 × 2.3".
std::string SizeText(engine::Vector2 size) {
    // The two escaped bytes are the UTF-8 form of the multiplication sign. snprintf cuts an
    // oversized number at the buffer's end.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f \xC3\x97 %.1f", size.x, size.y);
    return buffer;
}

// Returns `to` itself once it is within one step, so a value lands exactly and doesn't swing
// around its target. With maxStep 0.1, 4.55 heading for 4.6 becomes 4.6, while 3.8 becomes 3.9.
float Towards(float from, float to, float maxStep) {
    if (std::abs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

}  // namespace

engine::Vector2 KitDemo::TargetSize() const {
    // A single size would divide by zero here, so it counts as the smallest.
    const float t = sizes > 1 ? static_cast<float>(step_) / static_cast<float>(sizes - 1) : 0.0f;
    return {smallSize.x + (largeSize.x - smallSize.x) * t, smallSize.y + (largeSize.y - smallSize.y) * t};
}

void KitDemo::Grow() {
    // The inner max keeps the upper limit at 0 when `sizes` is 0 or negative, so step_ can't drop
    // below 0. At the last step the index stays put, though the log line is still written.
    step_ = std::min(step_ + 1, std::max(sizes - 1, 0));
    const engine::Vector2 size = TargetSize();
    engine::Log::Info("Kit: panels grow to " + SizeText(size));
}

void KitDemo::Shrink() {
    step_ = std::max(step_ - 1, 0);
    const engine::Vector2 size = TargetSize();
    engine::Log::Info("Kit: panels shrink to " + SizeText(size));
}

void KitDemo::SwitchLanguage() {
    using engine::Language;
    const Language next =
        velmora::Translator::Language() == Language::French ? Language::English : Language::French;
    engine::Log::Info(std::string("Kit: language ") + (next == Language::French ? "French" : "English"));
    velmora::Translator::Language(next);
    engine::World& world = engine::World::Current();
    if (world.CurrentSceneIndex() < 0) return;  // a scene made in code: nothing to reload
    // Statics outlive this component, which the reload replaces. They are filled only when a
    // reload is really requested, so keptStep_ otherwise stays at -1.
    keptStep_ = step_;
    keptName_ = nameField ? nameField->Text() : std::string();
    world.RequestSceneLoad(world.CurrentSceneIndex());
}

void KitDemo::Flash(engine::Ref<engine::Object> button) {
    auto* b = dynamic_cast<velmora::VelmoraUIButton*>(button.Get());
    if (!b || b->Down()) return;  // a pointer press shows its own look
    // Only one button is tracked, so an earlier one has to be released before flashed_ is
    // overwritten, or nothing would lift it again. Flashing the same button twice just restarts
    // the timer.
    if (velmora::VelmoraUIButton* previous = flashed_.Get(); previous && previous != b) previous->SetUp();
    b->SetDown();
    flashed_ = b;
    flashLeft_ = kFlashSeconds;
}

void KitDemo::EditName() {
    if (nameField) nameField->Active(true);
}

void KitDemo::OnFirstFrame() {
    // A kept step of 0 is valid, which is why -1 stands for none. The clamp also covers a
    // startSize outside the range.
    step_ = std::clamp(keptStep_ >= 0 ? keptStep_ : startSize, 0, std::max(sizes - 1, 0));
    keptStep_ = -1;
    const engine::Vector2 size = TargetSize();
    // Sets the scale directly, without easing, so the scene opens with its panels already at size.
    for (const auto& panel : panels)
        if (panel) panel->LocalScale({size.x, size.y, 1.0f});
    ShowSizes();

    if (paragraph && paragraphText.translator) paragraph->Text(paragraphText.ToString());
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of "ais" is one.
    if (languageName)
        languageName->text = velmora::Translator::Language() == engine::Language::French ? "Fran\xC3\xA7" "ais"
                                                                                               : "English";
    if (nameField) {
        if (!keptName_.empty()) nameField->Text(keptName_);
        keptName_.clear();
        // The sizer measures with the field's own text mesh. Without one, PlaceCaret still blinks
        // the caret but doesn't move it.
        if (engine::TextMesh* mesh = nameField->GetComponent<engine::TextMesh>()) {
            fieldSizer_ = std::make_unique<velmora::TextSize>(*mesh);
        }
        nameField->Active(true);
    }
    if (menu) velmora::GameMenu::currentGameMenu(menu.Get());
    PlaceCaret();
    PlaceRing();
}

void KitDemo::OnUpdate() {
    // The panels ease towards their target size, so that the frames are seen resizing.
    const engine::Vector2 target = TargetSize();
    // Width and height each move by up to this much, so the shorter change finishes first. From
    // step 0 to 1 the height needs 0.4 units and the width 0.8.
    const float maxStep = resizeSpeed * engine::Time::DeltaTime();
    for (const auto& panel : panels) {
        if (!panel) continue;
        const engine::Vector3 s = panel->LocalScale();
        panel->LocalScale({Towards(s.x, target.x, maxStep), Towards(s.y, target.y, maxStep), s.z});
    }
    ShowSizes();

    if (flashLeft_ > 0.0f) {
        flashLeft_ -= engine::Time::DeltaTime();
        // This runs once per flash, as flashLeft_ is then no longer positive. A button that
        // reports Down() by now is left alone.
        if (flashLeft_ <= 0.0f) {
            if (velmora::VelmoraUIButton* b = flashed_.Get(); b && !b->Down()) b->SetUp();
            flashed_ = nullptr;
        }
    }
    PlaceCaret();
    PlaceRing();
}

void KitDemo::ShowSizes() {
    // Labels pair with panels by index, and the shorter list sets the end. Text is assigned only
    // when the rounded figures change.
    for (size_t i = 0; i < panels.size() && i < sizeLabels.size(); ++i) {
        if (!panels[i] || !sizeLabels[i]) continue;
        const engine::Vector3 s = panels[i]->LocalScale();
        std::string text = SizeText({s.x, s.y});
        if (sizeLabels[i]->text != text) sizeLabels[i]->text = std::move(text);
    }
}

void KitDemo::PlaceCaret() {
    velmora::EditableTextMesh* field = nameField.Get();
    if (!field) return;
    const std::string name = field->Text();
    // greeted_ starts empty, so an empty field leaves the greeting untouched until a name has been
    // typed and removed.
    if (greeting && greetingText.translator && name != greeted_) {
        greeted_ = name;
        greeting->text = name.empty() ? std::string() : greetingText.WithArgs({name});
    }
    engine::TextMesh* mark = caret.Get();
    if (!mark) return;
    // The caret blinks while the field takes typing, at the cursor's place in the text.
    const bool lit = field->Active() && std::fmod(engine::Time::RealTime(), 1.0f) < 0.6f;
    mark->text = lit ? "|" : "";
    if (!lit || !fieldSizer_) return;
    // The cursor is counted in code points, not bytes: "Zoé" has three code points but four bytes.
    // Cutting the UTF-8 string directly could split a letter.
    const std::u32string codePoints = engine::DecodeUtf8(name);
    const size_t before = static_cast<size_t>(std::clamp(field->InsertAt(), 0, static_cast<int>(codePoints.size())));
    const float width = fieldSizer_->GetTextWidth(engine::EncodeUtf8(codePoints.substr(0, before)));
    const engine::Vector3 at = field->GetTransform().Position();
    // The measured width is added to the field's x, so the field's position must be the left edge
    // of its text.
    mark->GetTransform().Position({at.x + width, at.y, at.z});
}

void KitDemo::PlaceRing() {
    engine::Transform* r = ring.Get();
    if (!r) return;
    velmora::GameMenuItem* item = menu ? menu->currentItem.Get() : nullptr;
    if (!item) {
        if (r->Owner().ActiveSelf()) r->Owner().SetActive(false);
        return;
    }
    if (!r->Owner().ActiveSelf()) r->Owner().SetActive(true);
    // Around what shows the item: its renderer's box, or the item's own place and scale.
    engine::Vector3 at = item->GetTransform().Position(), size = item->GetTransform().WorldScale();
    if (const engine::Renderer* shown = item->coloredObject.Get()) {
        const engine::Bounds box = shown->WorldBounds();
        at = box.center;
        size = box.Size();
    }
    // The ring keeps its own z and so its depth. The margin is a total, not per side: a 4.0 by 1.0
    // box gives a ring scale of 4.3 by 1.3.
    r->Position({at.x, at.y, r->Position().z});
    r->LocalScale({size.x + ringMargin, size.y + ringMargin, 1.0f});
}

void RegisterKitDemoTypes() {
    engine::ReflectComponent<KitDemo>("KitDemo")
        .Base<engine::Script>()
        .Field("panels", &KitDemo::panels)
        .Field("sizeLabels", &KitDemo::sizeLabels)
        .Field("smallSize", &KitDemo::smallSize)
        .Field("largeSize", &KitDemo::largeSize)
        .Field("sizes", &KitDemo::sizes)
        .Field("startSize", &KitDemo::startSize)
        .Field("resizeSpeed", &KitDemo::resizeSpeed)
        .Field("paragraph", &KitDemo::paragraph)
        .Field("paragraphText", &KitDemo::paragraphText)
        .Field("nameField", &KitDemo::nameField)
        .Field("caret", &KitDemo::caret)
        .Field("greeting", &KitDemo::greeting)
        .Field("greetingText", &KitDemo::greetingText)
        .Field("languageName", &KitDemo::languageName)
        .Field("menu", &KitDemo::menu)
        .Field("ring", &KitDemo::ring)
        .Field("ringMargin", &KitDemo::ringMargin)
        .Method("Grow", &KitDemo::Grow)
        .Method("Shrink", &KitDemo::Shrink)
        .Method("SwitchLanguage", &KitDemo::SwitchLanguage)
        .Method("Flash", &KitDemo::Flash)
        .Method("EditName", &KitDemo::EditName);
}

}  // namespace cricket::demo
