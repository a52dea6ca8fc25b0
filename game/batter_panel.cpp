/*
 * Keeps one batter's figures and writes them to text widgets. Each setter stores its number and
 * updates its own widget; Runs and Balls also refresh the strike rate, which is worked out from
 * the stored pair. FormatNumber turns that rate into grouped decimal text. Reset goes through the
 * same setters, then writes the texts they leave alone.
 */
#include "game/batter_panel.h"

#include <cmath>
#include <cstdio>

#include "core/serialization_attributes.h"

namespace cricket {

namespace {

// A widget that isn't there is skipped, so a panel may lack some of them.
void Show(const engine::Ref<engine::Text>& widget, const std::string& text) {
    if (engine::Text* t = widget.Get()) t->text = text;
}

}  // namespace

std::string FormatNumber(float value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    // The largest float has 39 whole digits; with sign, point and terminator that leaves room for
    // 22 decimals before snprintf cuts the text.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    std::string plain = buffer;
    std::string sign;
    if (!plain.empty() && plain.front() == '-') {
        sign = "-";
        plain.erase(0, 1);
    }
    const size_t point = plain.find('.');
    // With 0 decimals there is no point, and substr then takes the whole text.
    std::string whole = plain.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : plain.substr(point);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    // "-0.0" reads as "0.0".
    if (grouped.find_first_not_of("0,") == std::string::npos && fraction.find_first_not_of(".0") == std::string::npos)
        sign.clear();
    return sign + grouped + fraction;
}

// Runs per hundred balls: 50 off 40 gives "125.00". Zero balls would give "NaN" or "Infinity", so
// the setters call it only for a positive count.
std::string BatterPanel::StrikeRateText(int32_t runs, int32_t balls) {
    return FormatNumber(static_cast<float>(runs) / static_cast<float>(balls) * 100.0f, 2);
}

void BatterPanel::ShowStrikeRate() { Show(tSR, StrikeRateText(iRuns, iBalls)); }

// When both figures change, the rate shown between the two calls mixes the new runs with the old
// balls; the second call corrects it.
void BatterPanel::Runs(int32_t value) {
    iRuns = value;
    Show(tRuns, std::to_string(value));
    if (iBalls > 0) ShowStrikeRate();
}

void BatterPanel::Balls(int32_t value) {
    iBalls = value;
    Show(tBalls, "(" + std::to_string(value) + ")");
    if (value > 0) ShowStrikeRate();
}

void BatterPanel::Fours(int32_t value) {
    iFours = value;
    Show(tFours, std::to_string(value));
}

void BatterPanel::Sixes(int32_t value) {
    iSixes = value;
    Show(tSixes, std::to_string(value));
}

// Unlike the other figures, this one is only shown, not stored.
void BatterPanel::FallOfWicket(int32_t value) { Show(tFOW, std::to_string(value)); }

void BatterPanel::Reset() {
    Sixes(0);
    Fours(0);
    Balls(0);
    Runs(0);
    FallOfWicket(0);
    // Needed because the setters don't touch the rate once the ball count is 0, so the previous
    // batter's rate would stay on display.
    Show(tSR, "0");
    Show(tOutReason, "");
}

void RegisterBatterPanelType() {
    using B = BatterPanel;
    // Getter and setter share a name, so the casts below pick the overload for each side of a
    // property.
    engine::ReflectComponent<B>("BatterPanel")
        .Base<velmora::VelmoraBehaviour>()
        .Field("tName", &B::tName)
        .Field("tOutReason", &B::tOutReason)
        .Field("tRuns", &B::tRuns)
        .Field("tBalls", &B::tBalls)
        .Field("tSR", &B::tSR)
        .Field("tFours", &B::tFours)
        .Field("tSixes", &B::tSixes)
        .Field("tFOW", &B::tFOW)
        .Field("colorThisToShowOutStatus", &B::colorThisToShowOutStatus)
        .Field("enableToHighlight", &B::enableToHighlight)
        .Field("iRuns", &B::iRuns, engine::Access::NonPublic)
        .Field("iBalls", &B::iBalls, engine::Access::NonPublic)
        .Field("iFours", &B::iFours, engine::Access::NonPublic)
        .Field("iSixes", &B::iSixes, engine::Access::NonPublic)
        .Property("Runs", static_cast<int32_t (B::*)() const>(&B::Runs), static_cast<void (B::*)(int32_t)>(&B::Runs))
        .Property("Balls", static_cast<int32_t (B::*)() const>(&B::Balls),
                  static_cast<void (B::*)(int32_t)>(&B::Balls))
        .Property("Fours", static_cast<int32_t (B::*)() const>(&B::Fours),
                  static_cast<void (B::*)(int32_t)>(&B::Fours))
        .Property("Sixes", static_cast<int32_t (B::*)() const>(&B::Sixes),
                  static_cast<void (B::*)(int32_t)>(&B::Sixes))
        .Method("Reset", &B::Reset)
        .Method("FallOfWicket", &B::FallOfWicket);
}

}  // namespace cricket
