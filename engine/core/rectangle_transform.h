#pragma once
// A transform that lays its object out as a rectangle relative to the parent's
// rectangle (or, for a root, to the screen): anchors, offsets and pivot.
//
// The anchors are fractions of the parent rectangle; the anchored position is the
// offset of the pivot from the anchor reference point (the anchors' rectangle
// interpolated at the pivot); the size is the anchors' rectangle plus `SizeDelta`.
// The layout rectangle is expressed in the object's own local space, with the pivot
// at the origin.

#include <functional>

#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class RectangleTransform : public Transform {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(const Vector2& value) { anchorMin_ = value; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(const Vector2& value) { anchorMax_ = value; }
    Vector2 Pivot() const { return pivot_; }
    void Pivot(const Vector2& value) { pivot_ = value; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(const Vector2& value) { sizeDelta_ = value; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void AnchoredPosition(const Vector2& value) { anchoredPosition_ = value; }

    // Lower-left corner of the rectangle relative to the lower-left anchor.
    Vector2 OffsetMin() const;
    void OffsetMin(const Vector2& value);
    // Upper-right corner of the rectangle relative to the upper-right anchor.
    Vector2 OffsetMax() const;
    void OffsetMax(const Vector2& value);

    // The layout rectangle in local space (pivot at the origin).
    engine::Rect GetRect() const;
    // The rectangle this one is laid out in: the parent's, or the root rectangle.
    engine::Rect ParentRect() const;
    // World positions of the corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // The rectangle that root rectangle transforms are laid out in: the whole screen.
    static engine::Rect RootRect();

protected:
    Vector3 ComputeLocalPosition() const override;
    void StoreLocalPosition(const Vector3& value) override;

private:
    friend void RegisterCoreTypes();
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
};

}  // namespace engine
