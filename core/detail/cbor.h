#pragma once
// CBOR (RFC 8949) as the object serialiser stores it: definite lengths only, no tags. CborOut
// appends items in their shortest form; CborScan checks an input once and lists its items.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace velmora::detail {

// CBOR major types.
enum Major : std::uint8_t { kUnsigned = 0, kNegative = 1, kBytes = 2, kText = 3, kArray = 4, kMap = 5, kTag = 6, kSimple = 7 };
// Simple values (major 7 additional information).
constexpr std::uint8_t kFalse = 20, kTrue = 21, kNull = 22, kHalf = 25, kSingle = 26, kDouble = 27;

// An integer of any width as stored: `negative` and its value, else its unsigned value.
struct Integer {
    bool negative = false;
    std::int64_t s = 0;
    std::uint64_t u = 0;
};

// Appends CBOR items in their shortest form (the form the stored data has always used) to
// a buffer of its own, grown ahead of the writes.
class CborOut {
public:
    void Head(std::uint8_t major, std::uint64_t arg) {
        ++items_;
        Room(9);
        const auto m = static_cast<std::uint8_t>(major << 5);
        if (arg < 24) {
            Byte(m | static_cast<std::uint8_t>(arg));
        } else if (arg <= UINT8_MAX) {
            Byte(m | 24);
            Byte(static_cast<std::uint8_t>(arg));
        } else if (arg <= UINT16_MAX) {
            Byte(m | 25);
            BigEndian(arg, 2);
        } else if (arg <= UINT32_MAX) {
            Byte(m | 26);
            BigEndian(arg, 4);
        } else {
            Byte(m | 27);
            BigEndian(arg, 8);
        }
    }
    void Int(Integer v) {
        // -1 - n in two's complement is ~n.
        if (v.negative) {
            Head(kNegative, ~static_cast<std::uint64_t>(v.s));
        } else {
            Head(kUnsigned, v.u);
        }
    }
    void SignedInt(std::int64_t v) {
        if (v < 0) {
            Head(kNegative, ~static_cast<std::uint64_t>(v));
        } else {
            Head(kUnsigned, static_cast<std::uint64_t>(v));
        }
    }
    void Bool(bool v) { Simple(v ? kTrue : kFalse); }
    void Null() { Simple(kNull); }
    // NaN and the infinities as half floats, a value a half holds exactly as a half, one a
    // float holds exactly as a float, else a double.
    void Float(double d) {
        Room(9);
        if (std::isnan(d)) {
            Simple(kHalf);
            Byte(0x7e);
            Byte(0x00);
        } else if (std::isinf(d)) {
            Simple(kHalf);
            Byte(d > 0 ? 0x7c : 0xfc);
            Byte(0x00);
        } else if (d >= -static_cast<double>(FLT_MAX) && d <= static_cast<double>(FLT_MAX) &&
                   static_cast<double>(static_cast<float>(d)) == d) {
            std::uint32_t bits;
            const float f = static_cast<float>(d);
            std::memcpy(&bits, &f, sizeof bits);
            std::uint16_t half;
            if (ExactHalf(bits, half)) {
                Simple(kHalf);
                BigEndian(half, 2);
            } else {
                Simple(kSingle);
                BigEndian(bits, 4);
            }
        } else {
            Simple(kDouble);
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            BigEndian(bits, 8);
        }
    }
    void Text(std::string_view text) {
        Head(kText, text.size());
        Raw(text);
    }
    // An item already encoded (a field's key).
    void Encoded(std::string_view item) {
        ++items_;
        Raw(item);
    }
    // `n` zero bytes that are no item, to be filled in later.
    void Gap(std::size_t n) {
        Room(n);
        std::memset(buffer_.data() + size_, 0, n);
        size_ += n;
    }
    std::size_t Items() const { return items_; }
    std::size_t Size() const { return size_; }
    // Forgets what was written, keeping the room.
    void Clear() { Rewind(0, 0); }
    // Back to an earlier Size() and Items().
    void Rewind(std::size_t size, std::size_t items) {
        size_ = size;
        items_ = items;
    }
    char* Data() { return buffer_.data(); }
    std::string_view View() const { return {buffer_.data(), size_}; }
    // The bytes written, leaving the first `skip` out.
    std::string Take(std::size_t skip) {
        buffer_.resize(size_);
        buffer_.erase(0, skip);
        size_ = 0;
        return std::move(buffer_);
    }

private:
    void Room(std::size_t n) {
        if (buffer_.size() - size_ < n) buffer_.resize(std::max({2 * buffer_.size(), size_ + n, std::size_t{512}}));
    }
    void Raw(std::string_view bytes) {
        Room(bytes.size());
        std::memcpy(buffer_.data() + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void Simple(std::uint8_t info) {
        ++items_;
        Room(1);
        Byte(static_cast<std::uint8_t>(kSimple << 5 | info));
    }
    // The half float holding the float of `bits` exactly, when there is one.
    static bool ExactHalf(std::uint32_t bits, std::uint16_t& half) {
        const auto sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000);
        const int exponent = static_cast<int>((bits >> 23) & 0xff);
        const std::uint32_t mantissa = bits & 0x7fffff;
        if (exponent == 0) {  // zero, or a float too small for a half
            half = sign;
            return mantissa == 0;
        }
        const int e = exponent - 127;
        if (e >= -14 && e <= 15) {  // a normal half: the 13 lowest bits are lost
            if ((mantissa & 0x1fff) != 0) return false;
            half = static_cast<std::uint16_t>(sign | (e + 15) << 10 | mantissa >> 13);
            return true;
        }
        if (e < -24 || e > 15) return false;
        // A subnormal half: k * 2^-24 with k below 1024.
        const std::uint32_t significand = 0x800000 | mantissa;
        const int shift = -1 - e;
        if ((significand & ((1u << shift) - 1)) != 0) return false;
        half = static_cast<std::uint16_t>(sign | significand >> shift);
        return true;
    }
    // Room for these is made by the caller.
    void Byte(std::uint8_t b) { buffer_[size_++] = static_cast<char>(b); }
    void BigEndian(std::uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i, v >>= 8) buffer_[size_ + static_cast<std::size_t>(i)] = static_cast<char>(v & 0xff);
        size_ += static_cast<std::size_t>(n);
    }

    std::string buffer_;  // buffer_.size() is the room; size_ bytes are written
    std::size_t size_ = 0;
    std::size_t items_ = 0;
};

// The CBOR text item of `text`: its header and its bytes.
std::string TextItem(std::string_view text);

// One data item of a checked CBOR input. Containers are followed by their items; `end` is the
// index just past the item and everything inside it.
struct Item {
    std::uint8_t major;
    std::uint8_t info;     // additional information: the simple value for major 7
    std::uint32_t end;
    std::uint32_t offset;  // text and byte strings: where the bytes start
    std::uint64_t arg;     // integer value, string length, item or entry count
    double number;         // floats
};

// Walks the CBOR bytes once, checking every length against the bytes left, the nesting depth
// and the number of items (SerializationLimits), and (when given a list) lists the items for
// reading. The checks all come before any complaint about the items themselves (a map key
// that is not text). Every failure raises SerializationError, saying where in the bytes.
class CborScan {
public:
    // Room in `items` for MaxItems(bytes) items.
    CborScan(std::string_view bytes, Item* items)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()), out_(items) {}

    // Every item takes a byte at least, and there are at most SerializationLimits::kMaxItems.
    static std::size_t MaxItems(std::string_view bytes);

    void Run();

private:
    template<class... Parts>
    [[noreturn, gnu::noinline, gnu::cold]] void Fail(const Parts&... parts) const;
    std::uint64_t Argument(std::uint8_t info);
    void Next(int depth, bool isKey);

    const std::uint8_t* data_;
    std::size_t size_;
    Item* out_;
    std::size_t pos_ = 0;
    std::size_t count_ = 0;
    std::size_t badKey_ = SIZE_MAX;  // where the first map key that is not text starts
};

}  // namespace velmora::detail
