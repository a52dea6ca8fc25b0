#pragma once
// Base64 as RFC 4648 section 4: the standard alphabet ("+", "/"), "=" padding, no line breaks.

#include <string>
#include <string_view>

#include "engine/base/errors.h"

namespace velmora {

// Text that is not strict Base64; the message names the fault and its position.
class Base64Error : public engine::Error {
public:
    using engine::Error::Error;
};

class Base64 {
public:
    // The Base64 text of `bytes` (any bytes), padded to a multiple of 4 characters.
    static std::string Encode(std::string_view bytes);
    // The bytes of `text`. Strict: Base64Error for a length that is not a multiple of 4, a
    // character outside the alphabet (whitespace included), "=" anywhere but in the last two
    // places, and non-zero bits in the last character before the padding.
    static std::string Decode(std::string_view text);
};

}  // namespace velmora
