#pragma once
// The object graph reader behind BinaryObjectReader: the checked CBOR items of one input and
// the objects made from them. What is shared by both layouts (the values, the references, the
// root) is in core/binary_object_reader.cpp; each layout's document and class values are in a
// file of its own (binary_object_reader_keyed.cpp, binary_object_reader_class_table.cpp).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/binary_serializer.h"
#include "core/detail/cbor.h"
#include "core/detail/class_plan.h"
#include "core/detail/location.h"
#include "core/detail/message_text.h"

namespace velmora::detail {

class GraphReader {
public:
    // Back to the state of a new reader, keeping the room of its lists (but not a large item table).
    void Reset() noexcept;
    BinaryObjectReader::Result Run(std::string_view bytes, const engine::Type& expected, void* out);

private:
    using Type = engine::Type;
    using Limits = SerializationLimits;

    struct Made {
        std::shared_ptr<void> object;
        const Type* type = nullptr;
    };
    struct Object {
        std::string_view typeName;
        std::uint32_t value = 0;  // item index
    };
    // A map item's entries as a map that keeps one entry per key reads them: in key order, the
    // last of repeated keys counting.
    struct Entry {
        std::string_view key;
        std::uint32_t value;  // item index
    };
    // An entry of the class table and what it means for the type last read through it.
    struct ClassEntry {
        std::uint32_t item = 0;     // the entry's array item
        bool named = false;         // [name, type name] pairs of a custom-serialised type
        const Type* type = nullptr;  // the type the meaning below was worked out for
        std::size_t first = SIZE_MAX;  // its first item in fieldsOf_ or valuesOf_ (none yet)
    };
    // A value of a custom-serialised type as the class table names it.
    struct NamedValue {
        std::string_view name;
        const Type* type = nullptr;
    };

    template<class... Parts>
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(const Parts&... parts) const {
        throw SerializationError("Damaged object data: " + Concat(parts...) + " (at " + at_.Text() + ")");
    }
    [[noreturn, gnu::noinline, gnu::cold]] void Expected(const char* what, const Type& type) const {
        Fail("expected ", what, " for ", type.Name());
    }

    void Release() noexcept;
    void Charge(std::size_t bytes) {
        if (bytes > Limits::kMaxMemory - memory_) {
            Fail("reading it would need more than ", Limits::kMaxMemory, " bytes of memory");
        }
        memory_ += bytes;
    }

    // ---- items

    const Item& At(std::uint32_t i) const { return items_[i]; }
    bool IsMap(std::uint32_t i) const { return At(i).major == kMap; }
    bool IsArray(std::uint32_t i) const { return At(i).major == kArray; }
    bool IsText(std::uint32_t i) const { return At(i).major == kText; }
    bool IsInteger(std::uint32_t i) const { return At(i).major == kUnsigned || At(i).major == kNegative; }
    bool IsUnsignedInteger(std::uint32_t i) const { return At(i).major == kUnsigned; }
    bool IsSimple(std::uint32_t i, std::uint8_t info) const { return At(i).major == kSimple && At(i).info == info; }
    bool IsBool(std::uint32_t i) const { return IsSimple(i, kFalse) || IsSimple(i, kTrue); }
    bool IsNull(std::uint32_t i) const { return IsSimple(i, kNull); }
    bool IsFloat(std::uint32_t i) const { return At(i).major == kSimple && At(i).info >= kHalf; }
    std::string_view TextOf(std::uint32_t i) const { return {data_ + At(i).offset, static_cast<std::size_t>(At(i).arg)}; }
    // The value of an integer item: negative and its value, else its unsigned value.
    Integer IntegerOf(std::uint32_t i) const {
        if (At(i).major == kNegative) return {true, static_cast<std::int64_t>(~At(i).arg), 0};
        return {false, 0, At(i).arg};
    }
    // The first item inside a container, and the item after `i` at the same level.
    static std::uint32_t FirstIn(std::uint32_t i) { return i + 1; }
    std::uint32_t After(std::uint32_t i) const { return At(i).end; }
    // The items of an array, in order, as `index` values for `fn(i, item)`.
    template<class Fn>
    void ForEachElement(std::uint32_t array, Fn&& fn) {
        std::uint32_t item = FirstIn(array);
        const std::size_t n = static_cast<std::size_t>(At(array).arg);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t next = After(item);
            fn(i, item);
            item = next;
        }
    }
    // The next object table entry: an object of type `name` whose value is the item `value`.
    void AddObject(std::string_view name, std::uint32_t value);

    // ---- the document and the root (shared)

    BinaryObjectReader::Result Decode(const Type& expected, void* out);
    BinaryObjectReader::Result OtherRoot(std::string_view rootName);
    void Create(std::size_t index, const Type& type);
    const Made& Resolve(std::size_t index, const Type& element);

    // ---- values (shared)

    void DecodeValue(const Type& type, void* p, std::uint32_t j, int depth);
    void DecodeFloat(const Type& type, void* p, std::uint32_t j);
    void DecodeSequence(const Type& type, void* p, std::uint32_t j, int depth);
    void DecodeMap(const Type& type, void* p, std::uint32_t j, int depth);
    void DecodeReference(const Type& type, void* p, std::uint32_t j);
    void DecodeInteger(const Type& type, void* p, std::uint32_t j);
    void DecodeClass(const Type& type, void* p, std::uint32_t j, int depth);

    // ---- the keyed layout

    void ReadKeyedDocument();
    std::size_t PushEntries(std::uint32_t map);
    std::uint32_t Find(std::size_t start, std::string_view key) const;
    void DecodeKeyedFields(const ClassPlan& plan, const Type& type, void* p, std::uint32_t j, int depth);
    bool DecodeFieldsInOrder(const ClassPlan& plan, const Type& type, void* p, std::uint32_t j, int depth);
    void DecodeKeyedCustom(const CustomSerializationAttribute& custom, const Type& type, void* p, std::uint32_t j, int depth);

    // ---- the class table layout

    void ReadClassTableDocument();
    void CheckClassEntry(std::uint32_t entry);
    ClassEntry& ClassOf(const Type& type, std::uint32_t j, bool named);
    void MapFields(ClassEntry& entry, const ClassPlan& plan, const Type& type);
    void MapNamedValues(ClassEntry& entry);
    void DecodeTableFields(const ClassPlan& plan, const Type& type, void* p, std::uint32_t j, int depth);
    void DecodeTableCustom(const CustomSerializationAttribute& custom, const Type& type, void* p, std::uint32_t j, int depth);

    static constexpr std::size_t kKeptItems = 1u << 12;

    const char* data_ = nullptr;
    std::unique_ptr<Item[]> items_;
    std::size_t itemRoom_ = 0;
    bool classTable_ = false;  // the input is in the class table layout
    std::vector<Entry> entries_;  // the entries of the maps being read, innermost last
    std::vector<Object> objects_;
    std::vector<Made> made_;
    std::vector<std::size_t> queue_;
    std::size_t memory_ = 0;
    bool rootByValue_ = false;
    std::vector<const ReadField*> found_;  // the fields of the maps being read, innermost last
    std::vector<ClassEntry> classes_;
    std::vector<const ReadField*> fieldsOf_;  // for each field name of a class entry, the field read
    std::vector<NamedValue> valuesOf_;        // for each named value of a class entry, its name and type
    PlanMemo plans_;
    Location at_;
};

}  // namespace velmora::detail
