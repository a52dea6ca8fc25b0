#include <algorithm>
#include <string>
#include <utility>

#include "core/detail/graph_reader.h"
#include "core/detail/object_document.h"
#include "engine/reflect/value.h"

// Reading the keyed layout: {"format": 1, "objects": [{"type": name, "value": value}, ...]},
// each class value a map from field name to value, each custom-serialised value an array of
// [name, type name, value].

namespace velmora::detail {

using engine::Type;
using Limits = SerializationLimits;

// Checks the document map and lists its objects in objects_ (their values unread).
void GraphReader::ReadKeyedDocument() {
    const std::size_t doc = PushEntries(0);
    for (std::size_t k = doc; k < entries_.size(); ++k) {
        const std::string_view key = entries_[k].key;
        if (key != "format" && key != "objects") Fail("unexpected member '", key, "'");
    }
    const std::uint32_t format = Find(doc, "format");
    if (format == UINT32_MAX || !IsUnsignedInteger(format) || At(format).arg != kKeyedLayout) {
        Fail("not object data of format ", kKeyedLayout);
    }
    const std::uint32_t table = Find(doc, "objects");
    if (table == UINT32_MAX || !IsArray(table)) Fail("no object table");
    entries_.resize(doc);
    objects_.reserve(static_cast<std::size_t>(At(table).arg));
    ForEachElement(table, [&](std::size_t i, std::uint32_t entry) {
        at_.Start("object " + std::to_string(i));
        if (!IsMap(entry)) Fail("not an object entry");
        const std::size_t start = PushEntries(entry);
        const std::uint32_t value = Find(start, "value");
        if (entries_.size() - start != 2 || value == UINT32_MAX) Fail("not an object entry");
        const std::uint32_t name = Find(start, "type");
        entries_.resize(start);
        if (name == UINT32_MAX || !IsText(name)) Fail("no type name");
        AddObject(TextOf(name), value);
    });
}

// Appends the entries of the map item `map` to entries_ (see Entry) and answers where
// they start; the caller drops them with entries_.resize(start).
std::size_t GraphReader::PushEntries(std::uint32_t map) {
    const std::size_t start = entries_.size();
    std::uint32_t item = FirstIn(map);
    bool ordered = true;
    for (std::uint64_t i = 0; i < At(map).arg; ++i) {
        const std::uint32_t value = After(item);
        const std::string_view key = TextOf(item);
        if (entries_.size() > start && !(entries_.back().key < key)) ordered = false;
        entries_.push_back({key, value});
        item = After(value);
    }
    if (!ordered) {
        auto first = entries_.begin() + static_cast<std::ptrdiff_t>(start);
        std::stable_sort(first, entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        // Of repeated keys the last one counts.
        auto keep = first;
        for (auto it = first; it != entries_.end(); ++it) {
            if (it + 1 != entries_.end() && (it + 1)->key == it->key) continue;
            *keep++ = *it;
        }
        entries_.erase(keep, entries_.end());
    }
    return start;
}
// The value of `key` among the entries from `start`, or UINT32_MAX.
std::uint32_t GraphReader::Find(std::size_t start, std::string_view key) const {
    for (std::size_t k = start; k < entries_.size(); ++k)
        if (entries_[k].key == key) return entries_[k].value;
    return UINT32_MAX;
}

// A class value: a map from field name to value.
void GraphReader::DecodeKeyedFields(const ClassPlan& plan, const Type& type, void* p, std::uint32_t j, int depth) {
    if (!IsMap(j)) Expected("a map of fields", type);
    if (DecodeFieldsInOrder(plan, type, p, j, depth)) return;
    const std::size_t start = PushEntries(j);
    const std::size_t stop = entries_.size();
    std::size_t cursor = 0;  // the data's keys are usually the plan's, in the same order
    for (std::size_t k = start; k < stop; ++k) {
        const Entry entry = entries_[k];
        const ReadField* found = nullptr;
        if (cursor < plan.readable.size() && plan.readable[cursor].name == entry.key) {
            found = &plan.readable[cursor];
        } else {
            auto at = std::lower_bound(plan.readable.begin(), plan.readable.end(), entry.key,
                                       [](const ReadField& f, std::string_view key) { return f.name < key; });
            if (at != plan.readable.end() && at->name == entry.key) found = &*at;
        }
        if (found == nullptr) {
            const std::string name(entry.key);
            LocationScope at(at_, name);
            Fail("type ", type.Name(), " has no serialized field '", name, "'");
        }
        cursor = static_cast<std::size_t>(found - plan.readable.data()) + 1;
        LocationScope at(at_, found->field->Name());
        DecodeValue(found->field->FieldType(), found->own ? found->field->Address(p) : found->field->Address(p, type),
                    entry.value, depth + 1);
    }
    entries_.resize(start);
}

// Reads the fields of the map item `j` when its keys are names of fields in key order, as
// written; false (nothing read) otherwise.
bool GraphReader::DecodeFieldsInOrder(const ClassPlan& plan, const Type& type, void* p, std::uint32_t j, int depth) {
    const std::size_t start = found_.size();
    const auto n = static_cast<std::size_t>(At(j).arg);
    std::size_t cursor = 0;
    std::uint32_t item = FirstIn(j);
    for (std::size_t k = 0; k < n; ++k) {
        const std::string_view key = TextOf(item);
        while (cursor < plan.readable.size() && plan.readable[cursor].name != key) ++cursor;
        if (cursor == plan.readable.size()) {
            found_.resize(start);
            return false;
        }
        found_.push_back(&plan.readable[cursor++]);
        item = After(After(item));
    }
    item = FirstIn(j);
    for (std::size_t k = 0; k < n; ++k) {
        const ReadField& field = *found_[start + k];
        const std::uint32_t value = After(item);
        LocationScope at(at_, field.field->Name());
        DecodeValue(field.field->FieldType(), field.own ? field.field->Address(p) : field.field->Address(p, type), value,
                    depth + 1);
        item = After(value);
    }
    found_.resize(start);
    return true;
}

// A custom-serialised value: an array of [name, type name, value].
void GraphReader::DecodeKeyedCustom(const CustomSerializationAttribute& custom, const Type& type, void* p, std::uint32_t j, int depth) {
    if (!IsArray(j)) Expected("an array of named values", type);
    SerializationInfo info;
    ForEachElement(j, [&](std::size_t, std::uint32_t entry) {
        if (!IsArray(entry) || At(entry).arg != 3) Expected("a [name, type, value] entry", type);
        const std::uint32_t nameItem = FirstIn(entry);
        const std::uint32_t typeItem = After(nameItem);
        if (!IsText(nameItem) || !IsText(typeItem)) Expected("a [name, type, value] entry", type);
        const std::string name(TextOf(nameItem));
        const std::string_view typeName = TextOf(typeItem);
        LocationScope at(at_, name);
        if (info.Has(name)) Fail("value '", name, "' given twice");
        if (typeName.size() > Limits::kMaxTypeName) Fail("a type name of ", typeName.size(), " bytes");
        const Type* valueType = engine::Registry::Find(typeName);
        if (valueType == nullptr) Fail("unknown type '", typeName, "'");
        if (!IsSerializable(*valueType) || !valueType->IsDefaultConstructible()) {
            Fail("type ", typeName, " is not serializable");
        }
        Charge(valueType->Size());
        engine::Value value = engine::Value::Default(*valueType);
        DecodeValue(*valueType, value.Data(), After(typeItem), depth + 2);
        info.AddValue(name, std::move(value));
    });
    custom.read(p, info);
}

}  // namespace velmora::detail
