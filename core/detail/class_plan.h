#pragma once
// What the registry says about a class, as the object serialiser needs it, worked out once per
// registration state and kept per thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/serialization_attributes.h"
#include "engine/reflect/registry.h"

namespace velmora::detail {

// One written field: its name as a CBOR text item and where its value is.
struct WrittenField {
    const engine::Field* field = nullptr;
    bool own = false;  // declared by the class itself: no base adjustment needed
    std::string key;
};

// A field that reading accepts under a name: what FindField gives for it.
struct ReadField {
    std::string_view name;
    const engine::Field* field = nullptr;
    bool own = false;
};

// Everything the serialiser asks of a class, worked out once per registration state instead
// of once per object: the marks, the custom hooks, the written fields in declaration order
// (the order their values are written in), and the fields reading finds by name.
struct ClassPlan {
    bool marked = false;
    const CustomSerializationAttribute* custom = nullptr;
    std::vector<WrittenField> fields;
    std::size_t duplicate = SIZE_MAX;  // index of the first field whose name is taken
    std::vector<ReadField> readable;   // by name
    std::vector<const ReadField*> readAs;  // for each written field, the one read under its name
};

// The plan of `type` for the current registration state, made on first use. It stays valid
// while a RunningScope is alive, even when registrations change meanwhile.
const ClassPlan& LookUpPlan(const engine::Type& type);

// Whether the class `type` is marked serialisable (and is no engine object).
inline bool IsMarked(const engine::Type& type) { return LookUpPlan(type).marked; }

// Marks a reading or writing as running for its lifetime: plans it holds are not freed.
class RunningScope {
public:
    RunningScope();
    ~RunningScope();
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

// The plan of the class met last, remembered, since objects of one class often come in a row.
class PlanMemo {
public:
    void Forget() { type_ = nullptr; }
    const ClassPlan& Of(const engine::Type& type) {
        if (&type != type_) {
            plan_ = &LookUpPlan(type);
            type_ = &type;
        }
        return *plan_;
    }

private:
    const engine::Type* type_ = nullptr;
    const ClassPlan* plan_ = nullptr;
};

}  // namespace velmora::detail
