/*
 * Hook overrides append lines such as "a.Update" to one process-wide list, so the notes of several
 * components interleave in the order their hooks ran and a test can compare the whole sequence.
 */
#pragma once
// A component that writes every life-cycle hook it receives into a shared journal.

#include <string>
#include <vector>

#include "engine/core/script.h"
#include "engine/core/scene_object.h"

namespace engine::testing {

// The static outlives each test, so notes from earlier tests stay until someone clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Script {
public:
    std::string label = "R";
    // Silences only the three hooks guarded below; Create, Enable, FirstFrame, Disable and Destroy
    // are noted regardless.
    bool recordFrames = true;

    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
    static void Register() {
        ReflectComponent<Recorder>("Recorder").Base<Script>().Field("label", &Recorder::label).Field("recordFrames", &Recorder::recordFrames);
    }

protected:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnPhysicsStep() override {
        if (recordFrames) Note("Physics");
    }
    void OnUpdate() override {
        if (recordFrames) Note("Update");
    }
    void OnAfterFrame() override {
        if (recordFrames) Note("AfterFrame");
    }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
};

}  // namespace engine::testing
