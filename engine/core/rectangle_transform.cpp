/*
 * Computes a rectangle from anchors, pivot and size within the parent's rectangle, and converts
 * between anchored and local positions. Nothing is cached: each query climbs through parent
 * rectangles to the first parent that is not one, or to the screen.
 */
#include "engine/core/rectangle_transform.h"

#include "engine/os/screen.h"

namespace engine {

Rect RectangleTransform::RootRect() {
    return Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

Rect RectangleTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectangleTransform*>(Parent())) return p->GetRect();
    return RootRect();
}

Vector2 RectangleTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // In the parent's own space: a parent 800 wide with pivot 0.5 has x = -400, so an anchor at
    // 0.25 lies at -200.
    Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return Vector2{lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

Rect RectangleTransform::GetRect() const {
    Rect pr = ParentRect();
    // With a parent 800 wide, anchors 0.25 and 0.75 and a size delta of 100, the width is 400 +
    // 100 = 500.
    float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return Rect{-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectangleTransform::OffsetMin() const {
    return Vector2{anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectangleTransform::OffsetMax() const {
    return Vector2{anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x),
                   anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectangleTransform::OffsetMin(const Vector2& value) {
    // Moves one corner and keeps OffsetMax. With size 100, pivot 0.5 and position 0, setting -50
    // to -30 gives size 80 and position 10; the other corner stays at 50.
    Vector2 offset = value - OffsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + Vector2{offset.x * (1.0f - pivot_.x), offset.y * (1.0f - pivot_.y)};
}

void RectangleTransform::OffsetMax(const Vector2& value) {
    Vector2 offset = value - OffsetMax();
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
}

Vector3 RectangleTransform::ComputeLocalPosition() const {
    Vector2 ref = AnchorReference();
    return Vector3{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z};
}

void RectangleTransform::StoreLocalPosition(const Vector3& value) {
    Vector2 ref = AnchorReference();
    // Exact inverse of ComputeLocalPosition, using the current anchors and pivot.
    anchoredPosition_ = Vector2{value.x - ref.x, value.y - ref.y};
    localPosition_.z = value.z;
}

void RectangleTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = TransformPoint(Vector3{r.x, r.y, 0.0f});
    corners[1] = TransformPoint(Vector3{r.x, r.y + r.height, 0.0f});
    corners[2] = TransformPoint(Vector3{r.x + r.width, r.y + r.height, 0.0f});
    corners[3] = TransformPoint(Vector3{r.x + r.width, r.y, 0.0f});
}

}  // namespace engine
