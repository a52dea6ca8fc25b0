#pragma once
// Debug lines that stay: segments registered here are drawn as one-frame debug lines
// every frame, until they are unregistered or cleared. A scene object "Line Drawer" in
// the current scene does the drawing; it is made on the first registration and goes
// with its scene, taking the segments registered before it with it.

#include <memory>
#include <vector>

#include "engine/core/script.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace velmora {

class PersistentDebugLine : public engine::Script {
public:
    // One registered segment; its identity (the record, not its value) is what
    // UnregisterLine looks for.
    struct Segment {
        engine::Vector3 from;  // world position
        engine::Vector3 to;
        engine::Color color;
        Segment(const engine::Vector3& f, const engine::Vector3& t, const engine::Color& c) : from(f), to(t), color(c) {}
    };
    using SegmentHandle = std::shared_ptr<Segment>;

    // Makes sure the drawer exists, appends a new segment and answers it. Without a world
    // the segment is answered unregistered, with an error on the log.
    static SegmentHandle RegisterLine(const engine::Vector3& from, const engine::Vector3& to,
                                      const engine::Color& color = engine::Color::White());
    // Removes each given segment (by identity); segments not registered are ignored.
    static void UnregisterLine(const std::vector<SegmentHandle>& lines);
    // Registers six edges of `b` and answers them: from the minimum corner to its three
    // neighbours (+x, +y, +z), then from the maximum corner to its three (-x, -y, -z).
    static std::vector<SegmentHandle> RegisterBounds(const engine::Bounds& b,
                                                     const engine::Color& c = engine::Color::White());
    // Registers an arrow of 13 segments (the shaft, then 12 cap lines from `to`); only
    // Clear removes them. The cap is 0.2 * length^2 long, 15 degrees off the reversed shaft.
    static void RegisterArrow(const engine::Vector3& from, const engine::Vector3& to,
                              const engine::Color& color = engine::Color::White());
    // Forgets every segment.
    static void Clear();

    // The registered segments, in registration order.
    static const std::vector<SegmentHandle>& Segments() { return segments; }
    // The live drawer, or nullptr.
    static PersistentDebugLine* Drawer();

protected:
    // Empties the segments; a drawer made other than by registration (a scene file) is
    // adopted as the drawer when there is none.
    void OnCreate() override;
    // The drawer draws every segment for this frame.
    void OnUpdate() override;

private:
    static void EnsureInstance();

    static inline std::vector<SegmentHandle> segments;
    static inline engine::Ref<PersistentDebugLine> instance;
    static inline engine::Color arrowColor = engine::Color::White();
};

}  // namespace velmora
