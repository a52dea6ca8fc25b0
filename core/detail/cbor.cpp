/*
 * Turns single CBOR items into bytes and checks whole inputs before anything is built from them.
 * Run starts Next on the one root item, and Next calls itself for the contents of arrays and maps,
 * sharing the read position and item count. Items are listed parents first, each with the index
 * just past its contents, so a reader can skip a subtree without parsing it again.
 */
#include "core/detail/cbor.h"

#include <limits>

#include "core/binary_serializer.h"
#include "core/detail/message_text.h"

namespace velmora::detail {

namespace {

using Limits = SerializationLimits;

// Example: 0x3e00 has exponent 15 and mantissa 0x200, giving the float bits 0x3fc00000, which is
// 1.5.
double Half(std::uint64_t half) {
    const int exp = static_cast<int>((half >> 10) & 0x1f);
    const auto mant = static_cast<unsigned>(half & 0x3ff);
    double v;
    if (exp == 0) {
        v = mant * 0x1p-24;  // exact: a subnormal half is mant * 2^-24
    } else if (exp == 31) {
        v = mant == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    } else {
        // A normal half as the float with the same exponent and the mantissa moved up.
        const std::uint32_t bits = static_cast<std::uint32_t>(exp - 15 + 127) << 23 | mant << 13;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        v = f;
    }
    // Negating at the end keeps the sign of zero: 0x8000 gives -0.0.
    return (half & 0x8000) != 0 ? -v : v;
}

// The value of a float item of simple value `info` (half, single or double) whose bits are `arg`.
double Number(std::uint8_t info, std::uint64_t arg) {
    if (info == kHalf) return Half(arg);
    if (info == kSingle) {
        float f;
        const auto bits = static_cast<std::uint32_t>(arg);
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    double number;
    std::memcpy(&number, &arg, sizeof number);
    return number;
}

}  // namespace

std::string TextItem(std::string_view text) {
    CborOut item;
    item.Text(text);
    // Take cuts off the spare room of the buffer, so the result is exactly the item: "abc" gives
    // the byte 0x63 followed by the three letters.
    return item.Take(0);
}

std::size_t CborScan::MaxItems(std::string_view bytes) { return std::min(bytes.size(), Limits::kMaxItems); }

void CborScan::Run() {
    Next(1, false);
    if (pos_ != size_) Fail(size_ - pos_, " bytes after the end of the data");
    if (badKey_ != SIZE_MAX) {
        pos_ = badKey_;  // reported where the key starts
        Fail("a map key that is not text");
    }
}

template<class... Parts>
void CborScan::Fail(const Parts&... parts) const {
    throw SerializationError("Damaged object data: " + Concat(parts...) + " (at byte " + std::to_string(pos_) + ")");
}

// The caller rejects 28 and above first, so the last case can only be 27. Bytes are read highest
// first: info 25 followed by 0x01 0x2c gives 300.
std::uint64_t CborScan::Argument(std::uint8_t info) {
    if (info < 24) return info;
    std::size_t n = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : 8;
    if (n > size_ - pos_) Fail("truncated");
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | data_[pos_++];
    return v;
}

void CborScan::Next(int depth, bool isKey) {
    if (depth > Limits::kMaxDepth) Fail("nested deeper than ", Limits::kMaxDepth, " levels");
    if (++count_ > Limits::kMaxItems) Fail("more than ", Limits::kMaxItems, " items");
    // Together with the count check above, this keeps the index within MaxItems: each earlier item
    // used at least one byte, so there are never more items than bytes.
    if (pos_ >= size_) Fail("truncated");
    const std::size_t start = pos_;
    const std::uint8_t initial = data_[pos_++];
    const auto major = static_cast<std::uint8_t>(initial >> 5);
    const std::uint8_t info = initial & 31;
    if (info == 31) Fail("indefinite length items are not used");
    if (info >= 28) Fail("reserved item header");
    const std::uint64_t arg = Argument(info);
    const std::size_t left = size_ - pos_;
    if (isKey && major != kText && badKey_ == SIZE_MAX) badKey_ = start;
    // Nested calls advance count_, so the item's own index is kept for filling in its number and
    // end later.
    const std::size_t index = count_ - 1;
    if (out_ != nullptr) out_[index] = {major, info, 0, static_cast<std::uint32_t>(pos_), arg, 0};
    switch (major) {
        case kUnsigned:
        case kNegative: break;
        case kBytes:
        case kText:
            if (arg > left) Fail("a string of ", arg, " bytes with ", left, " left");
            pos_ += static_cast<std::size_t>(arg);
            break;
        case kArray:
            if (arg > left) Fail("an array of ", arg, " items with ", left, " bytes left");
            for (std::uint64_t i = 0; i < arg; ++i) Next(depth + 1, false);
            break;
        case kMap:
            // An entry needs at least two bytes, one for the key and one for the value, so 5 bytes
            // left allow at most 2 entries. The bound also keeps 2 * arg below from overflowing.
            if (arg > left / 2) Fail("a map of ", arg, " entries with ", left, " bytes left");
            for (std::uint64_t i = 0; i < 2 * arg; ++i) Next(depth + 1, i % 2 == 0);
            break;
        case kTag: Fail("tags are not used");
        default:
            // false, true, null and the three float widths.
            if (info == kFalse || info == kTrue || info == kNull) break;
            if (info >= kHalf) {
                if (out_ != nullptr) out_[index].number = Number(info, arg);
                break;
            }
            Fail("unsupported simple value ", arg);
    }
    // Set only after the contents are walked. For the bytes 0x82 0x01 0x02 the array is item 0
    // with end 3, and its first element is item 1 with end 2.
    if (out_ != nullptr) out_[index].end = static_cast<std::uint32_t>(count_);
}

}  // namespace velmora::detail
