#pragma once
// Whole objects through the binary object serialiser (core/binary_serializer.h): files,
// bytes, text resources and deep copies; text summaries for debugging; element-wise
// operations on pairs of arrays.
//
// An empty object is an empty std::shared_ptr or std::optional; a std::vector is never empty
// in that sense, so the operations that accept a missing array take it by pointer.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/extensions/persistence.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "core/extensions/reflection.h"
#include "engine/reflect/registry.h"

namespace velmora::UtilityExtensions {

// The callback types Cloner<T> (makes a copy for CloneCopy) and ArrayDuo<T> (called with
// the elements of two arrays at the same index by Memberwise) are in reflection.h.

// The data folder (engine::DataFolder::Path()) as text, read on first use and kept; read
// again only when the data folder's override changes.
const std::string& dataPath();

namespace detail {
// dataPath() + "/" + fileName when prependDataPath, else fileName.
std::string PathFor(std::string_view fileName, bool prependDataPath);
// True when the declared type's value is an empty pointer or optional.
bool IsEmptyObject(const engine::Type& declared, const void* value);
// Writes the object file, logging any failure as an error with its message.
void WriteObjectFile(const engine::Type& declared, const void* value, const std::string& path);
bool FileExists(const std::string& path);
// The file's bytes; SerializationError when it cannot be read.
std::string ReadObjectFile(const std::string& path);
// Reads one object into `out`; InvalidCast when it is of another serialisable type,
// SerializationError when the data is damaged or names an unknown or unserialisable type.
void ReadObject(std::string_view bytes, const engine::Type& expected, void* out);
// "Could not load <type> from <fileName> (<message>)" on the information log.
void LogLoadFailure(const engine::Type& type, std::string_view fileName, const char* message);
// "Couldn't load from <resource>" on the error log when missing; else the resource's bytes.
bool LoadResourceBytes(std::string_view resource, std::string& bytes);
std::string Summary(const engine::Type& declared, const void* value, int currentLevel, int maxLevel);
}  // namespace detail

// Writes `serialize` to the file (beside it first, then renamed over it; missing folders are
// made). InvalidOperation "<T> is not serializable" or "Cannot serialize null <T>"; every other
// failure is logged as an error with its message. A bare name with prependDataPath false is
// written in the working folder.
template<class T>
void SerializeToFile(const T& serialize, std::string_view fileName, bool prependDataPath = true) {
    detail::RequireSerializable(engine::TypeOf<T>());
    if (detail::IsEmptyObject(engine::TypeOf<T>(), &serialize)) {
        throw engine::InvalidOperation("Cannot serialize null " + engine::TypeOf<T>().Name());
    }
    detail::WriteObjectFile(engine::TypeOf<T>(), &serialize, detail::PathFor(fileName, prependDataPath));
}

// Reads `target` from the file: true when loaded; false with "File <path> doesn't exist" on the
// information log when there is no file. Read errors (SerializationError, InvalidCast for an
// object of another type) reach the caller.
template<class T>
bool DeserializeFromFile(T& target, std::string_view fileName, bool prependDatapath = true) {
    detail::RequireSerializable(engine::TypeOf<T>());
    const std::string path = detail::PathFor(fileName, prependDatapath);
    if (!detail::FileExists(path)) {
        engine::Log::Info("File " + path + " doesn't exist");
        return false;
    }
    detail::ReadObject(detail::ReadObjectFile(path), engine::TypeOf<T>(), &target);
    return true;
}

// The object in the file, or T's default (empty): "<path> doesn't exist, returning default"
// on the information log when there is no file, "Could not load <T> from <fileName> (<why>)"
// when it cannot be read. Call as DeserializeFromFile<T>(fileName).
template<class T>
T DeserializeFromFile(std::string_view fileName, bool prependDatapath = true) {
    detail::RequireSerializable(engine::TypeOf<T>());
    const std::string path = detail::PathFor(fileName, prependDatapath);
    if (!detail::FileExists(path)) {
        engine::Log::Info(path + " doesn't exist, returning default");
        return T{};
    }
    try {
        T result{};
        detail::ReadObject(detail::ReadObjectFile(path), engine::TypeOf<T>(), &result);
        return result;
    } catch (const std::exception& e) {
        detail::LogLoadFailure(engine::TypeOf<T>(), fileName, e.what());
        return T{};
    }
}

// Reads `target` from the bytes; SerializationError for damaged bytes (a root of an unknown or
// unserialisable type included), InvalidCast for an object of another serialisable type. No
// check of T beforehand.
template<class T>
void DeserializeFromBytes(T& target, std::string_view bytes) {
    detail::ReadObject(bytes, engine::TypeOf<T>(), &target);
}
template<class T>
void DeserializeFromBytes(T& target, std::span<const std::uint8_t> bytes) {
    DeserializeFromBytes(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Reads `target` from the text asset at `resource`; "Couldn't load from <resource>" on the
// error log (target unchanged) when there is none.
template<class T>
void DeserializeFromResource(T& target, std::string_view resource) {
    std::string bytes;
    if (detail::LoadResourceBytes(resource, bytes)) DeserializeFromBytes(target, std::string_view(bytes));
}

// A deep copy of everything serialisable reachable from `source` (shared references and cycles
// kept); empty for an empty source. InvalidOperation for an unserialisable T.
template<class T>
T Clone(const T& source) {
    detail::RequireSerializable(engine::TypeOf<T>());
    if (detail::IsEmptyObject(engine::TypeOf<T>(), &source)) return T{};
    const std::string bytes = BinaryObjectWriter::Write(engine::TypeOf<T>(), &source);
    T result{};
    detail::ReadObject(bytes, engine::TypeOf<T>(), &result);
    return result;
}

// A new array of Clone(element) for each element.
template<class T>
std::vector<T> CloneCopy(const std::vector<T>& arr) {
    std::vector<T> out;
    out.reserve(arr.size());
    for (const T& e : arr) out.push_back(Clone(e));
    return out;
}
// A new array of cloner(element) for each element.
template<class T>
std::vector<T> CloneCopy(const std::vector<T>& arr, const std::type_identity_t<Cloner<T>>& cloner) {
    std::vector<T> out;
    out.reserve(arr.size());
    for (const T& e : arr) out.push_back(cloner(e));
    return out;
}

// A new array holding the same elements (the same objects, for shared pointers).
template<class T>
std::vector<T> Copy(const std::vector<T>& arr) {
    return std::vector<T>(arr);
}

// Lines "<type> <field> : <value>" for every instance field of `o`'s runtime type, public or
// not, nested objects and array elements below with one more "." of indent; "Too deep!"
// beyond maxLevel (nested levels always use 7). An empty string reads as NULL; floats show the
// shortest text of at most 7 significant digits.
template<class T>
std::string SerializeToSummaryString(const T& o, int currentLevel = 0, int maxLevel = 7) {
    return detail::Summary(engine::TypeOf<T>(), &o, currentLevel, maxLevel);
}

// Lines "<type> <field>" for every serialised instance field of `type`, with the plan of each
// non-primitive field's type (element type for arrays, pointers, optionals) below it.
std::string SummarizeSerializationPlan(const engine::Type& type, int currentLevel = 0, int maxLevel = 7);

// Calls function(arr[i], other[i]) for every index both arrays have.
template<class T>
void Memberwise(const std::vector<T>& arr, const std::vector<T>& other, const std::type_identity_t<ArrayDuo<T>>& function) {
    for (std::size_t i = 0; i < arr.size() && i < other.size(); ++i) function(arr[i], other[i]);
}

// True when both are missing, or both are there with the same length and equal elements.
template<class T>
bool MemberwiseEquals(const std::vector<T>* arr, const std::vector<T>* other) {
    if (arr == nullptr || other == nullptr) return arr == other;
    return *arr == *other;
}
template<class T>
bool MemberwiseEquals(const std::vector<T>& arr, const std::vector<T>& other) {
    return arr == other;
}

// arr[i] += ad[i] (-= sub[i]) for every index of arr; returns arr. Float forms: NullReference
// for a missing second array, IndexOutOfRange when it is shorter. Integer forms: NullReference
// "Array to add cannot be null" ("Array to subtract cannot be null"), InvalidOperation
// "Array lengths do not match (<arr>,<ad>)"; arr is unchanged on any error.
std::vector<float>& MemberwiseAdd(std::vector<float>& arr, const std::vector<float>* ad);
std::vector<float>& MemberwiseAdd(std::vector<float>& arr, const std::vector<float>& ad);
std::vector<float>& MemberwiseSubtract(std::vector<float>& arr, const std::vector<float>* sub);
std::vector<float>& MemberwiseSubtract(std::vector<float>& arr, const std::vector<float>& sub);
std::vector<int>& MemberwiseAdd(std::vector<int>& arr, const std::vector<int>* ad);
std::vector<int>& MemberwiseAdd(std::vector<int>& arr, const std::vector<int>& ad);
std::vector<int>& MemberwiseSubtract(std::vector<int>& arr, const std::vector<int>* ad);
std::vector<int>& MemberwiseSubtract(std::vector<int>& arr, const std::vector<int>& ad);

}  // namespace velmora::UtilityExtensions
