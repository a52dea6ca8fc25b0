#pragma once
// Cameras: what part of the world is drawn, where on the screen, and how.
//
// The camera looks along its transform's +Z with +Y up (left-handed world). Screen
// points are pixels from the screen's lower-left corner; viewport points are fractions
// of the camera's own viewport rectangle (0, 0 lower left, 1, 1 upper right). In both,
// z is the distance from the camera along its forward axis, in world units.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/matrix4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera : public SwitchableComponent {
public:
    // What a camera clears before it draws.
    enum class ClearMode : int32_t {
        SolidColor = 0,  // its viewport to backgroundColor
        DepthOnly = 1,   // nothing visible: draws over what earlier cameras drew
        Nothing = 2,
    };

    Camera();
    ~Camera() override;

    // Orthographic (true) or perspective (false) projection.
    bool orthographic = false;
    // Half the height of the orthographic view, in world units.
    float orthographicSize = 5.0f;
    // Vertical field of view of the perspective projection, in degrees.
    float fieldOfView = 60.0f;

    // Cameras draw in rising depth; equal depths in creation order.
    float depth = 0.0f;
    // Bit n set: draws renderers on layer n.
    int32_t cullingMask = -1;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearMode clearMode = ClearMode::SolidColor;
    // Nearest and farthest distances drawn, in world units along the forward axis.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The part of the screen drawn into, as fractions of the screen (0, 0, 1, 1: all of it).
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
    static Camera* Main();
    // Every enabled camera of live objects active in the hierarchy, in creation order.
    static std::vector<Camera*> AllCameras();

    // The viewport in screen pixels (x, y from the lower-left corner).
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Viewport width over height.
    float Aspect() const;

    // Camera space to clip space (OpenGL conventions: camera space looks along -Z).
    Matrix4 ProjectionMatrix() const;
    // World space to camera space (+Z of the camera becomes -Z, as the projection expects).
    Matrix4 WorldToCameraMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // The ray from the camera through a screen point (from the near plane for perspective
    // cameras, from the point on the camera plane for orthographic ones), along the view.
    Ray RayThroughScreenPoint(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Distance of `world` in front of the camera, along its forward axis.
    float DepthOf(const Vector3& world) const;

private:
    // Told its new place in the list of live cameras when the list closes its holes.
    static void Reslot(Camera* c, size_t slot);
    size_t slot_;
};

}  // namespace engine
