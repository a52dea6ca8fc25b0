/*
 * Keeps objects turned, placed or sized after something outside them: a camera, another transform,
 * the screen or a pair of markers. Components prepare what they need in OnCreate or OnFirstFrame,
 * then recompute from live values in OnUpdate or, where a flag asks for it, in OnAfterFrame. A
 * missing reference makes them return before they write anything. The registration at the end ties
 * names to fields, private ones included.
 */
#include "components/layout_components.h"

#include <cmath>
#include <string>

#include "components/anchor_to_screen_point.h"
#include "components/conform_to_bounds.h"
#include "components/face_camera.h"
#include "components/face_direction_of_movement.h"
#include "components/framing_renderer.h"
#include "components/look_at.h"
#include "components/maintain_identity_orientation.h"
#include "components/maintain_relative_position.h"
#include "components/no_offsets_on_rect.h"
#include "components/relative_offset.h"
#include "components/resize_based_on_aspect_ratio.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/math_util.h"
#include "engine/os/screen.h"

namespace velmora {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Turns `t` so that its forward axis points along `direction` (world up as the hint);
// a zero direction leaves it as it is, as no way is better than another.
void TurnAlong(engine::Transform& t, const Vector3& direction) {
    if (direction == Vector3::Zero()) return;
    t.Rotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

// Warns once about a missing reference; `warned` re-arms once the reference is there.
bool Present(bool present, bool& warned, const engine::Component& c, const char* what, const char* missing) {
    if (present) {
        warned = false;
        return true;
    }
    // The flag is the caller's own. Missing for two frames, set for one, then missing again gives
    // warnings on frames one and four.
    if (!warned) {
        warned = true;
        engine::Log::Warning(std::string(what) + " on " + c.Owner().Name() + " has no " + missing +
                             ": it does nothing until one is set");
    }
    return false;
}

// `numerator` ÷ `denominator`, or `fallback` when the denominator is 0.
float DivideOr(float numerator, float denominator, float fallback) {
    return denominator == 0.0f ? fallback : numerator / denominator;
}

}  // namespace

// --- FaceCamera -------------------------------------------------------------------

void FaceCamera::OnFirstFrame() { tx_ = &GetTransform(); }

// Looks the main camera up anew each frame, so a switch of camera is followed. Without one it
// waits silently, unlike LookAt.
void FaceCamera::OnUpdate() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !tx_) return;
    Vector3 toCamera = camera->GetTransform().Position() - tx_->Position();
    TurnAlong(*tx_, backwards ? -toCamera : toCamera);
}

// --- LookAt -----------------------------------------------------------------------

void LookAt::OnUpdate() {
    if (!Present(bool(target), warned_, *this, "Look At", "target")) return;
    engine::Transform& own = GetTransform();
    TurnAlong(own, target->Position() - own.Position());
}

// --- FaceDirectionOfMovement --------------------------------------------------------

void FaceDirectionOfMovement::OnFirstFrame() { tx_ = &GetTransform(); }

// Takes the heading from the position change since the last movement and adds the turn from
// `forward`'s present world direction to it. There is no up hint as in TurnAlong, so the object is
// not set upright.
void FaceDirectionOfMovement::OnUpdate() {
    if (!tx_) return;
    Vector3 position = tx_->Position();
    Vector3 moved = position - lastPosition_;
    if (moved == Vector3::Zero()) return;
    Quaternion rotation = tx_->Rotation();
    Vector3 from = rotation * forward;
    Vector3 to = backwards ? -moved : moved;
    // The correction stands on the left because both directions are in world space. From identity,
    // with `forward` (1, 0, 0) and a movement of (0, 0, 2), it is a quarter turn about the
    // vertical axis.
    tx_->Rotation(Quaternion::FromToRotation(from, to) * rotation);
    lastPosition_ = position;
}

// --- MaintainIdentityOrientation ------------------------------------------------------

void MaintainIdentityOrientation::OnCreate() {
    VelmoraBehaviour::OnCreate();
    // The choice is made once: changing the flags or `targetRotation` after creation does not
    // alter the rotation being held.
    if (maintainStartRot)
        rot_ = tx->Rotation();
    else if (maintainSpecific)
        rot_ = Quaternion::Euler(targetRotation);
    else
        rot_ = Quaternion::Identity();
}

void MaintainIdentityOrientation::Hold() {
    if (tx) tx->Rotation(rot_);
}

void MaintainIdentityOrientation::OnUpdate() {
    if (inUpdate) Hold();
}

// Running after the updates, this pass overrides turns that other scripts made in them. Both flags
// may be set together.
void MaintainIdentityOrientation::OnAfterFrame() {
    if (inLateUpdate) Hold();
}

// --- MaintainRelativePosition ---------------------------------------------------------

void MaintainRelativePosition::Hold() {
    if (!Present(bool(toTarget), warned_, *this, "Maintain Relative Position", "target") || !tx) return;
    tx->Position(toTarget->Position() + position);
}

void MaintainRelativePosition::OnUpdate() {
    if (inUpdate) Hold();
}

void MaintainRelativePosition::OnAfterFrame() {
    if (inLateUpdate) Hold();
}

// --- AnchorToScreenPoint --------------------------------------------------------------

void AnchorToScreenPoint::OnFirstFrame() { tx_ = &GetTransform(); }

void AnchorToScreenPoint::Place() {
    if (!ofCamera || !tx_) return;
    float z = tx_->Position().z;
    // x and y are fractions of the screen: (0.5, 0.5) on 1920 × 1080 becomes pixel (960, 540). z
    // goes in unscaled, as the depth.
    Vector3 screen{position.x * static_cast<float>(engine::Screen::Width()),
                   position.y * static_cast<float>(engine::Screen::Height()), position.z};
    Vector3 world = ofCamera->ScreenToWorldPoint(screen);
    if (disregardZ) world.z = z;
    tx_->Position(world);
}

void AnchorToScreenPoint::OnUpdate() {
    if (!lateUpdateInsteadOfUpdate) Place();
}

void AnchorToScreenPoint::OnAfterFrame() {
    if (lateUpdateInsteadOfUpdate) Place();
}

// --- ConformToBounds ------------------------------------------------------------------

void ConformToBounds::OnFirstFrame() {
    r_ = GetComponent<engine::Renderer>();
    if (r_) return;
    engine::Log::Error("Conform To Bounds can only run on a renderer!");
    // Removes this component, not its object. OnUpdate checks `r_` itself, so it does nothing
    // should it still run.
    engine::Destroy(this);
}

void ConformToBounds::OnUpdate() {
    if (!r_ || !tx) return;
    if (!Present(minBounds && maxBounds, warned_, *this, "Conform To Bounds", "pair of markers")) return;
    Vector3 min = minBounds->Position(), max = maxBounds->Position();
    // Fits only after a marker has moved; a move or rescale of the object by other code stays
    // until then.
    if (min == lastMin_ && max == lastMax_) return;
    lastMin_ = min;
    lastMax_ = max;
    Vector3 d = max - min;
    Vector3 s = r_->WorldBounds().Size();
    tx->Position((min + max) * 0.5f);
    // Markers 4 apart and a box 2 wide give a factor of 2, so a local scale of 1.5 becomes 3. The
    // absolute value lets the markers be swapped without mirroring the object, and an axis on
    // which the box is flat keeps its scale.
    Vector3 factor{DivideOr(std::fabs(d.x), s.x, 1.0f), DivideOr(std::fabs(d.y), s.y, 1.0f),
                   DivideOr(std::fabs(d.z), s.z, 1.0f)};
    tx->LocalScale(Vector3::Scale(tx->LocalScale(), factor));
}

// --- ResizeBasedOnAspectRatio ---------------------------------------------------------

void ResizeBasedOnAspectRatio::OnFirstFrame() {
    // Every later frame scales from this value; starting from the current scale instead would
    // compound the factor each frame.
    original_ = GetTransform().LocalScale();
    // A zero height yields 0, which the checks here and in OnUpdate reject. `targetAspect` is read
    // only here, so later changes have no effect.
    target_ = targetAspect.y == 0.0f ? 0.0f : targetAspect.x / targetAspect.y;
    // Written as !(x > 0) so that NaN is rejected too, since NaN > 0 is false.
    if (!(target_ > 0.0f) || !std::isfinite(target_))
        engine::Log::Error("Resize Based On Aspect Ratio on " + Owner().Name() +
                           " needs a positive targetAspect width and height: it leaves the scale alone");
}

void ResizeBasedOnAspectRatio::OnUpdate() {
    if (!(target_ > 0.0f) || !std::isfinite(target_)) return;
    float screenAspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // A 16:9 screen against a 4:3 target gives 1.333. An axis with `effect` 1 then gets 1.333
    // times its original scale, with 0.5 1.167 times, and with 0 it stays.
    current = screenAspect / target_;
    GetTransform().LocalScale({engine::math::Lerp(original_.x, original_.x * current, effect.x),
                               engine::math::Lerp(original_.y, original_.y * current, effect.y),
                               engine::math::Lerp(original_.z, original_.z * current, effect.z)});
}

// --- NoOffsetsOnRect ------------------------------------------------------------------

void NoOffsetsOnRect::OnCreate() {
    rt_ = Owner().GetRectangleTransform();
    if (!rt_)
        engine::Log::Error("No Offsets On Rect on " + Owner().Name() +
                           " needs a rectangle transform: it does nothing");
}

void NoOffsetsOnRect::OnUpdate() {
    if (!rt_) return;
    if (enableMove) {
        // Must be read before the offsets are zeroed below. On later frames it is 0 unless set
        // again, so the anchors don't drift. An offset of (96, 54) on 1920 × 1080 moves both by
        // (0.05, 0.05).
        engine::Vector2 offset = rt_->OffsetMin();
        engine::Vector2 move{offset.x / static_cast<float>(engine::Screen::Width()),
                             offset.y / static_cast<float>(engine::Screen::Height())};
        rt_->AnchorMin(rt_->AnchorMin() + move);
        rt_->AnchorMax(rt_->AnchorMax() + move);
    }
    rt_->OffsetMin({0.0f, 0.0f});
    rt_->OffsetMax({0.0f, 0.0f});
}

// --- RelativeOffset -------------------------------------------------------------------

void RelativeOffset::OnCreate() {
    VelmoraBehaviour::OnCreate();
    if (!rt)
        engine::Log::Error("Relative Offset on " + Owner().Name() + " needs a rectangle transform: it does nothing");
}

// Recomputes the offsets each frame, so they follow a resize. In a parent of 400 × 200, a
// `minOffset` of (0.1, 0.1) gives (40, 20) and a `maxOffset` of (-0.1, -0.1) gives (-40, -20).
void RelativeOffset::OnUpdate() {
    if (!rt) return;
    float width = static_cast<float>(engine::Screen::Width()), height = static_cast<float>(engine::Screen::Height());
    // The screen size stays in use without a parent or when the parent has no rectangle transform.
    if (engine::Transform* parent = rt->Parent())
        if (engine::RectangleTransform* parentRect = parent->Owner().GetRectangleTransform()) {
            engine::Rect rect = parentRect->GetRect();
            width = rect.width;
            height = rect.height;
        }
    rt->OffsetMin({width * minOffset.x, height * minOffset.y});
    rt->OffsetMax({width * maxOffset.x, height * maxOffset.y});
}

// --- FramingRenderer ------------------------------------------------------------------

void FramingRenderer::OnFirstFrame() { tx_ = &GetTransform(); }

void FramingRenderer::OnUpdate() {
    if (!target || !tx_) return;
    engine::Bounds box = target->WorldBounds();
    Vector3 size = box.Max() - box.Min();
    Vector3 offset = offsetLocalToTarget ? target->GetTransform().TransformDirection(positionOffset) : positionOffset;
    // Placed before the size check, so the frame follows a moving target even while its size stays
    // the same.
    tx_->Position(box.center + offset);
    if (size == lastSize_) return;
    lastSize_ = size;
    Vector3 framed = size + frameSize;
    if (engine::Transform* parent = tx_->Parent()) {
        Vector3 ps = parent->WorldScale();
        // A target 2 wide with a margin of 0.5, under a parent scaled by 2, gets 2.5 ÷ 2 = 1.25.
        tx_->LocalScale({DivideOr(framed.x, ps.x, 1.0f), DivideOr(framed.y, ps.y, 1.0f), DivideOr(framed.z, ps.z, 1.0f)});
    } else {
        tx_->LocalScale(tx_->InverseTransformDirection(framed));
    }
}

// --- registration ---------------------------------------------------------------------

void RegisterLayoutComponentTypes() {
    using engine::Access;
    using engine::ReflectComponent;
    using engine::Script;
    // The quoted names are independent of the members' names: `tx_` is registered as "tx". Naming
    // private fields here takes a friend declaration, as in FramingRenderer.
    ReflectComponent<FaceCamera>("FaceCamera")
        .Base<Script>()
        .Field("backwards", &FaceCamera::backwards)
        .Field("tx", &FaceCamera::tx_, Access::NonPublic);
    ReflectComponent<LookAt>("LookAt").Base<Script>().Field("target", &LookAt::target);
    using FDM = FaceDirectionOfMovement;
    // OnFirstFrame does not set `lastPosition_`, so a value supplied through this field is where
    // the first movement is measured from.
    ReflectComponent<FDM>("FaceDirectionOfMovement")
        .Base<Script>()
        .Field("lastPosition", &FDM::lastPosition_, Access::NonPublic)
        .Field("tx", &FDM::tx_, Access::NonPublic)
        .Field("forward", &FDM::forward)
        .Field("arrowSize", &FDM::arrowSize)
        .Field("backwards", &FDM::backwards);
    using MIO = MaintainIdentityOrientation;
    ReflectComponent<MIO>("MaintainIdentityOrientation")
        .Base<VelmoraBehaviour>()
        .Field("inUpdate", &MIO::inUpdate)
        .Field("inLateUpdate", &MIO::inLateUpdate)
        .Field("maintainStartRot", &MIO::maintainStartRot)
        .Field("maintainSpecific", &MIO::maintainSpecific)
        .Field("targetRotation", &MIO::targetRotation)
        .Field("rot", &MIO::rot_, Access::NonPublic);
    using MRP = MaintainRelativePosition;
    ReflectComponent<MRP>("MaintainRelativePosition")
        .Base<VelmoraBehaviour>()
        .Field("toTarget", &MRP::toTarget)
        .Field("position", &MRP::position)
        .Field("inUpdate", &MRP::inUpdate)
        .Field("inLateUpdate", &MRP::inLateUpdate);
    using ASP = AnchorToScreenPoint;
    ReflectComponent<ASP>("AnchorToScreenPoint")
        .Base<Script>()
        .Field("ofCamera", &ASP::ofCamera)
        .Field("position", &ASP::position)
        .Field("lateUpdateInsteadOfUpdate", &ASP::lateUpdateInsteadOfUpdate)
        .Field("disregardZ", &ASP::disregardZ)
        .Field("tx", &ASP::tx_, Access::NonPublic);
    ReflectComponent<ConformToBounds>("ConformToBounds")
        .Base<VelmoraBehaviour>()
        .Field("minBounds", &ConformToBounds::minBounds)
        .Field("maxBounds", &ConformToBounds::maxBounds)
        .Field("lastMin", &ConformToBounds::lastMin_, Access::NonPublic)
        .Field("lastMax", &ConformToBounds::lastMax_, Access::NonPublic)
        .Field("r", &ConformToBounds::r_, Access::NonPublic);
    using RAR = ResizeBasedOnAspectRatio;
    // OnFirstFrame recomputes `original_` and `target_`, so values supplied for them are replaced
    // there.
    ReflectComponent<RAR>("ResizeBasedOnAspectRatio")
        .Base<Script>()
        .Field("targetAspect", &RAR::targetAspect)
        .Field("effect", &RAR::effect)
        .Field("original", &RAR::original_, Access::NonPublic)
        .Field("target", &RAR::target_, Access::NonPublic)
        .Field("current", &RAR::current);
    ReflectComponent<NoOffsetsOnRect>("NoOffsetsOnRect")
        .Base<Script>()
        .Field("rt", &NoOffsetsOnRect::rt_, Access::NonPublic)
        .Field("enableMove", &NoOffsetsOnRect::enableMove);
    ReflectComponent<RelativeOffset>("RelativeOffset")
        .Base<VelmoraBehaviour>()
        .Field("minOffset", &RelativeOffset::minOffset)
        .Field("maxOffset", &RelativeOffset::maxOffset);
    using FR = FramingRenderer;
    // A supplied `lastSize` equal to the target's size skips the first rescale.
    ReflectComponent<FR>("FramingRenderer")
        .Base<Script>()
        .Field("target", &FR::target)
        .Field("positionOffset", &FR::positionOffset)
        .Field("offsetLocalToTarget", &FR::offsetLocalToTarget)
        .Field("frameSize", &FR::frameSize)
        .Field("tx", &FR::tx_, Access::NonPublic)
        .Field("tartx", &FR::tartx_, Access::NonPublic)
        .Field("lastSize", &FR::lastSize_, Access::NonPublic);
}

}  // namespace velmora
