/*
 * Times named sections of code and reports the results as a table. Constructing a Profilator
 * records a stopwatch point, a clock reading and a frame number; Dispose reads the clock and frame
 * number again and folds the differences into the static map shared by the instances. Table turns
 * that map into text cells, and ShowAll draws those cells and erases an entry when its button was
 * pressed. A section shows up only after its first disposal, because the constructor leaves the
 * map alone.
 */
#include "devtools/profilator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "devtools/gui_utils.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"

namespace velmora {
namespace {

constexpr float kNameWidth = 150.0f;
constexpr float kCellWidth = 70.0f;

// Taken during static initialisation, so that the clock counts from program start-up.
const std::chrono::steady_clock::time_point kStartUp = std::chrono::steady_clock::now();

// With no current world the count reads 0, so a section timed entirely without one has a frame
// span of 0.
int FrameCounter() {
    const engine::World* world = engine::World::TryCurrent();
    return world ? static_cast<int>(world->FrameCount()) : 0;
}

// The decimal text of a duration: fixed notation to 7 places, trailing zeros dropped
// ("0.5", "3", "0.0000018"), so that it fits its cell; exponent notation only at 10^6
// seconds and above.
std::string DecimalText(double value) {
    char buffer[64];
    // NaN and infinity fail this comparison too, so they take the general form, which writes them
    // as words.
    const bool fixed = std::abs(value) < 1e6;
    auto [end, ec] = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 7)
                           : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "?";
    std::string text(buffer, end);
    // For example 0.5 is written as "0.5000000" and cut to "0.5"; 3 becomes "3." after the zeros
    // go, and then loses its point as well.
    if (fixed && text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.00000001 rounds to "-0.0000000" and is trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

double Profilator::SecondsSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStartUp).count();
}

Profilator::Profilator(std::string name)
    : stopwatch(std::chrono::steady_clock::now()),
      name(std::move(name)),
      start(static_cast<float>(clock())),
      startFrame(FrameCounter()) {}

Profilator::~Profilator() { Dispose(); }

void Profilator::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    end = static_cast<float>(clock());
    endFrame = FrameCounter();
    // A new name gets a default entry here. Its least starts at infinity and its most at 0, so the
    // first run replaces the least without a special case. Runs of 0.5 and then 0.25 leave least
    // 0.25, most 0.5, total 0.75 and count 2.
    p& entry = profiles[name];
    entry.last = end - start;
    entry.least = std::min(entry.least, entry.last);
    entry.most = std::max(entry.most, entry.last);
    entry.count += 1;
    entry.total += entry.last;
    entry.frames += endFrame - startFrame;
    entry.framesLast = endFrame - startFrame;
    // Reads steady_clock directly, so this value stays real time even when `clock` has been
    // replaced.
    entry.lastSW = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopwatch).count();
}

std::vector<std::vector<std::string>> Profilator::Table() {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Name", "Last S", "Average S", "Most S", "Least S", "Last F", "Average F", "SW Last S", "Count"});
    for (const auto& [key, s] : profiles) {
        // An entry is only made by a run, so count is at least 1.
        const int runs = std::max(s.count, 1);
        // The frame average is an integer division: 7 frames over 2 runs show as 3.
        rows.push_back({key, DecimalText(s.last), DecimalText(s.total / static_cast<float>(runs)),
                        DecimalText(s.most), DecimalText(s.least), std::to_string(s.framesLast),
                        std::to_string(s.frames / runs), DecimalText(s.lastSW), std::to_string(s.count)});
    }
    return rows;
}

void Profilator::ShowAll() {
    const std::vector<std::vector<std::string>> rows = Table();
    auto cells = [](const std::vector<std::string>& row) {
        for (size_t i = 0; i < row.size(); ++i)
            engine::gui::Label(row[i], {engine::gui::Width(i == 0 ? kNameWidth : kCellWidth)});
    };
    {
        GUIUtils::Horizontal header;
        cells(rows.front());
    }
    std::optional<std::string> marked;
    // Row 0 is the header, which Table adds even when there are no profiles.
    for (size_t r = 1; r < rows.size(); ++r) {
        GUIUtils::Horizontal row;
        cells(rows[r]);
        engine::gui::FlexibleSpace();
        if (engine::gui::Button("Remove", {engine::gui::ExpandWidth(false)})) marked = rows[r].front();
    }
    if (marked) profiles.erase(*marked);
}

}  // namespace velmora
