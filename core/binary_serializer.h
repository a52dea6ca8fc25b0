#pragma once
// The binary object serialiser: whole object graphs through the type registry.
//
// The bytes are one CBOR array (RFC 8949, definite lengths only, no tags), the class table
// layout:
//
//     [2, [<class entry>, ...], [[<type name>, <value>], ...]]
//
// The 2 marks the layout. The second item is the class table: each class met in the graph,
// once, numbered in the order first met. A serialisable class's entry is the array of its
// field names in declaration order; a custom-serialised class's entry is the array of
// [name, type name] of the values it added, one entry for each list of names and types met.
// The third item is the object table: objects[0] is the root, the value written, or for a root
// held by std::shared_ptr the object it points to (an empty table is a null root); the other
// entries are the objects reached through std::shared_ptr fields, each once, numbered in the
// order they are first met; the type name is the registered name of the object's runtime type.
// A <value> is encoded by its declared type:
//
//     bool -> true/false;  integers, char -> integer;  string -> text
//     float, double -> the shortest of half, single and double that holds the value exactly
//         (NaN and the infinities as half)
//     enum -> the underlying integer;  array, list -> array of values
//     map -> array of [key, value] arrays;  optional -> null or the value
//     shared_ptr -> null or the index of the object in the object table (shared references, cycles)
//     engine object handle -> null (a handle to a live object cannot be written)
//     serialisable class -> [class number, the value of each field of its entry, in its order]:
//         every instance field of the type and its bases, public or not, except static, const
//         and NonSerializedAttribute fields
//     custom-serialised class -> [class number, each added value, in the order of its entry]
//
// Reading maps a class entry's field names to the reading type's fields by name, once per
// class: a field the data lacks keeps its default, a name the type lacks is an error. Data in
// the keyed layout written before the class table still reads: one CBOR map
//
//     {"format": 1, "objects": [{"type": "<type name>", "value": <value>}, ...]}
//
// with the same values except that a class is a map from field name to value (in any order,
// the last of repeated names counting), a custom-serialised class an array of
// [name, type name, value], and floats written as half only when NaN or infinite. The first
// item tells the layouts apart: an array or a map.
//
// Reading checks everything before it is trusted: the input size, the CBOR structure (every
// length against the bytes left, the nesting depth, the number of items), every type name
// (known to the registry, serialisable, of the type the reference or field expects), every
// reference index and class number, every value's count against its class entry, every
// integer range and field name; and it charges every allocation it
// makes to a fixed budget. Any failure raises SerializationError; nothing is created for a
// type the registry does not know. Writing refuses graphs the reader would refuse.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/serialization_attributes.h"
#include "core/serialization_error.h"
#include "engine/reflect/registry.h"

namespace velmora {

// The bounds that reading (and so writing) enforces.
struct SerializationLimits {
    static constexpr std::size_t kMaxBytes = 16u << 20;     // input size
    static constexpr int kMaxDepth = 96;                     // CBOR nesting, the outer map being 1
    static constexpr std::size_t kMaxItems = 1u << 20;       // CBOR data items in one input
    static constexpr std::size_t kMaxMemory = 64u << 20;     // bytes of objects, elements and text made
    static constexpr std::size_t kMaxTypeName = 256;         // bytes of one type name
};

// Whether values of `type` can be written: bool, char, numbers, strings, enums; classes marked
// SerializableAttribute or CustomSerializationAttribute (on the exact type); arrays, lists,
// optionals and shared pointers of serialisable elements; maps of serialisable keys and values.
bool IsSerializable(const engine::Type& type);

class BinaryObjectWriter {
public:
    // The bytes of the graph rooted at `value`, an object of `declared`. SerializationError
    // when an unserialisable type is met or the graph exceeds SerializationLimits.
    static std::string Write(const engine::Type& declared, const void* value);
    template<class T>
    static std::string Write(const T& value) {
        return Write(engine::TypeOf<T>(), &value);
    }
};

class BinaryObjectReader {
public:
    struct Result {
        bool matched = false;  // false: the root is of another serialisable type and `out` is untouched
        std::string typeName;  // the root's type name as stored ("null" for a null root)
    };
    // Reads one graph into `out`, an object of `expected`. The root matches when its type is
    // `expected` (for a shared_ptr: its element type or a registered type derived from it; a
    // null root matches any shared_ptr). A root of a type the registry does not know, or of a
    // type that is not serialisable, is a SerializationError naming the type, never a mismatch.
    // `out` changes only when the whole graph was read.
    static Result Read(std::string_view bytes, const engine::Type& expected, void* out);
    static Result Read(std::span<const std::uint8_t> bytes, const engine::Type& expected, void* out) {
        return Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), expected, out);
    }
};

}  // namespace velmora
