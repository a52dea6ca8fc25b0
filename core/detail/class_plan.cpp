/*
 * Works out from the registry how a class is written and read, and caches the answer per thread.
 * LookUpPlan compares the registry's version with the one its cache was built for and starts an
 * empty cache when they differ. If a RunningScope is alive, the old plans are set aside instead of
 * freed, so references already handed out stay good until the outermost scope ends.
 */
#include "core/detail/class_plan.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/detail/cbor.h"
#include "engine/core/object.h"

namespace velmora::detail {

namespace {

using engine::Type;
using engine::TypeKind;

// Both hooks must be set; with one missing the type is still marked, but is handled field by
// field.
const CustomSerializationAttribute* CustomOf(const Type& type) {
    const auto* custom = type.Annotation<CustomSerializationAttribute>(false);
    return custom != nullptr && custom->write != nullptr && custom->read != nullptr ? custom : nullptr;
}

// Applied to written and readable fields alike, so a field that is not written is not accepted
// from input either.
bool IsWrittenField(const engine::Field& field) {
    return !field.IsStatic() && !field.IsReadOnly() && !field.Has<NonSerializedAttribute>();
}

ClassPlan MakePlan(const Type& type) {
    ClassPlan plan;
    // Engine objects (scene objects, components, assets) belong to the world and are never
    // created or written by the serialiser, whatever their marks.
    plan.marked = !type.IsAssignableTo(engine::TypeOf<engine::Object>()) &&
                  (type.Has<SerializableAttribute>(false) || type.Has<CustomSerializationAttribute>(false));
    plan.custom = CustomOf(type);
    if (!plan.marked || plan.custom != nullptr) return plan;
    for (const engine::Field& field : type.Fields()) {
        if (!IsWrittenField(field)) continue;
        const bool taken = std::any_of(plan.fields.begin(), plan.fields.end(),
                                       [&](const WrittenField& w) { return w.field->Name() == field.Name(); });
        // The size before the push is the index the repeated field is about to get: for names a,
        // b, a it is 2.
        if (taken && plan.duplicate == SIZE_MAX) plan.duplicate = plan.fields.size();
        plan.fields.push_back({&field, &field.DeclaringType() == &type, TextItem(field.Name())});
    }
    // Indices are sorted instead of the fields, which must stay in declaration order. Equal names
    // end up side by side, so comparing with the last readable entry is enough to skip repeats.
    std::vector<std::uint32_t> byName(plan.fields.size());
    for (std::uint32_t i = 0; i < byName.size(); ++i) byName[i] = i;
    std::stable_sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
        return plan.fields[a].field->Name() < plan.fields[b].field->Name();
    });
    for (std::uint32_t index : byName) {
        const std::string& name = plan.fields[index].field->Name();
        if (!plan.readable.empty() && plan.readable.back().name == name) continue;
        const engine::Field* found = type.FindField(name);
        if (found != nullptr && IsWrittenField(*found)) {
            plan.readable.push_back({found->Name(), found, &found->DeclaringType() == &type});
        }
    }
    // Runs only once readable is complete, since readAs points into it and a later push_back could
    // move its elements. Moving the plan keeps these pointers valid; copying it would leave them
    // aimed at the source's list.
    for (const WrittenField& written : plan.fields) {
        auto at = std::lower_bound(plan.readable.begin(), plan.readable.end(), written.field->Name(),
                                   [](const ReadField& f, const std::string& name) { return f.name < name; });
        plan.readAs.push_back(at != plan.readable.end() && at->name == written.field->Name() ? &*at : nullptr);
    }
    return plan;
}

// The plans of this thread for the current registration state. Plans made before a change
// of registrations stay alive until no reading or writing that may hold them is running.
struct PlanStore {
    using Plans = std::unordered_map<const Type*, ClassPlan>;
    std::uint64_t version = 0;
    Plans plans;
    std::vector<Plans> retired;
    int running = 0;
};

PlanStore& Store() {
    thread_local PlanStore store;
    return store;
}

}  // namespace

const ClassPlan& LookUpPlan(const Type& type) {
    PlanStore& store = Store();
    const std::uint64_t now = engine::Registry::MembersVersion();
    if (now != store.version) {
        // Moving the map leaves its elements where they are, so plans in use keep their addresses.
        if (store.running > 0) store.retired.push_back(std::move(store.plans));
        store.plans.clear();
        store.version = now;
    }
    auto found = store.plans.find(&type);
    // References to elements of an unordered_map survive later insertions, so one plan can be held
    // while others are added.
    if (found == store.plans.end()) found = store.plans.emplace(&type, MakePlan(type)).first;
    return found->second;
}

RunningScope::RunningScope() { ++Store().running; }

// Scopes may nest; only the last one to end frees the retired plans. The count is per thread, so a
// scope must end on the thread it began on.
RunningScope::~RunningScope() {
    PlanStore& store = Store();
    if (--store.running == 0) store.retired.clear();
}

}  // namespace velmora::detail
