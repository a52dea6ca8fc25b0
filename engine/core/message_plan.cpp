#include "engine/core/detail/message_plan.h"

#include <memory>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/detail/method_cache.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type.h"

namespace engine::detail {

// One list of component types, and its plans by message id (null: not worked out yet).
struct ComponentShape {
    std::vector<const Type*> types;
    std::vector<std::unique_ptr<MessagePlan>> plans;
};

namespace {

struct TypesHash {
    size_t operator()(const std::vector<const Type*>& types) const {
        uint64_t h = types.size();
        for (const Type* t : types) h = (h ^ reinterpret_cast<uintptr_t>(t)) * 0x9e3779b97f4a7c15ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// The shapes met so far; forgotten whenever the registry's members change.
class ShapeTable {
public:
    ComponentShape& ShapeOf(const SceneObject& object, uint64_t membersVersion) {
        if (version_ != membersVersion) {
            shapes_.clear();
            version_ = membersVersion;
        }
        key_.clear();
        for (const auto& c : object.Components()) key_.push_back(&c->GetType());
        auto it = shapes_.find(key_);
        if (it == shapes_.end()) {
            auto shape = std::make_unique<ComponentShape>();
            shape->types = key_;
            it = shapes_.emplace(key_, std::move(shape)).first;
        }
        return *it->second;
    }

private:
    uint64_t version_ = ~uint64_t{0};
    std::vector<const Type*> key_;  // reused, so that finding a known shape allocates nothing
    std::unordered_map<std::vector<const Type*>, std::unique_ptr<ComponentShape>, TypesHash> shapes_;
};

ShapeTable& Shapes() {
    static ShapeTable table;
    return table;
}

[[gnu::noinline]] const MessagePlan& WorkOut(ComponentShape& shape, MessageName method) {
    auto plan = std::make_unique<MessagePlan>();
    for (size_t i = 0; i < shape.types.size(); ++i) {
        const Type& type = *shape.types[i];
        const TypeMethods& methods = MethodsNamed(type, method);
        if (methods.overloads.empty()) continue;
        MessagePlan::Receiver& r = plan->receivers.emplace_back();
        r.index = static_cast<uint32_t>(i);
        r.type = &type;
        r.methods = &methods;
        if (const Method* m = methods.noArgument) {
            r.plainCall = m->PlainCall();
            r.plainCallData = m->PlainCallData();
            r.declaredByBase = &m->DeclaringType() != &type;
        }
    }
    if (shape.plans.size() <= method.Id()) shape.plans.resize(method.Id() + 1);
    shape.plans[method.Id()] = std::move(plan);
    return *shape.plans[method.Id()];
}

}  // namespace

const MessagePlan& PlanOf(const SceneObject& object, MessageName method, uint64_t membersVersion, ShapeMark& mark) {
    if (!mark.shape || mark.componentsVersion != object.ComponentsVersion() || mark.membersVersion != membersVersion)
        [[unlikely]] {
        mark.shape = &Shapes().ShapeOf(object, membersVersion);
        mark.componentsVersion = object.ComponentsVersion();
        mark.membersVersion = membersVersion;
    }
    ComponentShape& shape = *mark.shape;
    if (method.Id() < shape.plans.size() && shape.plans[method.Id()]) [[likely]]
        return *shape.plans[method.Id()];
    return WorkOut(shape, method);
}

}  // namespace engine::detail
