#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math_util.h"
#include "engine/render/detail/live_list.h"
#include "engine/os/screen.h"

namespace engine {
namespace {

detail::LiveList<Camera>& Cameras() {
    static detail::LiveList<Camera> list;
    return list;
}

}  // namespace

Camera::Camera() : slot_(Cameras().Add(this, &Camera::Reslot)) { SkipFrameHooks(); }

Camera::~Camera() { Cameras().Remove(slot_); }

void Camera::Reslot(Camera* c, size_t slot) { c->slot_ = slot; }

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras().Items(&Camera::Reslot))
        if (c->IsActiveAndEnabled() && !c->IsBeingDestroyed()) out.push_back(c);
    return out;
}

Camera* Camera::Main() {
    std::vector<Camera*> all = AllCameras();
    for (Camera* c : all)
        if (c->CompareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // The viewport is limited to the screen, as a camera cannot draw outside it.
    float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    return Rect::MinMaxRect(std::round(x0 * w), std::round(y0 * h), std::round(std::max(x0, x1) * w),
                            std::round(std::max(y0, y1) * h));
}

int Camera::PixelWidth() const { return static_cast<int>(PixelRect().width); }
int Camera::PixelHeight() const { return static_cast<int>(PixelRect().height); }

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect;
        return Matrix4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4::TranslateRotateScale(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

float Camera::DepthOf(const Vector3& world) const {
    const Transform& t = GetTransform();
    return Vector3::Dot(world - t.Position(), t.Forward());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = ProjectionMatrix() * (WorldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1.0f));
    // A perspective point level with the camera has w 0; the tiny substitute avoids dividing by
    // zero.
    float w = clip.w == 0.0f ? 1e-20f : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, DepthOf(world)};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Camera space with +Z forward: the point at distance z through the viewport point.
    float ndcX = viewport.x * 2.0f - 1.0f, ndcY = viewport.y * 2.0f - 1.0f;
    // At distance 10 with a 60 degree field of view, half the view is 10 * tan(30) = 5.77 high, so
    // viewport y 1 lands 5.77 above the axis and y 0.5 on it.
    float halfHeight = orthographic ? orthographicSize : viewport.z * std::tan(fieldOfView * math::kDeg2Rad * 0.5f);
    Vector3 local{ndcX * halfHeight * Aspect(), ndcY * halfHeight, viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    Rect r = PixelRect();
    float w = r.width > 0.0f ? r.width : 1.0f, h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform& t = GetTransform();
    if (orthographic) return Ray(ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane}), t.Forward());
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Perspective rays fan out from the eye, so the direction is the near-plane point minus the
    // camera position; nearClipPlane must not be 0, or that difference is the zero vector.
    return Ray(nearPoint, nearPoint - t.Position());
}

Ray Camera::RayThroughScreenPoint(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
