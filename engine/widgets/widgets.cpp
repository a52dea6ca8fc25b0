#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/drawn_widget.h"
#include "engine/widgets/pointer_up_handler.h"
#include "engine/widgets/widget_system.h"

namespace engine {

// --- drawn widget ----------------------------------------------------------------

RectangleTransform* DrawnWidget::Rect() const { return Owner().GetRectangleTransform(); }

bool DrawnWidget::ContainsScreenPoint(Vector2 point) const {
    RectangleTransform* rt = Rect();
    if (!rt) return false;
    // Widgets live in screen space: world x and y are pixels.
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    float minX = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    float maxX = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    float minY = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    float maxY = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return point.x >= minX && point.x <= maxX && point.y >= minY && point.y <= maxY;
}

// --- canvas ------------------------------------------------------------------------

float Canvas::ScaleFactor() const {
    // The screen, as the rectangle that root rectangle transforms are laid out in.
    const engine::Rect screen = RectangleTransform::RootRect();
    float w = screen.width, h = screen.height;
    float rw = referenceResolution.x > 0 ? referenceResolution.x : w;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : h;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logScale = std::log2(w / rw) * (1.0f - match) + std::log2(h / rh) * match;
    return std::exp2(logScale);
}

void Canvas::Refresh() {
    RectangleTransform* rt = Owner().GetRectangleTransform();
    if (!rt) return;
    float s = ScaleFactor();
    rt->AnchorMin({0, 0});
    rt->AnchorMax({0, 0});
    rt->Pivot({0, 0});
    rt->AnchoredPosition({0, 0});
    const engine::Rect screen = RectangleTransform::RootRect();
    rt->SizeDelta({screen.width / s, screen.height / s});
    rt->LocalScale({s, s, 1.0f});
}

void Canvas::OnCreate() {
    if (!Owner().GetRectangleTransform())
        Log::Error("Canvas on '" + Owner().Name() + "' needs a rectangle transform");
    Refresh();
}

// --- button ------------------------------------------------------------------------

Button::State Button::CurrentState() const {
    // The order is the precedence: disabled hides a press, and a press hides hovering.
    if (!interactable) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Button::ApplyTint() const {
    DrawnWidget* g = targetWidget.Get();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal: g->tint = normalColor; break;
        case State::Highlighted: g->tint = highlightedColor; break;
        case State::Pressed: g->tint = pressedColor; break;
        case State::Disabled: g->tint = disabledColor; break;
    }
}

void Button::Click() {
    // Checked again here because the button can be switched off between press and release.
    if (!interactable || !IsActiveAndEnabled()) return;
    // Taken before raising, since a subscriber may destroy this button; onClickCalls is a member
    // and must not be read after that.
    ObjectId self = InstanceId();
    onClick.Raise();
    if (Object::IsAlive(self)) InvokeAll(onClickCalls);
}

void Button::PointerDown() {
    pressed_ = true;
    ApplyTint();
}

void Button::PointerUp(bool over) {
    pressed_ = false;
    hovered_ = over;
    ApplyTint();
    // Comes last because the click may destroy this button, so state and tint are settled first. A
    // release elsewhere ends the press without a click.
    if (over) Click();
}

// Also called with false, when the pointer slides off. While the button is held the pressed tint
// stays either way, because CurrentState puts the press first.
void Button::PointerEnter(bool over) {
    hovered_ = over;
    ApplyTint();
}

// --- routing -----------------------------------------------------------------------

namespace {
void CollectGraphics(const SceneObject& object, bool isRoot, std::vector<DrawnWidget*>& out) {
    if (!object.ActiveInHierarchy()) return;
    // A nested canvas is listed on its own, in its own order.
    if (!isRoot && object.GetComponent<Canvas>()) return;
    for (DrawnWidget* g : object.GetComponents<DrawnWidget>())
        if (g->IsActiveAndEnabled()) out.push_back(g);
    for (Transform* child : object.GetTransform().Children()) CollectGraphics(child->Owner(), false, out);
}
}  // namespace

std::vector<DrawnWidget*> WidgetSystem::DrawnWidgetsInDrawOrder() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : SceneObject::FindAll<Canvas>())
        if (c->IsActiveAndEnabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<DrawnWidget*> out;
    for (Canvas* c : canvases) CollectGraphics(c->Owner(), true, out);
    return out;
}

DrawnWidget* WidgetSystem::Raycast(Vector2 screenPoint) const {
    std::vector<DrawnWidget*> all = DrawnWidgetsInDrawOrder();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->takesPresses && (*it)->ContainsScreenPoint(screenPoint)) return *it;
    return nullptr;
}

Button* WidgetSystem::ButtonAt(Vector2 screenPoint) const {
    DrawnWidget* g = Raycast(screenPoint);
    if (!g) return nullptr;
    Button* b = g->Owner().GetComponentInParent<Button>();
    return b && b->IsActiveAndEnabled() ? b : nullptr;
}

std::vector<Ref<Component>> WidgetSystem::ReleaseHandlersAt(Vector2 screenPoint) const {
    std::vector<Ref<Component>> out;
    DrawnWidget* g = Raycast(screenPoint);
    for (Transform* t = g ? &g->Owner().GetTransform() : nullptr; t && out.empty(); t = t->Parent())
        for (Component* c : t->Owner().GetComponents<Component>())
            if (dynamic_cast<PointerUpHandler*>(c) && c->IsActiveAndEnabled()) out.emplace_back(c);
    return out;
}

void WidgetSystem::PointerDown(int pointerId, Vector2 screenPoint) {
    // Recorded before the button lookup, so a press that hits no button still has its release
    // delivered to the handlers.
    down_.insert(pointerId);
    Button* b = ButtonAt(screenPoint);
    if (!b || !b->interactable) return;
    pressed_[pointerId] = b;
    b->PointerDown();
}

void WidgetSystem::PointerMove(int pointerId, Vector2 screenPoint) {
    auto it = pressed_.find(pointerId);
    if (it == pressed_.end()) return;
    // Compares with the button that took the press, so sliding onto a different button highlights
    // neither of them.
    if (Button* b = it->second.Get()) b->PointerEnter(ButtonAt(screenPoint) == b);
}

void WidgetSystem::PointerUp(int pointerId, Vector2 screenPoint) {
    // Drops the release of a press that was never recorded, such as one the developer GUI took, so
    // it can neither click nor reach a handler.
    if (down_.erase(pointerId) == 0) return;
    // Who hears the release is decided before the click, which may change the widgets.
    const std::vector<Ref<Component>> handlers = ReleaseHandlersAt(screenPoint);
    if (auto it = pressed_.find(pointerId); it != pressed_.end()) {
        // The copy is made and the entry erased before the click, so the code run by the click
        // finds this pointer already released.
        Ref<Button> b = it->second;
        pressed_.erase(it);
        if (b) b->PointerUp(ButtonAt(screenPoint) == b.Get());
    }
    for (const Ref<Component>& ref : handlers) {
        // Looked up afresh for each handler, because the click or an earlier handler may have
        // destroyed or disabled this one. The cast succeeds because ReleaseHandlersAt picks only
        // components that pass it.
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) dynamic_cast<PointerUpHandler*>(c)->OnPointerUp(screenPoint);
    }
}

void WidgetSystem::BeginFrame() {
    for (Canvas* c : SceneObject::FindAll<Canvas>()) c->Refresh();
    // This frame's touches (the mouse is touch 0 on a desktop), after the input snapshot.
    // A press the developer GUI takes never reaches the widgets under it.
    const bool guiTakesPresses = World::Current().SubsystemTakesPointer();
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        const int id = static_cast<int>(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                if (!guiTakesPresses) PointerDown(id, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: PointerMove(id, t.position); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: PointerUp(id, t.position); break;
        }
    }
}

void RegisterWidgetSystemTypes() {
    ReflectComponent<DrawnWidget>("DrawnWidget")
        .Base<SwitchableComponent>()
        .Field("color", &DrawnWidget::color)
        .Field("takesPresses", &DrawnWidget::takesPresses);
    ReflectComponent<Canvas>("Canvas")
        .Base<SwitchableComponent>()
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
    ReflectComponent<Button>("Button")
        .Base<SwitchableComponent>()
        .Field("interactable", &Button::interactable)
        .Field("targetWidget", &Button::targetWidget)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .Field("onClickCalls", &Button::onClickCalls)
        .Method("Click", &Button::Click);
}

}  // namespace engine
