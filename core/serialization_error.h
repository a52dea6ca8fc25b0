#pragma once
// The error of the binary object serialiser and of the text and Base64 forms around it.

#include "engine/base/errors.h"

namespace velmora {

// Raised for object graphs that cannot be written (an unserialisable type met inside the
// graph) and for damaged or hostile data that cannot be read; the message says what and where.
class SerializationError : public engine::Error {
public:
    using engine::Error::Error;
};

}  // namespace velmora
