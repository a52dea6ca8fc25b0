#pragma once
// Named input controls over the platform's raw input. A control bundles key codes and
// named input axes; controls are grouped into named sets (one per player or screen).
// Game code asks for a control by (set, control) and reads an axis value, a smoothed
// axis value, a once-per-press edge or key states; whole sets, single controls or one
// direction of a control can be switched off at run time.
//
// One CustomInput lives in the first scene and is kept across scene loads. Before its
// first frame it registers its sets in the class-wide registry `control`, which is
// never emptied: every static query looks the control up there, and an unknown set or
// control name raises engine::KeyNotFound (nothing changes then). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/script.h"
#include "engine/input/key_code.h"
#include "engine/math/vector3.h"
#include "core/annotations.h"
#include "ui/control_link.h"
#include "ui/translator.h"

namespace velmora {

class CustomInput : public engine::Component {
public:
    // One named control; `name` (from InspectorHelper) is the control's name.
    class Control : public InspectorHelper {
    public:
        enum class AxisType : int32_t {
            Axis = 0,  // the named axes are read as well as the keys
            Keys = 1,  // only the keys are read
        };

        bool nameLocked = false;  // editing flag; not read at run time
        AxisType type = AxisType::Axis;
        Translatable visName;      // display name for option screens; not read here
        Translatable description;  // description for option screens; not read here
        std::vector<std::string> axes;              // names of the platform's input axes
        std::vector<engine::KeyCode> positiveKeys;  // push to +1; the keys of every key query
        std::vector<engine::KeyCode> negativeKeys;  // push to -1
        float gravity = 2.0f;        // units per second towards a smaller magnitude
        float acceleration = 4.0f;   // units per second towards a larger magnitude
        float axisSensitivity = 1.0f;  // kept with the control; not read
        float deadZone = 0.0f;       // smoothed magnitudes at or below it read as 0
        bool inverted = false;       // negate the raw value

        // An inactive control reads 0, false or empty everywhere.
        void SetActive(bool active);
        // Blocks one direction (+1 or -1) of the control; 0 blocks nothing.
        void DisableDirection(int32_t active);
        bool IsActive() const { return active_; }
        int32_t DisabledDirection() const { return disabledDirection_; }

        // The unsmoothed value: +1 for a held positive key, -1 for a held negative key
        // (which wins), replaced by the last non-zero named axis when `type` is Axis;
        // negated when `inverted`; 0 in the blocked direction. A 0 re-arms the edge.
        float GetAxisRaw();
        // The raw value smoothed over real time at `acceleration` / `gravity` units per
        // second; 0 within the dead zone and in the blocked direction.
        float GetAxis();
        // +1 or -1 in the frame the raw value leaves 0 (to every caller in that frame),
        // 0 otherwise, until a zero reading re-arms it.
        float GetAxisEdge();
        // Any positive key held / went down this frame / went up this frame.
        bool Any() const;
        bool AnyDown() const;
        bool AnyUp() const;
        // Every positive key held (true without positive keys).
        bool All() const;
        // Indices into positiveKeys of the keys held / gone down / gone up, ascending.
        std::vector<int32_t> Which() const;
        std::vector<int32_t> WhichDown() const;
        std::vector<int32_t> WhichUp() const;

    private:
        friend void RegisterCustomInputTypes();
        // Key queries read nothing while inactive or while the positive direction is blocked.
        bool KeysReadable() const { return active_ && disabledDirection_ != 1; }
        template <class Pred>
        std::vector<int32_t> Indices(Pred pred) const;

        bool active_ = true;
        int32_t disabledDirection_ = 0;
        int32_t axisFireFrame_ = 0;  // frame in which the edge last fired
        bool axisReset_ = true;      // the raw value was 0 since the edge last fired
        float lastAxisTime_ = 0.0f;  // real time of the last smoothing step; 0 = never
        float lastAxisValue_ = 0.0f;
    };

    // A named group of controls; `name` (from InspectorHelper) is the set's name.
    class Set : public InspectorHelper {
    public:
        Set();

        bool nameLocked = false;  // editing flag; not read at run time
        std::vector<std::shared_ptr<Control>> controls;

        // Rebuilds the name lookup from `controls` in order; a repeated name is skipped
        // with an information line (the first control of a name wins), as is an empty entry.
        void SetUpDictionary();
        // The control registered under `name`; KeyNotFound when there is none.
        Control& operator[](const std::string& name) const;
        // The same, shared.
        std::shared_ptr<Control> Find(const std::string& name) const;

    private:
        std::map<std::string, std::shared_ptr<Control>> dictionary_;
    };

    CustomInput();

    // The sets this component registers (by default one default set).
    std::vector<std::shared_ptr<Set>> controlSets;
    // Axis names offered when editing `axes`; not read at run time.
    std::vector<std::string> knownAxes;

    // The registry: set name -> set. Filled by the first CustomInput; entries are only added.
    static inline std::map<std::string, std::shared_ptr<Set>> control;

    // --- queries (KeyNotFound for an unregistered set or control name) --------------
    static float GetAxisRaw(const ControlLink& link);
    static float GetAxisRaw(const std::string& set, const std::string& axis);
    static float GetAxis(const ControlLink& link);
    static float GetAxis(const std::string& set, const std::string& axis);
    static float GetAxisEdge(const ControlLink& link);
    static float GetAxisEdge(const std::string& set, const std::string& axis);
    static bool GetKey(const ControlLink& link);
    static bool GetKey(const std::string& set, const std::string& keys);
    static bool GetKeyDown(const ControlLink& link);
    static bool GetKeyDown(const std::string& set, const std::string& keys);
    static bool GetKeyUp(const ControlLink& link);
    static bool GetKeyUp(const std::string& set, const std::string& keys);
    static bool AllKeys(const ControlLink& link);
    static bool AllKeys(const std::string& set, const std::string& keys);
    static std::vector<int32_t> WhichKeys(const ControlLink& link);
    static std::vector<int32_t> WhichKeys(const std::string& set, const std::string& keys);
    static std::vector<int32_t> WhichKeysDown(const ControlLink& link);
    static std::vector<int32_t> WhichKeysDown(const std::string& set, const std::string& keys);
    static std::vector<int32_t> WhichKeysUp(const ControlLink& link);
    static std::vector<int32_t> WhichKeysUp(const std::string& set, const std::string& keys);

    // --- management -------------------------------------------------------------------
    // The registered control, shared with the registry and the owning set.
    static Control& GetControl(const std::string& setName, const std::string& controlName);
    // Activates the control and unblocks both directions.
    static void EnableControl(const std::string& setName, const std::string& controlName);
    // Blocks direction `axisDirection` (+1 / -1); with 0 deactivates the control instead.
    static void DisableControl(const std::string& setName, const std::string& controlName, int32_t axisDirection = 0);
    // Sets the active flag of every control of the named set.
    static void SetControlSetActive(const std::string& set, bool active);

    // --- touches (index into this frame's touches; IndexOutOfRange when negative) ------
    // Touch `index` exists and is down (began, moved or stationary).
    static bool Touching(int32_t index = 0);
    // Touch `index` exists and began this frame.
    static bool Touched(int32_t index = 0);
    // Touch `index`'s position in pixels as (x, y, 0); (0, 0, 0) when it does not exist.
    static engine::Vector3 TouchPosition(int32_t index = 0);

protected:
    // Registers the sets (see the header comment), or, when another CustomInput is
    // already live, logs that and destroys this component's scene object.
    void OnFirstFrame() override;

private:
    friend void RegisterCustomInputTypes();
    static Set& FindSet(const std::string& setName);
    static Control& Find(const std::string& setName, const std::string& controlName);

    static inline engine::Ref<CustomInput> single_;
};

// Registers CustomInput, its sets and controls with the type registry.
void RegisterCustomInputTypes();

}  // namespace velmora
