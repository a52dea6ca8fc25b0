#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/detail/graph_reader.h"
#include "core/detail/object_document.h"
#include "engine/reflect/value.h"

// Reading the class table layout (see core/binary_serializer.h): [2, class table, object
// table]. What a class table entry means for a type is worked out on the first value read
// through it, and kept: a field name maps to the field of the reading type found by that
// name, a named value to the type its type name stands for.

namespace velmora::detail {

using engine::Type;
using Limits = SerializationLimits;

void GraphReader::ReadClassTableDocument() {
    if (At(0).arg != 3) Fail("an array of ", At(0).arg, " items where [layout, classes, objects] is expected");
    const std::uint32_t layout = FirstIn(0);
    if (!IsUnsignedInteger(layout) || At(layout).arg != kClassTableLayout) {
        Fail("not object data of layout ", kClassTableLayout);
    }
    const std::uint32_t table = After(layout);
    if (!IsArray(table)) Fail("no class table");
    const std::uint32_t objects = After(table);
    if (!IsArray(objects)) Fail("no object table");
    Charge(static_cast<std::size_t>(At(table).arg) * sizeof(ClassEntry));
    classes_.reserve(static_cast<std::size_t>(At(table).arg));
    ForEachElement(table, [&](std::size_t i, std::uint32_t entry) {
        at_.Start("class " + std::to_string(i));
        CheckClassEntry(entry);
    });
    objects_.reserve(static_cast<std::size_t>(At(objects).arg));
    ForEachElement(objects, [&](std::size_t i, std::uint32_t entry) {
        at_.Start("object " + std::to_string(i));
        if (!IsArray(entry) || At(entry).arg != 2) Fail("not an object entry");
        const std::uint32_t name = FirstIn(entry);
        if (!IsText(name)) Fail("no type name");
        AddObject(TextOf(name), After(name));
    });
}

// A class table entry: all field names (text), or all named values ([name, type name]).
void GraphReader::CheckClassEntry(std::uint32_t entry) {
    if (!IsArray(entry)) Fail("not a class entry");
    bool named = false;
    ForEachElement(entry, [&](std::size_t k, std::uint32_t item) {
        const bool pair = IsArray(item) && At(item).arg == 2 && IsText(FirstIn(item)) && IsText(After(FirstIn(item)));
        LocationScope at(at_, k);
        if (!pair && !IsText(item)) Fail("neither a field name nor a [name, type name] pair");
        if (k == 0) named = pair;
        if (pair != named) Fail("field names and named values in one class entry");
    });
    classes_.push_back({entry, named});
}

// The class table entry of the class value `j` of `type`, checked against the value.
GraphReader::ClassEntry& GraphReader::ClassOf(const Type& type, std::uint32_t j, bool named) {
    if (!IsArray(j) || At(j).arg == 0 || !IsUnsignedInteger(FirstIn(j))) Expected("a class value", type);
    const std::uint64_t number = At(FirstIn(j)).arg;
    if (number >= classes_.size()) Fail("class ", number, " of ", classes_.size());
    ClassEntry& entry = classes_[static_cast<std::size_t>(number)];
    const std::uint64_t count = At(entry.item).arg;
    if (At(j).arg - 1 != count) Fail("a value of ", At(j).arg - 1, " items for class ", number, " of ", count);
    if (count > 0 && entry.named != named) {
        if (named) Fail("class ", number, " holds field names where the named values of ", type.Name(), " are expected");
        Fail("class ", number, " holds named values where the fields of ", type.Name(), " are expected");
    }
    return entry;
}

// For each field name of `entry`, the field of `type` read under it. A mapping for another
// type (data that gives one class number to values of two types) is added after the others,
// never written over one: a value being read through the old one may hold it.
void GraphReader::MapFields(ClassEntry& entry, const ClassPlan& plan, const Type& type) {
    const auto n = static_cast<std::size_t>(At(entry.item).arg);
    Charge(n * sizeof(const ReadField*));
    const std::size_t first = fieldsOf_.size();
    fieldsOf_.resize(first + n);
    std::uint32_t item = FirstIn(entry.item);
    for (std::size_t k = 0; k < n; ++k, item = After(item)) {
        const std::string_view name = TextOf(item);
        // Usually the names are the type's, in its order.
        if (k < plan.readAs.size() && plan.readAs[k] != nullptr && plan.readAs[k]->name == name) {
            fieldsOf_[first + k] = plan.readAs[k];
            continue;
        }
        auto at = std::lower_bound(plan.readable.begin(), plan.readable.end(), name,
                                   [](const ReadField& f, std::string_view key) { return f.name < key; });
        if (at == plan.readable.end() || at->name != name) {
            const std::string text(name);
            LocationScope where(at_, text);
            Fail("type ", type.Name(), " has no serialized field '", text, "'");
        }
        fieldsOf_[first + k] = &*at;
    }
    entry.first = first;
    entry.type = &type;
}

// For each named value of `entry`, its name and the type it is read as.
void GraphReader::MapNamedValues(ClassEntry& entry) {
    const auto n = static_cast<std::size_t>(At(entry.item).arg);
    Charge(n * (sizeof(NamedValue) + sizeof(std::string_view)));
    std::vector<std::string_view> names;
    names.reserve(n);
    const std::size_t first = valuesOf_.size();
    std::uint32_t item = FirstIn(entry.item);
    for (std::size_t k = 0; k < n; ++k, item = After(item)) {
        const std::string name(TextOf(FirstIn(item)));
        const std::string_view typeName = TextOf(After(FirstIn(item)));
        LocationScope at(at_, name);
        if (typeName.size() > Limits::kMaxTypeName) Fail("a type name of ", typeName.size(), " bytes");
        const Type* valueType = engine::Registry::Find(typeName);
        if (valueType == nullptr) Fail("unknown type '", typeName, "'");
        if (!IsSerializable(*valueType) || !valueType->IsDefaultConstructible()) Fail("type ", typeName, " is not serializable");
        valuesOf_.push_back({TextOf(FirstIn(item)), valueType});
        names.push_back(TextOf(FirstIn(item)));
    }
    std::sort(names.begin(), names.end());
    const auto twice = std::adjacent_find(names.begin(), names.end());
    if (twice != names.end()) Fail("value '", *twice, "' given twice");
    entry.first = first;
}

// A class value: [class number, the values of the class entry's fields in its order].
void GraphReader::DecodeTableFields(const ClassPlan& plan, const Type& type, void* p, std::uint32_t j, int depth) {
    ClassEntry& entry = ClassOf(type, j, false);
    if (entry.type != &type) MapFields(entry, plan, type);
    const auto n = static_cast<std::size_t>(At(entry.item).arg);
    // Values inside may map other classes, moving fieldsOf_: found by index every time.
    const std::size_t first = entry.first;
    std::uint32_t item = After(FirstIn(j));
    for (std::size_t k = 0; k < n; ++k, item = After(item)) {
        const ReadField& field = *fieldsOf_[first + k];
        LocationScope at(at_, field.field->Name());
        DecodeValue(field.field->FieldType(), field.own ? field.field->Address(p) : field.field->Address(p, type), item,
                    depth + 1);
    }
}

// A custom-serialised value: [class number, the values named by the class entry in its order].
void GraphReader::DecodeTableCustom(const CustomSerializationAttribute& custom, const Type& type, void* p, std::uint32_t j,
                                    int depth) {
    ClassEntry& entry = ClassOf(type, j, true);
    if (entry.first == SIZE_MAX) MapNamedValues(entry);
    const auto n = static_cast<std::size_t>(At(entry.item).arg);
    const std::size_t first = entry.first;
    SerializationInfo info;
    std::uint32_t item = After(FirstIn(j));
    for (std::size_t k = 0; k < n; ++k, item = After(item)) {
        const NamedValue named = valuesOf_[first + k];
        const std::string name(named.name);
        LocationScope at(at_, name);
        Charge(named.type->Size());
        engine::Value value = engine::Value::Default(*named.type);
        DecodeValue(*named.type, value.Data(), item, depth + 1);
        info.AddValue(name, std::move(value));
    }
    custom.read(p, info);
}

}  // namespace velmora::detail
