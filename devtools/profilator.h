#pragma once
// Timing of named sections of code, shown as a table in the developer GUI.
//
//   { Profilator scope("physics"); StepPhysics(); }   // measured until the scope ends
//   Profilator::ShowAll();                            // in an OnGui hook
//
// A Profilator measures from its construction to its disposal (Dispose, or the end of
// its scope) and folds the result into the class-wide statistics of its name.
// Measurements may nest or overlap: each keeps its own start values. Main thread only.

#include <chrono>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace velmora {

class Profilator {
public:
    // The statistics of one name; durations in seconds, frame spans in frames.
    struct p {
        float least = std::numeric_limits<float>::infinity();  // shortest duration
        float last = 0.0f;                                     // duration of the last run
        float total = 0.0f;                                    // sum of all durations
        float most = 0.0f;                                     // longest duration
        int count = 0;                                         // runs
        int frames = 0;                                        // sum of the runs' frame spans
        int framesLast = 0;                                    // frame span of the last run
        double lastSW = 0.0;                                   // last run by the stopwatch
    };

    // Statistics per name, in name order.
    static inline std::map<std::string, p> profiles;

    // The real-time clock the durations are read from: seconds since program start-up.
    // Replaceable (tests put a manual clock here); never null.
    using Clock = double (*)();
    static double SecondsSinceStartup();
    static inline Clock clock = &SecondsSinceStartup;

    // Starts measuring the section `name` (the stopwatch, the clock and the frame counter).
    explicit Profilator(std::string name);
    // Disposes of a measurement that has not been disposed of.
    ~Profilator();
    Profilator(const Profilator&) = delete;
    Profilator& operator=(const Profilator&) = delete;

    // Ends the measurement and folds it into profiles[name]; later calls do nothing.
    void Dispose();

    // Draws the table (a header, then one row per name with a "Remove" button); for the
    // GUI pass. A pressed button removes its row once the table is drawn.
    static void ShowAll();
    // The table's text as ShowAll draws it: the header, then one row of cells per name;
    // durations in fixed notation to 7 places without trailing zeros, so that they fit
    // their 70-pixel cells ("0.5", "0.0000018").
    static std::vector<std::vector<std::string>> Table();

private:
    std::chrono::steady_clock::time_point stopwatch;
    std::string name;
    float start = 0.0f, end = 0.0f;  // clock readings, seconds
    int startFrame = 0, endFrame = 0;
    bool disposed_ = false;
};

}  // namespace velmora
