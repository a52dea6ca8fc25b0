/*
 * Holds the scene's table of shots and finds the entry for an outcome. The table makes itself
 * known through `single` when it is created, and lookups go through that reference, using the
 * outcome's enum value as the position in hits.
 */
#include "game/hit_data.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"

namespace cricket {

HitData::HitData() = default;
HitData::~HitData() = default;

// If a second table is created, it takes the place of the first for later lookups.
void HitData::OnCreate() { single = this; }

Hit* HitData::HitForType(HitType type) {
    HitData* table = single.Get();
    if (!table) {
        engine::Log::Error("HitData.HitForType: there is no shot table in the scene");
        return nullptr;
    }
    const auto index = static_cast<int32_t>(type);
    // The sign is tested before the cast, because a negative index would become a huge unsigned
    // number.
    if (index < 0 || static_cast<size_t>(index) >= table->hits.size()) {
        engine::Log::Error("HitData on '" + table->Owner().Name() + "': no shot for " + NameOf(type) + " (" +
                           std::to_string(index) + "); the table has " + std::to_string(table->hits.size()) +
                           " entries");
        return nullptr;
    }
    // Points into the table's own storage, so it must not be kept across a change to hits.
    return &table->hits[static_cast<size_t>(index)];
}

void HitData::SimulateAll() {}

engine::Routine HitData::SimAll() {
    for (size_t i = 0; i < hits.size(); ++i) co_await engine::Seconds(0.2f);
}

const char* HitData::NameOf(HitType type) {
    switch (type) {
        case HitType::sixRightBack: return "sixRightBack";
        case HitType::sixLeftBack: return "sixLeftBack";
        case HitType::sixRightFront: return "sixRightFront";
        case HitType::sixLeftFront: return "sixLeftFront";
        case HitType::fourRightWall: return "fourRightWall";
        case HitType::fourLeftWall: return "fourLeftWall";
        case HitType::threeRight: return "threeRight";
        case HitType::threeLeft: return "threeLeft";
        case HitType::twoRightFielder: return "twoRightFielder";
        case HitType::twoLeftFielder: return "twoLeftFielder";
        case HitType::outLeft: return "outLeft";
        case HitType::outRight: return "outRight";
        case HitType::outRight2: return "outRight2";
        case HitType::outLeft2: return "outLeft2";
        case HitType::NONE: return "NONE";
    }
    // Reached only for a value outside the enum; the empty name matches none of the match's
    // scoring groups.
    return "";
}

}  // namespace cricket
