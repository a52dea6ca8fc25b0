#pragma once
// Keeps an interface rectangle defined by its anchors alone.

#include "engine/core/rectangle_transform.h"
#include "engine/core/script.h"

namespace velmora {

// Each frame, on an object with a rectangle transform: when `enableMove`, first moves
// both anchors by (lower offset x ÷ screen width, lower offset y ÷ screen height); then
// sets both offsets to (0, 0). On a plain transform it logs an error at creation and does nothing.
class NoOffsetsOnRect : public engine::Script {
public:
    bool enableMove = false;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    friend void RegisterLayoutComponentTypes();
    engine::Ref<engine::RectangleTransform> rt_;
};

}  // namespace velmora
