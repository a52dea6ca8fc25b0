// Base64 from untrusted bytes: decoding arbitrary text never crashes and fails only with
// the library's own error; a text that decodes re-encodes to a text that decodes to the
// same bytes; and the input taken as bytes encodes to a text that decodes back exactly.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        const std::string bytes = velmora::Base64::Decode(input);
        const std::string again = velmora::Base64::Encode(bytes);
        // Strict decoding accepts only canonical text, so the round trip is the text itself.
        if (again != input) __builtin_trap();
        if (velmora::Base64::Decode(again) != bytes) __builtin_trap();
    } catch (const velmora::Base64Error&) {
    }
    const std::string text = velmora::Base64::Encode(input);
    if (text.size() % 4 != 0) __builtin_trap();
    try {
        if (velmora::Base64::Decode(text) != input) __builtin_trap();
    } catch (const velmora::Base64Error&) {
        __builtin_trap();
    }
    return 0;
}
