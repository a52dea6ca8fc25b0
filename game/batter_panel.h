#pragma once
// One row of the scoreboard: a batter's name, how they were dismissed, runs, balls
// faced, strike rate, fours, sixes and the fall of wicket. The counts are set
// through the properties, which refresh their texts.

#include <cstdint>
#include <string>

#include "core/velmora.h"
#include "engine/core/scene_object.h"
#include "engine/core/ref_traits.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace cricket {

// `value` with `decimals` decimals, "." as the decimal point and "," between
// thousands: FormatNumber(1234.5f, 1) is "1,234.5".
std::string FormatNumber(float value, int decimals);

class BatterPanel : public velmora::VelmoraBehaviour {
public:
    engine::Ref<engine::Text> tName;
    engine::Ref<engine::Text> tOutReason;  // empty while not out
    engine::Ref<engine::Text> tRuns;
    engine::Ref<engine::Text> tBalls;  // "(n)"
    engine::Ref<engine::Text> tSR;     // strike rate, two decimals
    engine::Ref<engine::Text> tFours;
    engine::Ref<engine::Text> tSixes;
    engine::Ref<engine::Text> tFOW;  // the side's total when the batter was out
    engine::Ref<engine::Image> colorThisToShowOutStatus;  // tinted in or out
    engine::Ref<engine::SceneObject> enableToHighlight;      // shown while highlighted

    int32_t Runs() const { return iRuns; }
    // Stores the runs, shows them and, once a ball was faced, the strike rate.
    void Runs(int32_t value);
    int32_t Balls() const { return iBalls; }
    // Stores the balls faced, shows "(n)" and, for n > 0, the strike rate.
    void Balls(int32_t value);
    int32_t Fours() const { return iFours; }
    void Fours(int32_t value);
    int32_t Sixes() const { return iSixes; }
    void Sixes(int32_t value);
    // Shows the fall of wicket (not stored).
    void FallOfWicket(int32_t value);
    // Every count to 0, strike rate "0", no out reason.
    void Reset();

    // Runs per 100 balls with two decimals and "," between thousands: "150.00".
    static std::string StrikeRateText(int32_t runs, int32_t balls);

private:
    friend void RegisterBatterPanelType();
    void ShowStrikeRate();

    int32_t iRuns = 0;
    int32_t iBalls = 0;
    int32_t iFours = 0;
    int32_t iSixes = 0;
};

void RegisterBatterPanelType();

}  // namespace cricket
