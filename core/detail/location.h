#pragma once
// Where in an object graph a value is, for the object serialiser's messages.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/binary_serializer.h"

namespace velmora::detail {

// The location of a value for messages: a fixed start and a stack of ".name" and "[i]" parts,
// made into text only when a message needs it.
class Location {
public:
    void Start(std::string_view base) {
        base_.assign(base);
        object_ = SIZE_MAX;
        count_ = 0;
    }
    // "<base> (object <index>)".
    void Start(std::string_view base, std::size_t object) {
        Start(base);
        object_ = object;
    }
    void PushName(const std::string& name) { Push({&name, 0}); }
    void PushIndex(std::size_t index) { Push({nullptr, index}); }
    void Pop() { --count_; }
    std::string Text() const;

private:
    struct Part {
        const std::string* name;
        std::size_t index;
    };
    // Values nest at most kMaxDepth deep, one part a level; deeper parts are counted, not kept.
    static constexpr std::size_t kMaxParts = SerializationLimits::kMaxDepth + 8;

    void Push(Part part) {
        if (count_ < kMaxParts) parts_[count_] = part;
        ++count_;
    }

    std::string base_;
    std::size_t object_ = SIZE_MAX;
    std::array<Part, kMaxParts> parts_;
    std::size_t count_ = 0;
};

// Keeps one part on a Location for the life of the scope.
class LocationScope {
public:
    LocationScope(Location& at, const std::string& name) : at_(at) { at_.PushName(name); }
    LocationScope(Location& at, std::size_t index) : at_(at) { at_.PushIndex(index); }
    ~LocationScope() { at_.Pop(); }
    LocationScope(const LocationScope&) = delete;
    LocationScope& operator=(const LocationScope&) = delete;

private:
    Location& at_;
};

}  // namespace velmora::detail
